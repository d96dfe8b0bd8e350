// The location-stock reprocessing procedure as every update installs it on a
// database that keeps stock per location: the running balance re-chained
// after a movement, the entry/exit rule by type, the skipped original
// sequence, and a movement without any location that leaves the balances
// alone instead of failing.
#include "UEsquemaTeste.h"
#include "schema/steps/UProcEstoqueLocal.h"

class ProcEstoqueLocalAtualizacao : public EsquemaTeste {
protected:
  bool procedureExiste()
  {
    return valor("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'PREPROCESSAMOVESTOQUELOCAL'") == "1";
  }
  void usaEstoqueLocal(int valorParametro)
  {
    if (valor("SELECT COUNT(*) FROM PARATLM") == "0") sql("INSERT INTO PARATLM (CONTESTOQUELOCAL) VALUES (0)");
    sql("UPDATE PARATLM SET CONTESTOQUELOCAL = " + QString::number(valorParametro));
  }
  void movimento(const char* doc, const char* data, const char* tipo, double qtd, int seq, const char* local = "L1")
  {
    sql(QStringLiteral("INSERT INTO MOVESTOQUELOCAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, "
                       "DT_MOVIMENTO, TIPOMOV, CODLOCALIZACAO, ESTOQUEANTERIOR, QUANTIDADE, SEQUENCIA, ID_ITEM) VALUES "
                       "('01', 'C', 'A1', '%1', 'P1', '', '%2', '%3', '%4', -1, %5, %6, 0)")
          .arg(QLatin1String(doc), QLatin1String(data), QLatin1String(tipo), QLatin1String(local))
          .arg(qtd)
          .arg(seq));
  }
  void reprocessa(const char* data, const char* tipo, double qtd, const QString& local, double anterior, int seq,
                  int seqOriginal)
  {
    sql(QStringLiteral("EXECUTE PROCEDURE PREPROCESSAMOVESTOQUELOCAL('01', 'P1', '', '%1', '%2', %3, %4, %5, %6, %7)")
          .arg(QLatin1String(data), QLatin1String(tipo))
          .arg(qtd)
          .arg(local.isEmpty() ? QStringLiteral("NULL") : "'" + local + "'")
          .arg(anterior)
          .arg(seq)
          .arg(seqOriginal));
  }
  QString anteriores()
  {
    return valor("SELECT LIST(TRIM(DOCUMENTO) || '=' || CAST(ESTOQUEANTERIOR AS INTEGER), ',') FROM (SELECT DOCUMENTO, "
                 "ESTOQUEANTERIOR FROM MOVESTOQUELOCAL ORDER BY DT_MOVIMENTO, SEQUENCIA)");
  }
  QString estoque(const char* local = "L1")
  {
    return valor(QStringLiteral("SELECT CAST(ESTOQUE AS INTEGER) FROM ESTOQUELOCAL WHERE CODEMPRESA = '01' AND "
                                "CODLOCALIZACAO = '%1' AND CODPRODUTO = 'P1'")
                   .arg(QLatin1String(local)));
  }
};

// Installed at every update only while the database keeps stock per location.
TEST_F(ProcEstoqueLocalAtualizacao, InstaladaSoComEstoquePorLocal)
{
  if (procedureExiste()) sql("DROP PROCEDURE PREPROCESSAMOVESTOQUELOCAL");
  for (const int parametro : {0, 1, 1}) {
    SCOPED_TRACE(parametro);
    usaEstoqueLocal(parametro);
    auto motor = novoMotor();
    motor->PExecutaAtualizacao();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(procedureExiste(), parametro > 0);
  }
}

TEST_F(ProcEstoqueLocalAtualizacao, EncadeiaOSaldoDoLocal)
{
  auto motor = novoMotor();
  PAtualizaProcEstoqueLocal(*motor);
  ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  sql("INSERT INTO LOCALIZACAOESTOQUEFILIAL (ID_LOCALIZACAO, CODEMPRESA, CODLOCALIZACAO, LOCALIZACAOPADRAO) "
      "VALUES (71, '01', 'L1', 1)");

  // No later movement: only the balance, from the movement itself.
  reprocessa("2024-01-10", "01", 5, "L1", 10, 1, 0);
  EXPECT_EQ(estoque(), "15");

  // Later movements re-chained in date and sequence order; type "50" is an
  // entry and "51" an exit; the original sequence is passed over.
  movimento("A", "2024-01-10", "50", 4, 2);
  movimento("B", "2024-01-11", "51", 3, 3);
  movimento("C", "2024-01-12", "50", 100, 9);
  movimento("D", "2024-01-12", "51", 1, 10);
  reprocessa("2024-01-10", "01", 5, "L1", 10, 1, 9);
  EXPECT_EQ(anteriores(), "A=15,B=19,C=-1,D=16");
  EXPECT_EQ(estoque(), "15");

  // Without a location given, the branch's default location is used.
  reprocessa("2024-01-10", "51", 5, {}, 10, 1, 0);
  EXPECT_EQ(anteriores(), "A=5,B=9,C=6,D=106");
  EXPECT_EQ(estoque(), "105");

  // No location anywhere: nothing of the location bookkeeping, and no failure
  // that would undo the movement that called it.
  sql("DELETE FROM LOCALIZACAOESTOQUEFILIAL");
  const QString antes = anteriores();
  EXPECT_NO_THROW(reprocessa("2024-01-10", "01", 5, {}, 10, 1, 0));
  EXPECT_EQ(anteriores(), antes);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM ESTOQUELOCAL"), "1");
}

// A failure to install is reported twice (by the statement and by the
// routine) and the update goes on.
TEST_F(ProcEstoqueLocalAtualizacao, FalhaRelatadaSemInterromper)
{
  usaEstoqueLocal(1);
  sql("ALTER TABLE MOVESTOQUELOCAL DROP ESTOQUEANTERIOR");
  auto motor = novoMotor();
  PAtualizaProcEstoqueLocalSeUsado(*motor, {}, false);
  ASSERT_EQ(erros.size(), 2) << erros.join('\n').toStdString();
  EXPECT_TRUE(erros[1].startsWith("Falha ao atualizar Procedure PReprocessaMovEstoqueLocal. |  Exceção: "))
    << erros[1].toStdString();
}
