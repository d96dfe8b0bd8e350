// The sales steps VENDAS 2 and Vendas II (entries 55 to 65): the order
// status roll-up, the stock reservation of order items in each of its forms,
// the rebuild of a branch's reservations, the resale prices, and the steps'
// own data changes.
#include "UPassosAnterioresTeste.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UInjecaoFalhas.h"
#include "schema/steps/UPassosVendas.h"

class PassosVendas : public PassosAnterioresTeste {
protected:
  void SetUp() override
  {
    PassosAnterioresTeste::SetUp();
    QString s;
    for (const char *p : {"000001:R", "00000A:R", "00000B:R", "00000K:K", "00000S:S"}) {
      const QString cod = QString::fromLatin1(p).section(':', 0, 0);
      const QString tipo = QString::fromLatin1(p).section(':', 1);
      s +=
          "INSERT INTO PRODUTO (CODPROD, DESCRICAO, TIPOPROD, PRINCIPALFORNEC) VALUES ('" + cod + "', 'P " + cod + "', '" + tipo + "', '');";
      s += "INSERT INTO COMPPROD (CODEMPRESA, CODPROD, CODGRADE, QUANTBLOQUEADA) VALUES ('01', '" + cod +
           "', '0000', 0);";
    }
    s += "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE) VALUES ('01', '55', '00000001', "
         "'00000001')";
    sql(s);
    // Step 16.03 removes the order-item triggers of these steps: the ones
    // under test are put back as the sales steps leave them.
    auto m = reservasDe(TComponentesKit::KitDoPedido);
    for (const char *t : {"PEDIDOI_AU1", "PEDIDOI_RASTREASERIE"})
      m->fbAtualizaTrigger("PEDIDOI", t, ttAfterUpdate, FTextoObjetoVendas(QString::fromLatin1(t)));
    m->fbAtualizaTrigger("PEDIDOI", "PEDIDOI_AD1", ttAfterDelete, FTextoObjetoVendas("PEDIDOI_AD1"));
    m->fbAtualizaTrigger("PEDSUSI", "INSERE_RESERVA_PRODUTO", ttAfterDelete,
                         FCorpoReservaDoItem(TComponentesKit::Formula, "OLD", false));
  }
  void item(int seq, const char *prod, double quant, const char *status, const char *formula = nullptr)
  {
    sql(QStringLiteral("INSERT INTO PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROD, CODGRADE, "
                       "SEQUENCIA, QUANTIDADE, PRECOUNIT, STATUS, FORMULA) VALUES ('01', '55', '00000001', '00000001', "
                       "'%1', '0000', %2, %3, 10, %4, %5)")
            .arg(QString::fromLatin1(prod))
            .arg(seq)
            .arg(quant)
            .arg(status ? "'" + QString::fromLatin1(status) + "'" : QStringLiteral("NULL"),
                 formula ? "'" + QString::fromLatin1(formula) + "'" : QStringLiteral("NULL")));
  }
  void altera(int seq, const QString &atribuicao)
  {
    sql("UPDATE PEDIDOI SET " + atribuicao + " WHERE CODPEDIDO = '00000001' AND SEQUENCIA = " + QString::number(seq));
  }
  double bloqueada(const char *prod)
  {
    TConsulta q(cn());
    q.setSQL("SELECT QUANTBLOQUEADA FROM COMPPROD WHERE CODEMPRESA = '01' AND CODPROD = '" + QString::fromLatin1(prod) +
             "'");
    q.Open();
    return q.Fields(0).AsFloat();
  }
  // "SEQUENCIA:PRODRESERVADO=QUANTIDADE", in key order.
  QStringList reservas()
  {
    TConsulta q(cn());
    q.setSQL("SELECT SEQUENCIA, PRODRESERVADO, QUANTIDADE FROM RESERVAPROD ORDER BY SEQUENCIA, PRODRESERVADO");
    q.Open();
    QStringList r;
    for (q.First(); !q.Eof(); q.Next())
      r << q.Fields(0).AsString().trimmed() + ':' + q.Fields(1).AsString().trimmed() + '=' +
               QString::number(q.Fields(2).AsFloat());
    return r;
  }
  // The three reservation triggers of the items taking a kit's components
  // from `origem`; the engine that made them.
  std::unique_ptr<TAtualizaBaseDados> reservasDe(TComponentesKit origem)
  {
    auto m = motor({55});
    m->fbAtualizaTrigger("PEDIDOI", "INSERIR_RESERVA_PRODUTO", ttAfterInsert, FCorpoInserirReserva(origem));
    m->fbAtualizaTrigger("PEDIDOI", "ATUALIZA_RESERVA_PRODUTO", ttAfterUpdate, FCorpoAtualizaReserva(origem));
    m->fbAtualizaTrigger("PEDIDOI", "APAGAR_RESERVA_PRODUTO", ttAfterDelete, FCorpoApagarReserva(origem));
    return m;
  }
  // The reservation triggers of the older versions, which take a kit from the formula.
  void versaoDaFormula() { reservasDe(TComponentesKit::Formula); }
};

// A plain item: nothing while its status is empty; reserved when open,
// resized with its quantity, released when invoiced, reserved again when
// reopened; its deletion gives back exactly what it held.
TEST_F(PassosVendas, ReservaDeItemSimples)
{
  item(1, "000001", 5, nullptr);
  EXPECT_TRUE(reservas().isEmpty());
  EXPECT_EQ(bloqueada("000001"), 0);
  item(2, "000001", 5, "01");
  EXPECT_EQ(reservas(), QStringList{"2:000001=5"});
  EXPECT_EQ(bloqueada("000001"), 5);

  const struct {
    const char *caso;
    const char *alteracao;
    QStringList reservas;
    double bloqueada;
  } casos[] = {
      {"aberto, de 5 para 8", "QUANTIDADE = 8", {"2:000001=8"}, 8},
      {"faturado", "STATUS = '08'", {}, 0},
      {"reaberto", "STATUS = '07'", {"2:000001=8"}, 8},
      {"outra coluna", "PRECOUNIT = 12", {"2:000001=8"}, 8},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.caso);
    altera(2, QString::fromLatin1(c.alteracao));
    EXPECT_EQ(reservas(), c.reservas);
    EXPECT_EQ(bloqueada("000001"), c.bloqueada);
  }
  sql("DELETE FROM PEDIDOI WHERE SEQUENCIA = 2");
  EXPECT_EQ(bloqueada("000001"), 0);
  // An item that never reserved gives nothing back.
  sql("DELETE FROM PEDIDOI WHERE SEQUENCIA = 1");
  EXPECT_EQ(bloqueada("000001"), 0);
  EXPECT_TRUE(reservas().isEmpty());
}

// A kit item of the order's kit (the installed version): 2 x (A 3, B 1)
// reserves 6 and 2; a status moved back reserves again without counting
// twice; the deletion of the last item of the kit takes the kit along.
TEST_F(PassosVendas, ReservaDoKitDoPedido)
{
  sql("INSERT INTO PEDIDOIKIT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODKIT, CODPROD, QUANTIDADE) VALUES ('01', '55', "
      "'00000001', '00000K', '00000A', 3);"
      "INSERT INTO PEDIDOIKIT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODKIT, CODPROD, QUANTIDADE) VALUES ('01', '55', "
      "'00000001', '00000K', '00000B', 1)");
  item(1, "00000K", 2, "01", "00000K");
  EXPECT_EQ(reservas(), QStringList({"1:00000A=6", "1:00000B=2"}));
  EXPECT_EQ(bloqueada("00000A"), 6);
  EXPECT_EQ(bloqueada("00000B"), 2);
  EXPECT_EQ(bloqueada("00000K"), 0);

  altera(1, "QUANTIDADE = 3");
  EXPECT_EQ(reservas(), QStringList({"1:00000A=9", "1:00000B=3"}));
  altera(1, "STATUS = '04'");
  altera(1, "STATUS = '01'");
  EXPECT_EQ(reservas(), QStringList({"1:00000A=9", "1:00000B=3"}));
  EXPECT_EQ(bloqueada("00000A"), 9) << "a volta de etapa não reserva duas vezes";
  EXPECT_EQ(bloqueada("00000B"), 3);
  altera(1, "STATUS = '08'");
  EXPECT_TRUE(reservas().isEmpty());
  EXPECT_EQ(bloqueada("00000A"), 0);
  altera(1, "STATUS = '07'");
  EXPECT_EQ(bloqueada("00000A"), 9);

  sql("DELETE FROM PEDIDOI WHERE SEQUENCIA = 1");
  EXPECT_EQ(bloqueada("00000A"), 0);
  EXPECT_EQ(bloqueada("00000B"), 0);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PEDIDOIKIT"), "0");
  // A service without a kit reserves nothing.
  item(2, "00000S", 1, "01");
  EXPECT_TRUE(reservas().isEmpty());
}

// The older versions take the kit from the product formula: 2 x (3, 0.5)
// reserves 6 and 1; deleting a suspended item reserves it again.
TEST_F(PassosVendas, ReservaPelaFormula)
{
  versaoDaFormula();
  sql("INSERT INTO FORMULAC (CODIGO, CODPROD) VALUES ('F1', '00000K');"
      "INSERT INTO FORMULAI (CODIGO, CODITEM, CONSUMO) VALUES ('F1', '00000A', 3);"
      "INSERT INTO FORMULAI (CODIGO, CODITEM, CONSUMO) VALUES ('F1', '00000B', 0.5)");
  item(1, "00000K", 2, "01", "F1");
  EXPECT_EQ(reservas(), QStringList({"1:00000A=6", "1:00000B=1"}));
  altera(1, "QUANTIDADE = 4");
  EXPECT_EQ(reservas(), QStringList({"1:00000A=12", "1:00000B=2"}));
  sql("DELETE FROM PEDIDOI WHERE SEQUENCIA = 1");
  EXPECT_TRUE(reservas().isEmpty());
  EXPECT_EQ(bloqueada("00000A"), 0);
  EXPECT_EQ(bloqueada("00000B"), 0);

  sql("INSERT INTO PEDSUSC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE) VALUES ('01', '55', '00000002', '00000001');"
      "INSERT INTO PEDSUSI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROD, CODGRADE, QUANTIDADE, FORMULA, "
      "SEQUENCIA) VALUES ('01', '55', '00000002', '00000001', '00000K', '0000', 2, 'F1', 1);"
      "DELETE FROM PEDSUSI");
  EXPECT_EQ(reservas(), QStringList({"1:00000A=6", "1:00000B=1"}));
  EXPECT_EQ(bloqueada("00000A"), 6);
  // A formula's order numbers its rows per product.
  sql("INSERT INTO FORMULAC (CODIGO, CODPROD) VALUES ('F2', '00000K')");
  EXPECT_EQ(valor("SELECT LIST(ORDEM, ',') FROM (SELECT ORDEM FROM FORMULAC ORDER BY CODIGO)"), "1,2");
}

// The rebuild of a branch: reservations of items gone are deleted and the
// blocked quantities follow what is left; a branch in order is left as is.
TEST_F(PassosVendas, ReprocessaReservasDaFilial)
{
  sql("INSERT INTO PEDIDOIKIT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODKIT, CODPROD, QUANTIDADE) VALUES ('01', '55', "
      "'00000001', '00000K', '00000A', 3);"
      "INSERT INTO PEDIDOIKIT (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODKIT, CODPROD, QUANTIDADE) VALUES ('01', '55', "
      "'00000001', '00000K', '00000B', 1)");
  item(1, "00000K", 2, "01", "00000K");
  item(2, "000001", 4, "01");
  const QString antes = retrato();
  sql("EXECUTE PROCEDURE REPROCESSA_VENDAS2('01')");
  EXPECT_EQ(retrato(), antes);

  sql("ALTER TRIGGER APAGAR_RESERVA_PRODUTO INACTIVE;"
      "DELETE FROM PEDIDOI WHERE SEQUENCIA = 1;"
      "ALTER TRIGGER APAGAR_RESERVA_PRODUTO ACTIVE;"
      "UPDATE COMPPROD SET QUANTBLOQUEADA = 7 WHERE CODPROD = '00000S'");
  EXPECT_EQ(bloqueada("00000A"), 6);
  sql("EXECUTE PROCEDURE REPROCESSA_VENDAS2('01')");
  EXPECT_EQ(reservas(), QStringList{"2:000001=4"});
  EXPECT_EQ(bloqueada("00000A"), 0);
  EXPECT_EQ(bloqueada("00000B"), 0);
  EXPECT_EQ(bloqueada("00000S"), 0);
  EXPECT_EQ(bloqueada("000001"), 4);
}

// The order's status follows its items'; a status change leaves its trace,
// other changes none; the order's total follows its items. Where the
// roll-up to invoicing of 3.01cd is in place (3.09 drops it), answered
// reports send the order's goods to invoicing, but not services nor
// products that go through the report.
TEST_F(PassosVendas, StatusDoPedidoERastro)
{
  sql("UPDATE PRODUTO SET PASSAPELOLAUDO = 'S' WHERE CODPROD = '00000B'");
  item(1, "000001", 1, "03");
  item(2, "00000B", 1, "03");
  item(3, "00000S", 1, "03");
  EXPECT_EQ(valor("SELECT CAST(TOTALPEDIDO AS INTEGER) FROM PEDIDOC"), "30");
  const auto status = [this] {
    return valor("SELECT STATUSPEDIDO || ':' || (SELECT LIST(STATUS, ',') FROM (SELECT STATUS FROM PEDIDOI ORDER BY "
                 "SEQUENCIA)) FROM PEDIDOC");
  };
  const auto rastros = [this] { return valor("SELECT COUNT(*) FROM RASTREASERIE").toInt(); };
  sql("UPDATE PEDIDOI SET STATUS = '04'");
  EXPECT_EQ(status(), "04:04,04,04");
  EXPECT_EQ(rastros(), 3);
  altera(1, "STATUS = '06'");
  EXPECT_EQ(status(), "05:06,04,04");
  altera(1, "PRECOUNIT = 20");
  EXPECT_EQ(rastros(), 4) << "sem mudança de status, sem rastro";
  EXPECT_EQ(valor("SELECT CAST(TOTALPEDIDO AS INTEGER) FROM PEDIDOC"), "40");
  sql("UPDATE PEDIDOI SET STATUS = '06'");
  EXPECT_EQ(status(), "06:06,06,06");

  auto m = motor({56});
  PAtualizaVendasII301cd(*m, "ATUALIZANDO VENDAS II 3.01cd", true);
  ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  sql("UPDATE PEDIDOC SET STATUSPEDIDO = '06'");
  EXPECT_EQ(status(), "06:07,06,06");
  // An order whose discounts are still empty is totalled once, not without end.
  sql("UPDATE PEDIDOC SET DESCONTOPERC = NULL, DESCONTOVLR = NULL, VLRACRESCIMO = NULL;"
      "UPDATE PEDIDOC SET OBSERVACAO1 = 'X';"
      "UPDATE PEDIDOC SET DESCONTOVLR = 5");
  EXPECT_EQ(valor("SELECT CAST(TOTALPEDIDO AS INTEGER) FROM PEDIDOC"), "35");
  // With the three filled, a change elsewhere in the order totals nothing.
  sql("UPDATE PEDIDOC SET DESCONTOPERC = 0, VLRACRESCIMO = 0;UPDATE PEDIDOC SET TOTALPEDIDO = 999;"
      "UPDATE PEDIDOC SET OBSERVACAO1 = 'Y'");
  EXPECT_EQ(valor("SELECT CAST(TOTALPEDIDO AS INTEGER) FROM PEDIDOC"), "999");
  sql("UPDATE PEDIDOC SET VLRACRESCIMO = 2");
  EXPECT_EQ(valor("SELECT CAST(TOTALPEDIDO AS INTEGER) FROM PEDIDOC"), "37");
  // A status given to an item that had none is traced too; the order goes
  // back to "05", whose answered reports send the goods item to invoicing.
  item(4, "000001", 1, nullptr);
  const int antes = rastros();
  altera(4, "STATUS = '04'");
  EXPECT_EQ(status(), "05:07,06,06,07");
  EXPECT_EQ(rastros(), antes + 2) << "sem status para 04, e de 04 para 07";
  // The order is rolled up on every item change, even to the status it has.
  item(5, "00000A", 1, "03");
  altera(5, "STATUS = '04'");
  EXPECT_EQ(status(), "05:07,06,06,07,07");
}

// Step 3.09 whose order trigger cannot be made: one warning box, and the
// reservation triggers it dropped before stay dropped (their making comes
// after); the step runs whole the next time.
TEST_F(PassosVendas, Vendas309FalhaNoGatilhoDoPedido)
{
  const auto reservas = [this] {
    return valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME IN ('INSERIR_RESERVA_PRODUTO', "
                 "'APAGAR_RESERVA_PRODUTO', 'PEDIDOC_AU0')");
  };
  pendente(61);
  TInjecaoFalhas::armar(0, cn());
  roda({61});
  TInjecaoFalhas::desarmar();
  ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  const QStringList textos = TInjecaoFalhas::textos();
  int n = 0;
  for (int i = 0; i < textos.size() && n == 0; ++i)
    if (textos[i].contains(QLatin1String("PEDIDOC_AU0")) && textos[i].contains(QLatin1String("PTOTALIZA_PEDIDOCI")))
      n = i + 1;
  ASSERT_GT(n, 0);
  pendente(61);
  const int caixas = int(roteiro->caixas().size());
  TInjecaoFalhas::armar(n, cn());
  roda({61});
  TInjecaoFalhas::desarmar();
  EXPECT_FALSE(gravado(61));
  ASSERT_EQ(int(roteiro->caixas().size()), caixas + 1);
  EXPECT_EQ(roteiro->caixas().last().tipo, TTipoMensagem::Alerta);
  EXPECT_EQ(roteiro->caixas().last().texto,
            "Ocorreu o seguinte erro ao excluir o pedido :\r" + TInjecaoFalhas::mensagem(n));
  EXPECT_EQ(reservas(), "0");
  roda({61});
  EXPECT_TRUE(gravado(61));
  EXPECT_EQ(reservas(), "3");
  EXPECT_EQ(int(roteiro->caixas().size()), caixas + 1);
}


// Formulas numbered per product; a report marks the order item of its serial
// number, its services follow its key and go with it, and the item's
// deletion takes its reports.
TEST_F(PassosVendas, FormulasELaudos)
{
  for (const char* f : {"F1", "F2"})
    sql(QStringLiteral("INSERT INTO FORMULAC (CODIGO, CODPROD, ORDEM) VALUES ('%1', '000001', 9)").arg(f));
  sql("INSERT INTO FORMULAC (CODIGO, CODPROD) VALUES ('F3', '00000A')");
  EXPECT_EQ(linhas("SELECT TRIM(CODIGO) || '=' || ORDEM FROM FORMULAC ORDER BY CODIGO"),
            QStringList({"F1=1", "F2=2", "F3=1"}));

  item(1, "000001", 1, "03");
  altera(1, "NUMSERIE = 'S123'");
  const QString laudo = "INSERT INTO LAUDO (CODEMPRESA, CODLAUDO, TIPOPEDIDO, CODPEDIDO, CODPROD, SEQUENCIA, NUMSERIE) "
                        "VALUES ('01', '%1', '55', '00000001', '000001', 1, 'S123')";
  sql(laudo.arg("L0000001"));
  EXPECT_EQ(valor("SELECT CODLAUDO FROM PEDIDOI WHERE SEQUENCIA = 1"), "L0000001");
  sql("INSERT INTO LAUDOI (CODEMPRESA, CODLAUDO, CODPROD, CODTIPOSERV, CODITEM, SEQUENCIA) "
      "VALUES ('01', 'L0000001', '000001', 'T01', 'I01', 1)");
  sql("UPDATE LAUDO SET CODLAUDO = 'L0000002'");
  EXPECT_EQ(linhas("SELECT CODLAUDO FROM LAUDOI"), QStringList{"L0000002"});
  sql("DELETE FROM LAUDO");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM LAUDOI"), "0");
  sql(laudo.arg("L0000003"));
  sql("DELETE FROM PEDIDOI WHERE SEQUENCIA = 1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM LAUDO"), "0");
}

// Resale prices follow the cost of the changed branch row (12.5 rounds up,
// 13.3 down); with the parameter off nothing changes. Serial tracing forbids
// changing an order with a report.
TEST_F(PassosVendas, PrecosDeRevendaEParametros)
{
  sql("UPDATE PRODUTO SET DVV = 0, LUCRO = 25, LUCRO2 = 33, LUCRO3 = 40, PRECO = 1, PRECO2 = 1, PRECO3 = 1;"
      "INSERT INTO COMPPROD (CODEMPRESA, CODPROD, CODGRADE, PRECOCUSTO) VALUES ('02', '000001', '0000', 50);"
      "UPDATE PARAVEN2 SET ALTERAPRECONAENTRADANF = 'N'");
  const auto precos = [this] {
    return valor("SELECT CAST(PRECO AS INTEGER) || ',' || CAST(PRECO2 AS INTEGER) || ',' || CAST(PRECO3 AS INTEGER) "
                 "FROM PRODUTO WHERE CODPROD = '000001'");
  };
  sql("UPDATE COMPPROD SET PRECOCUSTO = 10 WHERE CODEMPRESA = '01' AND CODPROD = '000001'");
  EXPECT_EQ(precos(), "1,1,1");
  sql("UPDATE PARAVEN2 SET ALTERAPRECONAENTRADANF = 'S';"
      "UPDATE COMPPROD SET PRECOCUSTO = 10 WHERE CODEMPRESA = '01' AND CODPROD = '000001'");
  EXPECT_EQ(precos(), "13,13,14");
  sql("UPDATE COMPPROD SET PRECOCUSTO = 10 WHERE CODEMPRESA = '01' AND CODPROD = '00000S'");
  EXPECT_EQ(valor("SELECT CAST(PRECO AS INTEGER) FROM PRODUTO WHERE CODPROD = '00000S'"), "1") << "só revenda";

  sql("UPDATE PARAVEN2 SET RASTREASERIE = 'S', ALTERAPEDIDOCOMLAUDO = 'S'");
  EXPECT_EQ(valor("SELECT ALTERAPEDIDOCOMLAUDO FROM PARAVEN2"), "N");
  sql("UPDATE PARAVEN2 SET RASTREASERIE = 'N', ALTERAPEDIDOCOMLAUDO = 'S'");
  EXPECT_EQ(valor("SELECT ALTERAPEDIDOCOMLAUDO FROM PARAVEN2"), "S");
}

// The steps again on a database with data: the parameters' fills, the
// order's time of entry kept apart from its day, twice without change.
TEST_F(PassosVendas, EtapasSobreDadosExistentes)
{
  for (int p = 55; p <= 65; ++p)
    EXPECT_TRUE(gravado(p)) << FListaAnterior()[p - 1].nome;
  sql("UPDATE PARAVEN2 SET VIASPEDIDOBUSCAR = 0, VIASPEDIDODEVOLVER = 3, MINHRENTREGA = NULL;"
      "UPDATE PEDIDOC SET DATAPEDIDO = '2024-03-05 15:30:00', DATAHORAPEDIDO = NULL");
  for (int p = 55; p <= 65; ++p)
    pendente(p);
  roda({55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  for (int p = 55; p <= 65; ++p)
    EXPECT_TRUE(gravado(p)) << FListaAnterior()[p - 1].nome;
  EXPECT_EQ(valor("SELECT VIASPEDIDOBUSCAR || ',' || VIASPEDIDODEVOLVER || ',' || MINHRENTREGA FROM PARAVEN2"),
            "1,3,10");
  EXPECT_EQ(valor("SELECT EXTRACT(HOUR FROM DATAHORAPEDIDO) || ':' || EXTRACT(MINUTE FROM DATAHORAPEDIDO) || '/' || "
                  "EXTRACT(DAY FROM DATAPEDIDO) || ':' || EXTRACT(HOUR FROM DATAPEDIDO) || ':' || "
                  "EXTRACT(MINUTE FROM DATAPEDIDO) FROM PEDIDOC"),
            "15:30/5:0:0");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARAVEN2"), "1");
  const QString depois = retrato();
  for (int p = 55; p <= 65; ++p)
    pendente(p);
  roda({55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(retrato(), depois);
}
