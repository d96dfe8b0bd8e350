// The service-order steps OS 1.0 and 12.03 and the accounting step (entries
// 46 to 48): the monthly balances that LANCCTB's triggers keep, the deferred
// accounting positions, the balance procedures and the requisition numbers.
#include "UInvariantesFinanceiros.h"
#include "UPassosAnterioresTeste.h"
#include "core/bd/UConsulta.h"
#include "schema/steps/UPassosContabilidade.h"

class PassosContabilidade : public PassosAnterioresTeste {
protected:
  void SetUp() override
  {
    PassosAnterioresTeste::SetUp();
    sql("INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, NATSALDO) VALUES (901, '1.1.01', '01', 'D');"
        "INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, NATSALDO) VALUES (902, '2.1.01', '01', 'C')");
  }
  void lanca(int numero, int conta, const QString& anal, const QString& natureza, const QString& data, double valor)
  {
    sql(QStringLiteral("INSERT INTO LANCCTB (CODEMPRESA, NUMEROLANC, SEQUENCIA, CONTAREDU, CONTAANAL, DT_LANC, "
                       "NATUREZA, VALORLANC, HISTORICO) VALUES ('01', %1, 1, %2, '%3', '%4', '%5', %6, 'H')")
          .arg(numero)
          .arg(conta)
          .arg(anal, data, natureza)
          .arg(valor, 0, 'f', 2));
  }
  // "ANOMES=SALDO" of the account, in month order.
  QStringList saldos(const QString& anal)
  {
    TConsulta q(cn());
    q.setSQL("SELECT ANOMES, SALDO FROM SALDOSCB WHERE CODEMPRESA = '01' AND CONTAANAL = '" + anal +
             "' ORDER BY ANOMES");
    q.Open();
    QStringList r;
    for (q.First(); !q.Eof(); q.Next())
      r << q.Fields(0).AsString().trimmed() + '=' + QString::number(q.Fields(1).AsFloat(), 'f', 2);
    return r;
  }
  QStringList violacoes()
  {
    QStringList r;
    for (const teste::TViolacao& v : teste::violacoesFinanceiras(cn())) r << v.texto();
    return r;
  }
};

// Entries raise or lower their month and every later one by the account's
// sign; a change of history alone leaves the balances; a change of nature or
// of account moves the value off the old side signed by the old account.
TEST_F(PassosContabilidade, SaldosMensaisPelosGatilhos)
{
  lanca(1, 901, "1.1.01", "D", "2024-03-15", 100);
  EXPECT_EQ(saldos("1.1.01"), QStringList({"202403=100.00"}));
  lanca(2, 901, "1.1.01", "D", "2024-01-10", 50);
  EXPECT_EQ(saldos("1.1.01"), QStringList({"202401=50.00", "202403=150.00"}));
  lanca(3, 902, "2.1.01", "D", "2024-03-15", 100);
  EXPECT_EQ(saldos("2.1.01"), QStringList({"202403=-100.00"}));

  const struct {
    const char* caso;
    const char* comando;
    QStringList conta1, conta2;
  } casos[] = {
    {"só o histórico", "UPDATE LANCCTB SET HISTORICO = 'OUTRO' WHERE NUMEROLANC = 1",
     {"202401=50.00", "202403=150.00"}, {"202403=-100.00"}},
    {"para outro mês", "UPDATE LANCCTB SET DT_LANC = '2024-02-01' WHERE NUMEROLANC = 1",
     {"202401=50.00", "202402=150.00", "202403=150.00"}, {"202403=-100.00"}},
    {"só a natureza", "UPDATE LANCCTB SET NATUREZA = 'C' WHERE NUMEROLANC = 1",
     {"202401=50.00", "202402=-50.00", "202403=-50.00"}, {"202403=-100.00"}},
    {"para a outra conta", "UPDATE LANCCTB SET CONTAREDU = 902, CONTAANAL = '2.1.01' WHERE NUMEROLANC = 1",
     {"202401=50.00", "202402=50.00", "202403=50.00"}, {"202402=100.00", "202403=0.00"}},
    {"valor zero excluído", "UPDATE LANCCTB SET VALORLANC = 0 WHERE NUMEROLANC = 3;DELETE FROM LANCCTB WHERE NUMEROLANC = 3",
     {"202401=50.00", "202402=50.00", "202403=50.00"}, {"202402=100.00", "202403=100.00"}},
    {"excluído", "DELETE FROM LANCCTB WHERE NUMEROLANC = 2",
     {"202401=0.00", "202402=0.00", "202403=0.00"}, {"202402=100.00", "202403=100.00"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    sql(QString::fromUtf8(c.comando));
    EXPECT_EQ(saldos("1.1.01"), c.conta1);
    EXPECT_EQ(saldos("2.1.01"), c.conta2);
    EXPECT_TRUE(violacoes().isEmpty()) << violacoes().join('\n').toStdString();
  }
  // Moved to another branch, the entry leaves the old branch's months.
  lanca(5, 901, "1.1.01", "D", "2024-04-01", 10);
  EXPECT_EQ(saldos("1.1.01").last(), "202404=10.00");
  sql("UPDATE LANCCTB SET CODEMPRESA = '02' WHERE NUMEROLANC = 5");
  EXPECT_EQ(saldos("1.1.01").last(), "202404=0.00");
  EXPECT_EQ(valor("SELECT ANOMES || '=' || CAST(SALDO AS INTEGER) FROM SALDOSCB WHERE CODEMPRESA = '02'"), "202404=10");
  EXPECT_TRUE(violacoes().isEmpty()) << violacoes().join('\n').toStdString();
  // The balance procedure takes the arguments other programs of the suite
  // call it with.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$PROCEDURE_PARAMETERS WHERE RDB$PROCEDURE_NAME = 'PATUALIZA_SALDOSCB' AND "
                  "RDB$PARAMETER_TYPE = 0"),
            "13");
}

// Installed on a database that has entries, the balances start from them.
TEST_F(PassosContabilidade, SaldosPartemDosLancamentosExistentes)
{
  sql("ALTER TRIGGER LANCCTB_BI0 INACTIVE");
  lanca(1, 901, "1.1.01", "D", "2023-12-20", 30);
  lanca(2, 901, "1.1.01", "C", "2024-02-05", 10);
  lanca(3, 902, "2.1.01", "C", "2024-02-05", 70);
  sql("ALTER TRIGGER LANCCTB_BI0 ACTIVE");
  EXPECT_FALSE(violacoes().isEmpty()) << "sem os gatilhos os saldos ficaram para trás";
  pendente(48);
  roda({48});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(48));
  EXPECT_EQ(saldos("1.1.01"), QStringList({"202312=30.00", "202402=20.00"}));
  EXPECT_EQ(saldos("2.1.01"), QStringList({"202402=70.00"}));
  EXPECT_TRUE(violacoes().isEmpty()) << violacoes().join('\n').toStdString();
  // Run again, the step does not count the entries twice.
  pendente(48);
  roda({48});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(saldos("1.1.01"), QStringList({"202312=30.00", "202402=20.00"}));
}

// The balance procedures: the month before plus the month's debits and
// credits, each in the account's sign, for a thirty-character account
// pattern; over several branches entries of accounts out of the chart are
// left out, over one they count against.
TEST_F(PassosContabilidade, ProcedimentosDeSaldo)
{
  const QString longa = QStringLiteral("1.1.01.0001.0002.0003.00004.99");
  ASSERT_EQ(longa.size(), 30);
  sql("INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, NATSALDO) VALUES (903, '" + longa + "', '01', 'D')");
  lanca(1, 903, longa, "D", "2024-01-10", 100);
  lanca(2, 903, longa, "D", "2024-02-03", 40);
  lanca(3, 903, longa, "C", "2024-02-20", 15);
  lanca(4, 999, longa, "D", "2024-02-21", 5); // an account the chart does not have
  const auto executa = [this](const QString& comando) {
    TConsulta q(cn());
    q.setSQL(comando);
    q.Open();
    return QString::number(q.Fields(0).AsFloat(), 'f', 2);
  };
  const auto atual = [&](const QString& empresaFim, const QString& padrao) {
    return executa("EXECUTE PROCEDURE CALC_SALDO_ATUAL_CONTABIL('01', '" + empresaFim + "', '" + padrao +
                   "', '2024-02-01', '2024-02-21', '202402')");
  };
  EXPECT_EQ(atual("01", longa), "120.00");
  EXPECT_EQ(atual("01", longa + "%"), "120.00");
  EXPECT_EQ(atual("01", "1.1.01%"), "120.00");
  EXPECT_EQ(atual("02", "1.1.01%"), "125.00") << "conta fora do plano: numa filial conta contra, em várias fica de fora";
  EXPECT_EQ(executa("EXECUTE PROCEDURE CALC_SALDO_MES_ANT_CONTABIL('01', '01', '" + longa + "%', '202402')"), "100.00");
  EXPECT_EQ(valor("SELECT RSINAL FROM SINAL_NATUREZACTB('C', 903)"), "-");
  EXPECT_EQ(valor("SELECT RSINAL FROM SINAL_NATUREZACTB('D', 903)"), "+");
  EXPECT_EQ(valor("SELECT COALESCE(RSINAL, 'nulo') FROM SINAL_NATUREZACTB('D', 999)"), "nulo");
}

// The signs of the account groups, the exception, the deferred accounting
// positions and the requisitions of the service orders.
TEST_F(PassosContabilidade, TabelasDaEtapaEDasOrdensDeServico)
{
  EXPECT_EQ(linhas("SELECT GRUPO || CREDITO || DEBITO FROM SINALGRUPOCTB ORDER BY GRUPO"),
            QStringList({"1-+", "2+-", "3+-", "4-+"}));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = 'ECTB_NAO_ACHOU_SINAL_NATUREZA'"), "1");
  sql("DELETE FROM CONTABILIZACAOFUTURA");
  for (int i = 0; i < 3; ++i)
    sql("INSERT INTO CONTABILIZACAOFUTURA (POSICAO, CODEMPRESA, ORIGEMLANCAMENTO, CHAVE) VALUES (77, '01', 'PG', 'X')");
  EXPECT_EQ(linhas("SELECT POSICAO FROM CONTABILIZACAOFUTURA ORDER BY POSICAO"), QStringList({"1", "2", "3"}));
  EXPECT_EQ(chave("REQPECASI"), "PK_REQPECASI:CODEMPRESA,NUMREQUISICAO,NUMOS,CODPROD");
  EXPECT_EQ(chave("SALDOSCB"), "PK_SALDOSCB:CODEMPRESA,ANOMES,CONTAANAL");

  // OS 1.0 on parameters that have their row: the cash settings of invoicing.
  sql("UPDATE PARAFAT SET CTACXAVDVISTA = '1010001', GERARCXAPRE = 'S', CTACXAVDPRE = '1010002'");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARAOS"), "1");
  sql("UPDATE PARAOS SET GERACAIXA = 'N'");
  pendente(46);
  roda({46});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARAOS"), "1");
  EXPECT_EQ(valor("SELECT GERACAIXA || '/' || CTACXAVDVISTA || '/' || GERARCXAPRE || '/' || CTACXAVDPRE FROM PARAOS"),
            "S/1010001/S/1010002");
  sql("DELETE FROM PARAOS");
  pendente(46);
  roda({46});
  EXPECT_EQ(linhas("SELECT USAREQUISICAO FROM PARAOS"), QStringList{"N"});
  // A copy the invoicing parameters cannot give is passed over without a
  // word; the others still go and the step is recorded.
  sql("ALTER TABLE PARAFAT DROP GERARCXAPRE");
  sql("UPDATE PARAOS SET GERACAIXA = 'N', CTACXAVDVISTA = NULL, GERARCXAPRE = 'N', CTACXAVDPRE = NULL");
  pendente(46);
  erros.clear();
  roda({46});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(46));
  EXPECT_EQ(valor("SELECT GERACAIXA || '/' || CTACXAVDVISTA || '/' || GERARCXAPRE || '/' || CTACXAVDPRE FROM PARAOS"),
            "S/1010001/N/1010002");
  sql("SET GENERATOR G_NUMREQUICAOPECAS TO 0");
  QStringList numeros;
  for (int i = 0; i < 3; ++i) numeros << valor("SELECT NUM FROM GETNUMREQ");
  EXPECT_EQ(numeros, QStringList({"1", "2", "3"}));
}
