// Step CONTRATO TELEFONIA 10POS of the older list (entry 131): the contract
// number of the telephony sales at ten characters, the contract procedures,
// the trigger and the sales-goal procedures, each made only where the
// tables it reads are there.
#include "UPassosAnterioresTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UInjecaoFalhas.h"
#include "schema/steps/UPassosTelefonia10Pos.h"
#include <QRegularExpression>
#include <QSet>

class PassosTelefonia10Pos : public PassosAnterioresTeste {
protected:
  // PEDIDOI's contract as the older telephony installations have it: eight
  // characters, part of the item key with the serial number.
  void contratoDeOito()
  {
    sql("DELETE FROM PEDIDOI");
    if (indices("'PEDIDOI_IDX_CONTRATO'") > 0) sql("DROP INDEX PEDIDOI_IDX_CONTRATO");
    sql("ALTER TABLE PEDIDOI DROP CONSTRAINT " + chave("PEDIDOI").section(':', 0, 0));
    sql("ALTER TABLE PEDIDOI DROP CONTRATO;ALTER TABLE PEDIDOI ADD CONTRATO VARCHAR8 NOT NULL");
    sql("ALTER TABLE PEDIDOI ALTER COLUMN NUMSERIE SET NOT NULL");
    sql("ALTER TABLE PEDIDOI ADD CONSTRAINT PK_PEDIDOI PRIMARY KEY (" + QString(kOito).replace(',', ", ") + ")");
  }
  // The tables of the contract status changes and returned items.
  void tabelasDeContratos()
  {
    sql("CREATE TABLE LOGCONTRATOS (DATA DATE, HORA VARCHAR(5), USUARIO VARCHAR(10), CODEMPRESA VARCHAR(2), "
        "CODPEDIDO VARCHAR(10), TIPOPEDIDO VARCHAR(2), CODPROD VARCHAR(6), STATUS VARCHAR(100), FONE VARCHAR(15), "
        "CONTRATO VARCHAR8, OBSERVACAO VARCHAR(60));"
        "CREATE TABLE CONTRATOSTELEFONIA_A_INIBIR (CONTRATO VARCHAR8);"
        "CREATE TABLE MUDSTATUSTEMP (ID INTEGER, DATA DATE, HORA VARCHAR(5), CODEMPRESA VARCHAR(2), "
        "CODPEDIDO VARCHAR(10), TIPOPEDIDO VARCHAR(2), CONTRATO VARCHAR8, CODCLIENTE VARCHAR(8), "
        "OBSERVACAO VARCHAR(60), STATUS VARCHAR(100), CODSTATUS VARCHAR(4), CODPROD VARCHAR(6), "
        "USUARIO VARCHAR(10), DATAALTERACAOSTATUS DATE);"
        "CREATE TABLE ITENSDEVOLVIDOS (IDGRUPOITENS INTEGER, CODEMPRESA VARCHAR(2), CODPEDIDO VARCHAR(10), "
        "TIPOPEDIDO VARCHAR(2), CODCLIENTE VARCHAR(8), NUMSERIE VARCHAR(30), CODPROD VARCHAR(6), "
        "CODGRADE VARCHAR(4), CONTRATO VARCHAR(10));"
        "ALTER TABLE PEDIDOI ADD STATUSCROPERADORA VARCHAR(2);ALTER TABLE PEDIDOI ADD NUMLOTE INTEGER;"
        "ALTER TABLE PEDIDOI ADD DATASTATUSOPERADORA DATE");
  }
  // The goal campaign tables and the recorder of reached goals, which
  // writes each call into METAS_GRAVADAS.
  void tabelasDeMetas()
  {
    for (const char* c : {"GRUPORECARGA VARCHAR(3)", "PRODUTOSCHIP VARCHAR(250)", "GRUPOPRODCEL VARCHAR(250)"})
      if (valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PARAWEB' AND RDB$FIELD_NAME = '" +
                QString::fromLatin1(c).section(' ', 0, 0) + "'") == "0")
        sql("ALTER TABLE PARAWEB ADD " + QString::fromLatin1(c));
    sql("CREATE TABLE CANVAS_CAB (VERSAO VARCHAR(4), DATA_EMISSAO DATE, CODEMPRESA VARCHAR(2), TIPOLOJA VARCHAR(2));"
        "CREATE TABLE CANVAS_METAPRODUTO (VERSAO VARCHAR(4), DATA_EMISSAO DATE, CODEMPRESA VARCHAR(2), "
        "INIVIGENCIAVERSAO DATE, FIMVIGENCIAVERSAO DATE, PLANOSCONTROLE VARCHAR(250), "
        "FAIXAINI_ATIV_PLANOSCONTROLE DOUBLE PRECISION, FAIXAFIM_ATIV_PLANOSCONTROLE DOUBLE PRECISION, "
        "PLANOSPOS VARCHAR(250), FAIXAINI_ATIV_PLANOSPOS DOUBLE PRECISION, FAIXAFIM_ATIV_PLANOSPOS DOUBLE PRECISION, "
        "PLANOSWEB VARCHAR(250), FAIXAINI_ATIV_PLANOSWEB DOUBLE PRECISION, FAIXAFIM_ATIV_PLANOSWEB DOUBLE PRECISION);"
        "CREATE TABLE CANVAS_ATIVACAOMIGRACAO (VERSAO VARCHAR(4), DATA_EMISSAO DATE, META DOUBLE PRECISION);"
        "CREATE TABLE CANVAS_METAPERIODO (ID INTEGER, VERSAO VARCHAR(4), DATA_EMISSAO DATE, PLANO VARCHAR(20), "
        "FAIXAINIMETA DOUBLE PRECISION, FAIXAFIMMETA DOUBLE PRECISION);"
        "CREATE TABLE CANVAS_QUADRIMESTRAL (ID INTEGER, VERSAO VARCHAR(4), DATA_EMISSAO DATE, CODEMPRESA VARCHAR(2), "
        "FAIXAINI DOUBLE PRECISION, FAIXAFIM DOUBLE PRECISION, IDENTIFICADORMETA INTEGER);"
        "CREATE TABLE METAS_MENSAIS (MES DATE, METACONTROLEGRUPO DOUBLE PRECISION, PLANOSCONTROLEGRUPO VARCHAR(250), "
        "METAPOSGRUPO DOUBLE PRECISION, PLANOSPOSGRUPO VARCHAR(250), METAWEBGRUPO DOUBLE PRECISION, "
        "PLANOSWEBGRUPO VARCHAR(250));"
        "CREATE TABLE METAS_GRAVADAS (IDMETA INTEGER, MES DATE, CATEGORIA VARCHAR(10), TIPO INTEGER, IDFAIXA INTEGER, "
        "ATINGIU VARCHAR(1), QTDE INTEGER, METAMES DOUBLE PRECISION)");
    sql("CREATE PROCEDURE PGRAVA_METAS_ATINGIDAS (IDMETA INTEGER, MES DATE, CATEGORIA VARCHAR(10), TIPO INTEGER, "
        "IDFAIXA INTEGER, ATINGIU VARCHAR(1), QTDE INTEGER, METAMES DOUBLE PRECISION) AS BEGIN "
        "INSERT INTO METAS_GRAVADAS VALUES (:IDMETA, :MES, :CATEGORIA, :TIPO, :IDFAIXA, :ATINGIU, :QTDE, :METAMES); END",
        "^");
  }
  bool existe(const QString& nome)
  {
    return valor("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = '" + nome + "'") == "1" ||
           valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = '" + nome + "'") == "1";
  }
  QStringList criados()
  {
    QStringList r;
    for (const QString& o : FObjetosTelefonia())
      if (existe(o)) r << o;
    return r;
  }
  QString largura(const char* tabela)
  {
    return valor(QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON "
                                "F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = '%1' AND "
                                "RF.RDB$FIELD_NAME = 'CONTRATO'").arg(QLatin1String(tabela)));
  }
  void passo()
  {
    pendente(131);
    erros.clear();
    progresso.clear();
    roda({131});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(131));
    // The step writes nothing into the status bar's first panel: the text of
    // the step before stays shown (only the recording clears it).
    for (const QString& p : progresso)
      EXPECT_TRUE(!p.startsWith("0: ") || p == "0: ") << p.toStdString();
  }
  void pedido(const char* pedido, const char* data, const char* faturado, const char* devolucaoDe = nullptr)
  {
    sql(QStringLiteral("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, DATAPEDIDO, FATURADO, "
                       "CODOPER, CODVENDEDOR, CODPEDIDODEVOLUCAO, TIPOPEDIDODEVOLUCAO) VALUES ('01', '01', '%1', "
                       "'C0000001', '%2', '%3', 'V01', '0001', %4, %5)")
          .arg(QLatin1String(pedido), QLatin1String(data), QLatin1String(faturado),
               devolucaoDe ? "'" + QString::fromLatin1(devolucaoDe) + "'" : QStringLiteral("NULL"),
               devolucaoDe ? QStringLiteral("'01'") : QStringLiteral("NULL")));
  }
  void item(const char* pedido, int seq, const char* prod, const char* serie, const char* contrato, int operacao,
            double qtde = 1, const char* fone = "F1", const char* cancelado = "N")
  {
    sql(QStringLiteral("INSERT INTO PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROD, CODGRADE, "
                       "SEQUENCIA, NUMSERIE, CONTRATO, OPERACAO, QUANTIDADE, FONE, CANCELADO, CODTVENDA) VALUES "
                       "('01', '01', '%1', 'C0000001', '%2', '0000', %3, '%4', '%5', %6, %7, '%8', '%9', '2001')")
          .arg(QLatin1String(pedido), QLatin1String(prod), QString::number(seq), QLatin1String(serie),
               QLatin1String(contrato), QString::number(operacao), QString::number(qtde), QLatin1String(fone),
               QLatin1String(cancelado)));
  }
  static constexpr const char* kOito = "CODEMPRESA,TIPOPEDIDO,CODPEDIDO,CODPROD,CODGRADE,NUMSERIE,CONTRATO,SEQUENCIA";
};

// A contract already of ten characters (a database from nothing): nothing
// is touched, the step is recorded, and again.
TEST_F(PassosTelefonia10Pos, DezPosicoesNadaMuda)
{
  const QStringList antes = teste::esquema(cn());
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    passo();
  }
  EXPECT_TRUE(criados().isEmpty()) << criados().join(',').toStdString();
  EXPECT_EQ(teste::esquema(cn()), antes);
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
}

// Eight characters with or without the telephony tables: the contract
// columns there are widened (the item key kept on its columns), the index
// made, and each object made only where what it reads is there; a second
// run changes nothing.
class PassosTelefonia10PosAlarga : public PassosTelefonia10Pos {
protected:
  void alarga(bool contratos, bool metas, const QStringList& objetos)
  {
    contratoDeOito();
    if (contratos) tabelasDeContratos();
    if (metas) tabelasDeMetas();
    passo();
    EXPECT_EQ(largura("PEDIDOI"), "10");
    if (contratos)
      for (const char* t : {"LOGCONTRATOS", "CONTRATOSTELEFONIA_A_INIBIR", "MUDSTATUSTEMP"})
        EXPECT_EQ(largura(t), "10") << t;
    EXPECT_EQ(chave("PEDIDOI"), "PK_PEDIDOI:" + QString::fromLatin1(kOito));
    EXPECT_EQ(indices("'PEDIDOI_IDX_CONTRATO'"), 1);
    EXPECT_EQ(criados(), objetos);
    const QStringList depois = teste::esquema(cn());
    passo();
    EXPECT_EQ(teste::esquema(cn()), depois);
  }
  const QStringList simples = {"LISTASERVICOSCONTRATO", "PEDIDOI_BI_CONTRATO"};
  const QStringList contratos = {"PPREENCHEITENSDEVOLVIDOS", "PGRAVAMUDANCASTATUS"};
};

TEST_F(PassosTelefonia10PosAlarga, SemTabelasDeTelefonia) { alarga(false, false, simples); }
TEST_F(PassosTelefonia10PosAlarga, ComTabelasDeContratos) { alarga(true, false, contratos + simples); }
TEST_F(PassosTelefonia10PosAlarga, ComTabelasDeMetas)
{
  alarga(true, true,
         contratos + simples +
           QStringList{"PREGBATIMENTOMETAMESCONTROLE", "PREGISTRABATIMENTOMETAMENSAL", "PREGISTRABATIMENTOMETAMENSALWEB"});
}

// A run cut short at any statement that changes the database leaves nothing
// dropped (the item key is there), and the next run ends where a run that
// was never cut does.
TEST_F(PassosTelefonia10Pos, CortadoEmCadaComandoTerminaNaSeguinte)
{
  const auto prepara = [&] {
    for (const QString& o : FObjetosTelefonia())
      if (existe(o)) sql((o == QLatin1String("PEDIDOI_BI_CONTRATO") ? "DROP TRIGGER " : "DROP PROCEDURE ") + o);
    for (const char* t : {"LOGCONTRATOS", "CONTRATOSTELEFONIA_A_INIBIR", "MUDSTATUSTEMP", "ITENSDEVOLVIDOS"})
      if (valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'")
                  .arg(QLatin1String(t))) == "1")
        sql(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
    for (const char* c : {"STATUSCROPERADORA", "NUMLOTE", "DATASTATUSOPERADORA"})
      if (valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PEDIDOI' AND "
                               "RDB$FIELD_NAME = '%1'").arg(QLatin1String(c))) == "1")
        sql(QStringLiteral("ALTER TABLE PEDIDOI DROP %1").arg(QLatin1String(c)));
    contratoDeOito();
    tabelasDeContratos();
  };
  prepara();
  pendente(131);
  TInjecaoFalhas::armar(0, cn());
  roda({131});
  TInjecaoFalhas::desarmar();
  ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  const QStringList textos = TInjecaoFalhas::textos();
  // The columns of the tables made again for each cut get new domain names.
  const auto esquema = [&] {
    static const QRegularExpression kDominioDoMotor(QStringLiteral("RDB\\$\\d+"));
    QStringList r = teste::esquema(cn());
    for (QString& l : r) l.replace(kDominioDoMotor, QStringLiteral("RDB$"));
    return r;
  };
  const QStringList completo = esquema();
  const QSet<QString> linhasCompletas(completo.cbegin(), completo.cend());
  const auto diferencas = [&] {
    const QStringList agora = esquema();
    const QSet<QString> linhasDeAgora(agora.cbegin(), agora.cend());
    QStringList r;
    for (const QString& l : agora)
      if (!linhasCompletas.contains(l)) r << "+ " + l;
    for (const QString& l : completo)
      if (!linhasDeAgora.contains(l)) r << "- " + l;
    return r;
  };
  int cortes = 0;
  for (int n = 1; n <= textos.size(); ++n) {
    const QString t = textos[n - 1].trimmed();
    // The step's own changes: the contract columns, the key, the index and
    // the objects.
    if (!t.startsWith(QLatin1String("CREATE OR ALTER"), Qt::CaseInsensitive) &&
        !(t.contains(QLatin1String("CONTRATO"), Qt::CaseInsensitive) &&
          (t.startsWith(QLatin1String("ALTER TABLE"), Qt::CaseInsensitive) ||
           t.startsWith(QLatin1String("CREATE INDEX"), Qt::CaseInsensitive))))
      continue;
    SCOPED_TRACE(t.left(80).toStdString());
    prepara();
    pendente(131);
    erros.clear();
    TInjecaoFalhas::armar(n, cn());
    roda({131});
    TInjecaoFalhas::desarmar();
    ++cortes;
    EXPECT_FALSE(erros.isEmpty());
    EXPECT_EQ(chave("PEDIDOI"), "PK_PEDIDOI:" + QString::fromLatin1(kOito));
    passo();
    EXPECT_TRUE(diferencas().isEmpty()) << diferencas().join('\n').toStdString();
  }
  EXPECT_GE(cortes, 8);
}

// The contract procedures and the trigger at work.
TEST_F(PassosTelefonia10Pos, ProceduresDeContratos)
{
  contratoDeOito();
  tabelasDeContratos();
  passo();
  sql("DELETE FROM PEDIDOC;DELETE FROM PRODUTO WHERE CODPROD IN ('ST0001', 'ST0002', 'AP0001')");
  sql("INSERT INTO PRODUTO (CODPROD, DESCRICAO, TIPOPROD, PRINCIPALFORNEC) VALUES ('ST0001', 'Internet', 'S', '');"
      "INSERT INTO PRODUTO (CODPROD, DESCRICAO, TIPOPROD, PRINCIPALFORNEC) VALUES ('ST0002', 'Torpedos', 'S', '');"
      "INSERT INTO PRODUTO (CODPROD, DESCRICAO, TIPOPROD, PRINCIPALFORNEC) VALUES ('AP0001', 'Aparelho', 'P', '')");

  // The trigger: a null contract and serial become one blank.
  sql("INSERT INTO PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROD, CODGRADE, SEQUENCIA) VALUES "
      "('01', '01', 'N1', 'C0000001', 'AP0001', '0000', 1)");
  EXPECT_EQ(linhas("SELECT '[' || CONTRATO || ']', '[' || NUMSERIE || ']' FROM PEDIDOI WHERE CODPEDIDO = 'N1'"),
            QStringList{"[ ]|[ ]"});

  // The services of a line, each followed by character 13; a line without
  // any gives an empty text.
  pedido("L1", "2024-03-10", "S");
  item("L1", 1, "ST0001", "S1", "1234567890", 1);
  item("L1", 2, "ST0002", "S1", "1234567890", 1);
  item("L1", 3, "AP0001", "S1", "1234567890", 1);
  item("L1", 4, "ST0001", "S2", "1234567890", 1, 1, "F1", "S");
  const auto servicos = [&](const char* contrato) {
    return valor(QStringLiteral("SELECT COUNT(*) || ':' || MAX(REPLACE(CAST(LISTARETORNO AS VARCHAR(200)), "
                                "ASCII_CHAR(13), '|')) FROM LISTASERVICOSCONTRATO('01', 'L1', '01', '%1', 'F1')")
                   .arg(QLatin1String(contrato)));
  };
  EXPECT_EQ(servicos("1234567890"), "1:Internet|Torpedos|");
  EXPECT_EQ(servicos("OUTRO"), "1:");

  // Status changes: the first two characters of the status, the batch
  // number zeroed only when asked, one log row per change, the order's note.
  sql("UPDATE PEDIDOI SET NUMLOTE = 7");
  sql("INSERT INTO MUDSTATUSTEMP (ID, DATA, HORA, CODEMPRESA, CODPEDIDO, TIPOPEDIDO, CONTRATO, CODCLIENTE, "
      "OBSERVACAO, STATUS, CODPROD, USUARIO, DATAALTERACAOSTATUS) VALUES (1, '2024-03-11', '10:00', '01', 'L1', "
      "'01', '1234567890', 'C0000001', 'ativado', 'ATIVO NA OPERADORA', 'ST0001', 'ANA', '2024-03-12')");
  sql("EXECUTE PROCEDURE PGRAVAMUDANCASTATUS(1, 'N')");
  EXPECT_EQ(linhas("SELECT DISTINCT STATUSCROPERADORA, NUMLOTE, DATASTATUSOPERADORA FROM PEDIDOI WHERE "
                   "CODPEDIDO = 'L1'"),
            QStringList{"AT|7|12/03/2024"});
  sql("EXECUTE PROCEDURE PGRAVAMUDANCASTATUS(1, 'S')");
  EXPECT_EQ(linhas("SELECT DISTINCT NUMLOTE FROM PEDIDOI WHERE CODPEDIDO = 'L1'"), QStringList{"0"});
  EXPECT_EQ(linhas("SELECT CONTRATO, STATUS, FONE FROM LOGCONTRATOS"),
            QStringList({"1234567890|ATIVO NA OPERADORA|<null>", "1234567890|ATIVO NA OPERADORA|<null>"}));
  EXPECT_EQ(valor("SELECT OBSERVACAO3 FROM PEDIDOC WHERE CODPEDIDO = 'L1'"), "ativado");

  // Returned items: operations in the list only, with a return order that
  // holds the same product, contract, serial and grid.
  pedido("V1", "2024-03-10", "S");
  item("V1", 1, "AP0001", "SA", "C1", 4);
  item("V1", 2, "AP0001", "SB", "C1", 1);
  item("V1", 3, "AP0001", "SC", "C1", 4);
  pedido("D1", "2024-03-11", "S", "V1");
  item("D1", 1, "AP0001", "SA", "C1", 4);
  item("D1", 2, "AP0001", "SB", "C1", 1);
  item("D1", 3, "AP0001", "SX", "C1", 4);
  sql("EXECUTE PROCEDURE PPREENCHEITENSDEVOLVIDOS('2024-03-01', '2024-03-31', '01,02', '_4_', 5)");
  EXPECT_EQ(linhas("SELECT IDGRUPOITENS, CODPEDIDO, NUMSERIE FROM ITENSDEVOLVIDOS"), QStringList{"5|V1|SA"});
}

// The goals of a month per plan category: the threshold of each category,
// the campaign's goal kinds, the returned items of the given group left out,
// the top four-month band paid at its limit.
TEST_F(PassosTelefonia10Pos, MetasMensais)
{
  contratoDeOito();
  tabelasDeContratos();
  tabelasDeMetas();
  passo();
  sql("DELETE FROM PEDIDOC;DELETE FROM PARAWEB;DELETE FROM CANVAS_CAB");
  sql("UPDATE OR INSERT INTO FILIAIS (CODEMPRESA) VALUES ('01') MATCHING (CODEMPRESA);"
      "UPDATE OR INSERT INTO CDOPERC (CODOPER, MAPAVENDA) VALUES ('V01', 'S') MATCHING (CODOPER);"
      "UPDATE OR INSERT INTO TIPOVENDA (CODTVENDA) VALUES ('2001') MATCHING (CODTVENDA);"
      "UPDATE OR INSERT INTO CLIENTE (CODCLIENTE) VALUES ('C0000001') MATCHING (CODCLIENTE);"
      "UPDATE OR INSERT INTO VENDEND (CODVENDEDOR) VALUES ('0001') MATCHING (CODVENDEDOR);"
      "UPDATE OR INSERT INTO PRODUTO (CODPROD, CODGRUPO, PRINCIPALFORNEC) VALUES ('PL0001', 'PLN', '') MATCHING (CODPROD);"
      "INSERT INTO PARAWEB (GRUPORECARGA, PRODUTOSCHIP, GRUPOPRODCEL) VALUES ('REC', 'CHIP01', 'CEL');"
      "INSERT INTO CANVAS_CAB VALUES ('V1', '2024-01-01', '01', 'A');"
      "INSERT INTO CANVAS_METAPRODUTO VALUES ('V1', '2024-01-01', '01', '2024-01-01', '2024-12-31', "
      "'2001', 10, 20, '2001', 10, 20, '2001', 10, 20);"
      "INSERT INTO CANVAS_ATIVACAOMIGRACAO VALUES ('V1', '2024-01-01', 2);"
      "INSERT INTO CANVAS_METAPERIODO VALUES (5, 'V1', '2024-01-01', 'P1', 2, 3);"
      "INSERT INTO CANVAS_QUADRIMESTRAL VALUES (9, 'V1', '2024-01-01', '01', 60, 120, 4);"
      "INSERT INTO METAS_MENSAIS VALUES ('2024-03-01', 1000, 'P1', 1000, 'P1', 1000, 'P1')");
  pedido("M1", "2024-03-15", "S");
  const auto calcula = [&](const char* procedure, const char* flags, int grupo) {
    sql("DELETE FROM METAS_GRAVADAS");
    sql(QStringLiteral("EXECUTE PROCEDURE %1('V1', '01', '2024-01-01', '2024-03-01', '2024-03-31', %2, 1, %3)")
          .arg(QLatin1String(procedure), QLatin1String(flags), QString::number(grupo)));
    return linhas("SELECT CATEGORIA, TIPO, IDFAIXA, QTDE, CAST(METAMES AS INTEGER), MES FROM METAS_GRAVADAS "
                  "ORDER BY TIPO");
  };
  struct Caso {
    const char* nome;
    double quantidade;
    const char* procedure;
    const char* flags;
    int grupo;
    QStringList gravadas;
  };
  const Caso casos[] = {
    // 2000 sold on a goal of 1000: above the top band (60 to 120), paid at 1200.
    {"quadrimestral", 2000, "PREGISTRABATIMENTOMETAMENSAL", "'N', 'N', 'S'", 7,
     {"POS|2|9|1200|1000|01/03/2024"}},
    {"nada pedido", 2000, "PREGISTRABATIMENTOMETAMENSAL", "'N', 'N', 'N'", 7, {}},
    // 25 activations: outside the CONTROLE band 10 to 20, past the WEB threshold.
    {"controle fora da faixa", 25, "PREGBATIMENTOMETAMESCONTROLE", "'S', 'S'", 7, {}},
    {"web", 25, "PREGISTRABATIMENTOMETAMENSALWEB", "'S', 'S'", 7,
     {"WEB|0|0|25|1000|01/03/2024", "WEB|1|5|25|1000|01/03/2024"}},
    {"controle na faixa", 15, "PREGBATIMENTOMETAMESCONTROLE", "'N', 'S'", 7, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    sql("DELETE FROM PEDIDOI");
    item("M1", 1, "PL0001", "S1", "K1", 1, c.quantidade);
    EXPECT_EQ(calcula(c.procedure, c.flags, c.grupo), c.gravadas);
  }
  // 15 in the CONTROLE band: 1.5% of the goal reaches no period band (2 to 3).
  sql("UPDATE CANVAS_METAPERIODO SET FAIXAINIMETA = 1");
  EXPECT_EQ(calcula("PREGBATIMENTOMETAMESCONTROLE", "'N', 'S'", 7), QStringList{"CONTROLE|1|5|15|1000|01/03/2024"});

  // A returned item of the given group is not counted; of another it is.
  sql("INSERT INTO ITENSDEVOLVIDOS VALUES (7, '01', 'M1', '01', 'C0000001', 'S1', 'PL0001', '0000', 'K1')");
  EXPECT_EQ(calcula("PREGBATIMENTOMETAMESCONTROLE", "'N', 'S'", 7), QStringList{});
  EXPECT_EQ(calcula("PREGBATIMENTOMETAMESCONTROLE", "'N', 'S'", 8), QStringList{"CONTROLE|1|5|15|1000|01/03/2024"});
  // A chip of a group listed among the chips counts once per recharge of its
  // contract and phone in the order (and once more as a plan, its own code
  // not being listed); a recharge of another phone adds nothing; the
  // CONTROLE goals take only the recharges of the chip's customer.
  sql("DELETE FROM ITENSDEVOLVIDOS;DELETE FROM CANVAS_METAPERIODO;UPDATE CANVAS_ATIVACAOMIGRACAO SET META = 0;"
      "UPDATE PARAWEB SET PRODUTOSCHIP = 'CHP';"
      "UPDATE OR INSERT INTO PRODUTO (CODPROD, CODGRUPO, PRINCIPALFORNEC) VALUES ('CH0001', 'CHP', '') MATCHING (CODPROD);"
      "UPDATE OR INSERT INTO PRODUTO (CODPROD, CODGRUPO, PRINCIPALFORNEC) VALUES ('RC0001', 'REC', '') MATCHING (CODPROD)");
  const auto recarga = [&](int seq, const char* fone, const char* cliente) {
    sql(QStringLiteral("INSERT INTO PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODPROD, CODGRADE, "
                       "SEQUENCIA, NUMSERIE, CONTRATO, OPERACAO, QUANTIDADE, FONE, CANCELADO, CODTVENDA) VALUES "
                       "('01', '01', 'M1', '%1', 'RC0001', '0000', %2, 'R%2', 'K1', 1, 1, '%3', 'N', '2001')")
          .arg(QLatin1String(cliente), QString::number(seq), QLatin1String(fone)));
  };
  struct CasoRecarga {
    const char* nome;
    QList<std::pair<const char*, const char*>> recargas; // phone, customer
    const char* web;      // the WEB goal's count
    const char* controle; // the CONTROLE goal's count
  };
  const CasoRecarga casosRecarga[] = {
    {"sem recarga", {}, "10", "10"},
    {"uma recarga", {{"F1", "C0000001"}}, "20", "20"},
    // 30: past the CONTROLE band (10 to 20).
    {"duas recargas", {{"F1", "C0000001"}, {"F1", "C0000001"}}, "30", "<nada>"},
    {"recarga de outro fone", {{"F2", "C0000001"}}, "10", "10"},
    {"recarga de outro cliente", {{"F1", "C0000002"}}, "20", "10"},
  };
  const auto contagem = [&](const char* procedure) {
    const QStringList r = calcula(procedure, "'S', 'N'", 7);
    return r.isEmpty() ? QStringLiteral("<nada>") : r.join(',').section('|', 3, 3);
  };
  for (const CasoRecarga& c : casosRecarga) {
    SCOPED_TRACE(c.nome);
    sql("DELETE FROM PEDIDOI");
    item("M1", 1, "CH0001", "S1", "K1", 1, 10);
    int seq = 2;
    for (const auto& [fone, cliente] : c.recargas) recarga(seq++, fone, cliente);
    EXPECT_EQ(contagem("PREGISTRABATIMENTOMETAMENSALWEB"), QString::fromLatin1(c.web));
    EXPECT_EQ(contagem("PREGBATIMENTOMETAMESCONTROLE"), QString::fromLatin1(c.controle));
  }

  // A store whose latest campaign is of another store type counts nothing.
  sql("DELETE FROM PEDIDOI");
  item("M1", 1, "PL0001", "S1", "K1", 1, 15);
  sql("INSERT INTO CANVAS_CAB VALUES ('V2', '2024-02-01', '01', 'B')");
  EXPECT_EQ(calcula("PREGBATIMENTOMETAMESCONTROLE", "'S', 'N'", 8), QStringList{});
}

// The item key's drop while the contract widens is reported under the
// step's own title (the key stays, in one piece with the widening).
TEST_F(PassosTelefonia10Pos, TituloDaChaveDosItens)
{
  const auto prepara = [&] {
    for (const QString& o : FObjetosTelefonia())
      if (existe(o)) sql((o == QLatin1String("PEDIDOI_BI_CONTRATO") ? "DROP TRIGGER " : "DROP PROCEDURE ") + o);
    contratoDeOito();
  };
  verificaTitulos(131, "Script altera campo CONTRATO Telefonia",
                  {{"ALTER TABLE PEDIDOI DROP CONSTRAINT", prepara, "Erro ao apagar PK_PEDIDOI"}});
  EXPECT_EQ(chave("PEDIDOI"), "PK_PEDIDOI:" + QString::fromLatin1(kOito));
  EXPECT_EQ(largura("PEDIDOI"), "8");
}
