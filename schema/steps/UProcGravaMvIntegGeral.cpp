#include "schema/steps/UProcGravaMvIntegGeral.h"
#include "schema/UUtilsAtualizaBD.h"

QString FTextoProcGravaMvIntegGeral(bool comTemporaria)
{
  QString chaves, parametros;
  for (int i = 0; i < 10; ++i) {
    chaves += QStringLiteral(", CHAVE%1").arg(i);
    parametros += QStringLiteral(", :CHAVE%1").arg(i);
  }
  return QStringLiteral("CREATE OR ALTER PROCEDURE PGRAVA_MVINTEGGERAL (\r\n"
                        "  ACAO VARCHAR(1), TABELA VARCHAR(30), CHAVE0 VARCHAR(50), CHAVE1 VARCHAR(50),\r\n"
                        "  CHAVE2 VARCHAR(50), CHAVE3 VARCHAR(50), CHAVE4 VARCHAR(50), CHAVE5 VARCHAR(50),\r\n"
                        "  CHAVE6 VARCHAR(50), CHAVE7 VARCHAR(50), CHAVE8 VARCHAR(50), CHAVE9 VARCHAR(50))\r\n"
                        "AS\r\n"
                        "DECLARE VARIABLE MORDEM INTEGER;\r\n"
                        "BEGIN\r\n"
                        "  IF (COALESCE((SELECT FIRST 1 INTEGGERAL FROM PARATLM), 0) = 0) THEN\r\n"
                        "  BEGIN\r\n"
                        "    MORDEM = GEN_ID(G_ORDEMINTEG, 1);\r\n"
                        "    INSERT INTO MVINTEGGERAL (ORDEM, ACAO, TABELA") +
         chaves + QStringLiteral(")\r\n      VALUES (:MORDEM, :ACAO, :TABELA") + parametros +
         QStringLiteral(");\r\n") +
         (comTemporaria ? QStringLiteral("    INSERT INTO MVINTEGTEMP (ORDEM) VALUES (:MORDEM);\r\n") : QString()) +
         QStringLiteral("  END\r\nEND");
}

void PAtualizaProcGravaMvIntegGeral(TUtilsAtualizaBD& m)
{
  m.PExecutaSQL(FTextoProcGravaMvIntegGeral(m.FVerificaExiste({}, QStringLiteral("MVINTEGTEMP"), tvTabela)),
                QStringLiteral("Falha ao atualizar Procedure PGRAVA_MVINTEGGERAL."), false);
}

void PCriaObjetosBaseMvGeral(TUtilsAtualizaBD& m)
{
  if (!m.FVerificaExiste(QStringLiteral("ENAO_ACHOU_MVGERAL"), {}, tvExcecao))
    m.fbAtualizaException(QStringLiteral("ENAO_ACHOU_MVGERAL"),
                          QStringLiteral("Movimento de estoque não encontrado."));
  // The queue's procedure once the queue and its switch are there (the
  // fiscal-printer step 9.12c makes them on the oldest databases).
  if (!m.FVerificaExiste({}, QStringLiteral("MVINTEGGERAL"), tvTabela) ||
      !m.FVerificaExiste(QStringLiteral("INTEGGERAL"), QStringLiteral("PARATLM"), tvCampo) ||
      m.FVerificaExiste(QStringLiteral("PGRAVA_MVINTEGGERAL"), {}, tvProcedure))
    return;
  m.fbAtualizaGenerator(QStringLiteral("G_ORDEMINTEG"));
  PAtualizaProcGravaMvIntegGeral(m);
}
