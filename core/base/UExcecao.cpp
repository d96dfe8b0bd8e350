/*
 * Builds the error texts and sorts engine codes into lost connection or other failure.
 */
#include "core/base/UExcecao.h"
#include <ibase.h>
#include <iberror.h>

// m_utf8 reads the member, since the parameter is already moved from; m_mensagem must therefore
// stay declared first.
EErro::EErro(QString mensagem) : m_mensagem(std::move(mensagem)), m_utf8(m_mensagem.toUtf8()) {}

bool EBancoDados::conexaoPerdida() const noexcept
{
  switch (m_gds) {
  case isc_network_error:
  case isc_net_read_err:
  case isc_net_write_err:
  case isc_lost_db_connection:
  case isc_shutdown:
  case isc_att_shutdown:
  case isc_conn_lost:
  case isc_bad_db_handle:
    return true;
  default:
    return false;
  }
}
