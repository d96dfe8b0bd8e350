#pragma once
// The transaction of one business operation on a connection: the one running
// there, joined (its owner commits or rolls it back), or one of its own,
// committed by confirmar() and rolled back when it goes out of scope
// uncommitted. An operation so written never commits its caller's work.
#include "core/bd/UConexaoBanco.h"

class TTransacaoOperacao {
public:
  explicit TTransacaoOperacao(TConexaoBanco* c) : m_c(c), m_propria(!c->emTransacao())
  {
    if (m_propria) m_c->iniciarTransacao();
  }
  ~TTransacaoOperacao()
  {
    if (!m_propria || m_encerrada || !m_c->emTransacao()) return;
    try {
      m_c->cancelar();
    } catch (...) {
    }
  }
  TTransacaoOperacao(const TTransacaoOperacao&) = delete;
  TTransacaoOperacao& operator=(const TTransacaoOperacao&) = delete;
  void confirmar()
  {
    if (m_propria) m_c->confirmar();
    m_encerrada = true;
  }
  bool propria() const { return m_propria; }

private:
  TConexaoBanco* m_c;
  bool m_propria;
  bool m_encerrada = false;
};
