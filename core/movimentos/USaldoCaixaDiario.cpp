#include "core/movimentos/USaldoCaixaDiario.h"
#include "core/bd/UConsulta.h"

bool FSaldoCaixaPeloBanco(TConexaoBanco* conexao)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'MOVIMEN_AI0' "
                          "AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0"));
  q.Open();
  return q.Fields(0).AsInteger() > 0;
}
