// Stock by storage location: the product-location switch, the installation
// of the database objects and what those objects do to MOVESTOQUELOCAL and
// ESTOQUELOCAL when MVGERAL rows are inserted, changed and deleted.
#include "UBancoTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "params/UConfiguraEstoqueLocal.h"
#include "params/ULocalizacaoProdutosBO.h"
#include "params/ULocprod.h"
#include "params/ULocprodDAO.h"
#include <QDate>
#include <tuple>
#include <vector>

namespace {

// One row of a location's chain, in chain order.
struct TLinhaCadeia {
  // The two-digit movement type, without padding. It also gives the direction: up to "50" the
  // quantity enters the stock, above that it leaves.
  QString tipo;
  // Balance of the location just before this movement.
  double anterior;
  // Carries no sign of its own; an exit of 4 is stored as 4.
  double quantidade;
  // Kept as ISO text without a time, so an expected row can be written as a literal.
  QString data;
  // Compares all four fields, the numbers exactly. That works because the tests use small whole
  // quantities, which a double holds without rounding.
  bool operator==(const TLinhaCadeia& o) const = default;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay in the
// same namespace as the struct. Without it a failed comparison would print the rows as raw bytes.
void PrintTo(const TLinhaCadeia& l, std::ostream* os)
{
  *os << l.data.toStdString() << " " << l.tipo.toStdString() << " ant=" << l.anterior << " qtd=" << l.quantidade;
}

} // namespace

// Keeps stock per location in a test database and looks at what the installed triggers make of it.
// The movement tests write to MVGERAL; the triggers mirror each row in MOVESTOQUELOCAL, where it
// carries the balance before it, and keep the final balance in ESTOQUELOCAL. cadeia reads the
// first table in order and saldo the second, so a test can compare the whole chain and its end.
class EstoqueLocal : public TesteComBanco {
protected:
  // A branch "01" keeping stock per location from 2024-01-01 at its default
  // location "L1", with the objects installed and switched on.
  void prepararFilial(bool instalar = true)
  {
    executar("UPDATE PARATLM SET CONTESTOQUELOCAL = 1");
    // The start date separates two behaviours: movements from this day on become rows of the
    // chain, while earlier ones are gathered in a single start row.
    executar("INSERT INTO CONFIGESTOQUELOCAL (CODEMPRESA, DT_INICIOESTLOCAL) VALUES ('01', '2024-01-01')");
    // Marked as the default location, so it receives the movement types that have no
    // CONFIGMOVESTOQUELOCAL row of their own.
    executar("INSERT INTO LOCALIZACAOESTOQUEFILIAL (ID_LOCALIZACAO, CODEMPRESA, CODLOCALIZACAO, LOCALIZACAOPADRAO) VALUES (1, '01', 'L1', 1)");
    if (instalar) PConfiguraEstoqueLocal(conexao());
  }

  // Inserts one MVGERAL row and thereby fires the triggers; the effect can be read as soon as it
  // returns. Branch, grade and agent are fixed, and cadeia and saldo filter on the same branch and
  // grade.
  void movimento(const QString& documento, const QString& data, const QString& tipo, double quantidade,
                 const QString& produto = QStringLiteral("P1"), int sequencia = 0)
  {
    // The counter runs on across the tests of one process, so its numbers depend on what ran
    // before and should not be expected literally. A sequencia of 0 means "take the next number".
    static int proxima = 1;
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("INSERT INTO MVGERAL (CODEMPRESA, CODPROD, CODGRADE, DT_MOVIMENTO, TIPOAGENTE, CODIGOAGENTE, "
                            "TIPOMOV, DOCUMENTO, SEQUENCIA, QUANTIDADE, ID_ITEM) VALUES ('01', :P, 'G1', :D, 'F', 'AG1', "
                            ":T, :DOC, :S, :Q, 0)"));
    q.ParamByName("P").setAsString(produto);
    q.ParamByName("D").setAsString(data);
    q.ParamByName("T").setAsString(tipo);
    q.ParamByName("DOC").setAsString(documento);
    q.ParamByName("S").setAsInteger(sequencia ? sequencia : proxima++);
    q.ParamByName("Q").setAsFloat(quantidade);
    q.ExecSQL();
  }

  std::vector<TLinhaCadeia> cadeia(const QString& local = QStringLiteral("L1"), const QString& produto = QStringLiteral("P1"))
  {
    TConsulta q(conexao());
    // Date and then sequence is the order in which balances follow each other. The sequence is
    // that of MOVESTOQUELOCAL, which can differ from the number given to the MVGERAL row.
    q.setSQL(QStringLiteral("SELECT TIPOMOV, ESTOQUEANTERIOR, QUANTIDADE, DT_MOVIMENTO FROM MOVESTOQUELOCAL "
                            "WHERE CODEMPRESA = '01' AND CODLOCALIZACAO = :L AND CODPROD = :P AND CODGRADE = 'G1' "
                            "ORDER BY DT_MOVIMENTO, SEQUENCIA"));
    q.ParamByName("L").setAsString(local);
    q.ParamByName("P").setAsString(produto);
    q.Open();
    std::vector<TLinhaCadeia> r;
    // The type is trimmed because a fixed-width column comes back padded, and "01" would then not
    // equal the expected text.
    for (; !q.Eof(); q.Next())
      r.push_back({q.Fields(0).AsString().trimmed(), q.Fields(1).AsFloat(), q.Fields(2).AsFloat(),
                   q.Fields(3).AsDateTime().date().toString(Qt::ISODate)});
    return r;
  }

  // The balance table calls the product CODPRODUTO, not CODPROD as the movement tables do. The
  // arguments are joined into the SQL as they are, so they must not contain quotes.
  QVariant saldo(const QString& local = QStringLiteral("L1"), const QString& produto = QStringLiteral("P1"))
  {
    return valor("SELECT ESTOQUE FROM ESTOQUELOCAL WHERE CODEMPRESA = '01' AND CODLOCALIZACAO = '" + local +
                 "' AND CODPRODUTO = '" + produto + "' AND CODGRADE = 'G1'");
  }

  // Every movement starts from the balance after the one before it, and the
  // location's balance is the one after the last.
  void verificarCadeia(const QString& local = QStringLiteral("L1"), const QString& produto = QStringLiteral("P1"))
  {
    // A chain starts from an empty location. With an entry of 10 and exits of 1 and 4 the expected
    // previous balances are 0, 10 and 9, and the final balance is 5.
    double corrente = 0;
    for (const TLinhaCadeia& l : cadeia(local, produto)) {
      EXPECT_DOUBLE_EQ(corrente, l.anterior) << l.data.toStdString() << " " << l.tipo.toStdString();
      // Types are compared as text, which agrees with their numeric order because they have two
      // digits. The sum continues from the stored balance and not from the expected one, so a
      // single break is reported once and not again for each later row.
      corrente = l.anterior + (l.tipo <= QLatin1String("50") ? l.quantidade : -l.quantidade);
    }
    // An empty chain may have no balance row at all, so there is nothing to compare.
    if (!cadeia(local, produto).empty()) EXPECT_DOUBLE_EQ(corrente, saldo(local, produto).toDouble());
  }

  // Counts five procedures and three triggers, so a full installation gives 8. RDB$DATABASE holds
  // one row, which makes it fit for a query of a single value.
  int contarObjetos()
  {
    return valor("SELECT (SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME IN ('PRETORNAESTOQUELOCALANTERIOR', "
                 "'PREPROCESSAMOVESTOQUELOCAL', 'PMOVIMENTAINVENTESTOQUELOCAL', 'PINICIAALTERAESTOQUELOCAL', "
                 "'PMOVIMENTAESTOQUELOCAL')) + (SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME IN "
                 "('MVGERAL_BI_MOVESTOQUELOCAL', 'MVGERAL_BU_MOVESTOQUELOCAL', 'MVGERAL_BD_MOVESTOQUELOCAL')) FROM RDB$DATABASE")
      .toInt();
  }
};

// ---------------------------------------------------------------- product locations

TEST_F(EstoqueLocal, HabilitarLocalizacoesRegistroVazioEPreenchido)
{
  // The result says whether there were rows to set, not whether a value changed: false here, but
  // true below for rows that are already disabled.
  EXPECT_FALSE(TLocalizacaoProdutosBO::get()->habilitarLocalizacoes(false)) << "an empty register";

  // One row relies on the default and the other starts disabled, so the calls below meet both
  // states.
  executar("INSERT INTO LOCPROD (CODLOCAL, DESCRICAO) VALUES ('A1', 'Prateleira A')");
  executar("INSERT INTO LOCPROD (CODLOCAL, DESCRICAO, ATIVO) VALUES ('B1', 'Prateleira B', 0)");
  EXPECT_EQ(1, valor("SELECT ATIVO FROM LOCPROD WHERE CODLOCAL = 'A1'").toInt()) << "database default";

  EXPECT_TRUE(TLocalizacaoProdutosBO::get()->habilitarLocalizacoes(false));
  EXPECT_EQ(0, valor("SELECT COUNT(*) FROM LOCPROD WHERE ATIVO <> 0").toInt());
  EXPECT_TRUE(TLocalizacaoProdutosBO::get()->habilitarLocalizacoes(false)) << "every row already disabled";
  EXPECT_TRUE(TLocalizacaoProdutosBO::get()->habilitarLocalizacoes(true));
  EXPECT_EQ(2, valor("SELECT COUNT(*) FROM LOCPROD WHERE ATIVO = 1").toInt());

  // The generic reads of the base work on the same DAO.
  TLocprodDAO dao(conexao());
  // The value is bound to :C by its name without the colon. B1 was inserted with ATIVO 0, so the 1
  // read here comes from the last call of the service.
  auto l = dao.buscarComo<TLocprod>(QStringLiteral("CODLOCAL = :C"), {{QStringLiteral("C"), QStringLiteral("B1")}});
  ASSERT_TRUE(l);
  EXPECT_EQ("Prateleira B", l->GetDescricao());
  EXPECT_EQ(1, l->GetAtivo());
}

// The service puts its own sentence before the cause. The cause is checked by length alone,
// because its wording belongs to the database.
TEST_F(EstoqueLocal, HabilitarLocalizacoesFalhaComACausa)
{
  executar("DROP TABLE LOCPROD");
  const QString m = mensagemDe([] { TLocalizacaoProdutosBO::get()->habilitarLocalizacoes(true); });
  EXPECT_TRUE(m.startsWith(QStringLiteral("Houve um problema ao habilitar localizações.\r"))) << m.toStdString();
  EXPECT_GT(m.size(), QStringLiteral("Houve um problema ao habilitar localizações.\r").size()) << "the cause follows";
}

// ---------------------------------------------------------------- installation

TEST_F(EstoqueLocal, InstalarDuasVezesSoAvancaOGenerator)
{
  // The call without arguments works on a connection of the program, which must first be pointed
  // at the database of this test.
  TConexoesPrograma::get()->configurar({caminhoBanco(), QStringLiteral("SYSDBA"), QStringLiteral("masterkey")});
  PConfiguraEstoqueLocal(); // on CnOrvalis
  // Closes the program's connections, so that they do not hold the objects when the second
  // installation replaces them through the test connection.
  TConexoesPrograma::get()->desconectarTodas();
  EXPECT_EQ(8, contarObjetos());
  // GEN_ID with a step of 0 reads the generator without advancing it.
  EXPECT_EQ(0, valor("SELECT GEN_ID(G_SEQUENCIA_MOVESTOQUELOCAL, 0) FROM RDB$DATABASE").toInt()) << "empty table";

  // This row is written straight to the chain with sequence 40. The second installation must lift
  // the generator from 0 to 40, so that the next number is 41 and does not collide with it.
  executar("INSERT INTO MOVESTOQUELOCAL (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODPROD, CODGRADE, DT_MOVIMENTO, "
           "TIPOMOV, CODLOCALIZACAO, ESTOQUEANTERIOR, QUANTIDADE, SEQUENCIA, ID_ITEM) VALUES ('01', 'F', 'X', 'D', 'P1', "
           "'G1', '2024-02-01', '01', 'L1', 0, 1, 40, 0)");
  // The stored source is kept to show that installing again leaves the same procedure text.
  const QString antes = valor("SELECT RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = "
                              "'PMOVIMENTAESTOQUELOCAL'").toString();
  PConfiguraEstoqueLocal(conexao());
  EXPECT_EQ(40, valor("SELECT GEN_ID(G_SEQUENCIA_MOVESTOQUELOCAL, 0) FROM RDB$DATABASE").toInt())
    << "an existing generator is raised by the largest sequence";
  EXPECT_EQ(8, contarObjetos());
  EXPECT_EQ(antes, valor("SELECT RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = "
                         "'PMOVIMENTAESTOQUELOCAL'").toString());
  EXPECT_EQ(1, valor("SELECT COUNT(*) FROM MOVESTOQUELOCAL").toInt());
}

namespace {
// Stands in for the source of the object texts. It gives one procedure a body with a syntax error
// and an empty text for the others, which are then created from their normal text.
QString cfgelTesteTextoComFalha(const QString& nome)
{
  if (nome == QLatin1String("PINICIAALTERAESTOQUELOCAL"))
    return QStringLiteral("CREATE OR ALTER PROCEDURE PINICIAALTERAESTOQUELOCAL AS BEGIN SELECT FROM; END");
  return {};
}
} // namespace

// An installation that fails halfway reports the step, rolls that step back and stops; what was
// finished before it stays.
TEST_F(EstoqueLocal, ProcedureQueFalhaParaAsEtapasSeguintes)
{
  const QString m = mensagemDe([this] { PConfiguraEstoqueLocal(conexao(), &cfgelTesteTextoComFalha); });
  const QString prefixo = QStringLiteral(" Falha na atualização da procedure PIniciaAlteraEstoqueLocal: ");
  EXPECT_TRUE(m.startsWith(prefixo)) << m.toStdString();
  EXPECT_GT(m.size(), prefixo.size());
  EXPECT_FALSE(conexao()->emTransacao()) << "the failed step was rolled back";
  // The fourth of the five procedures fails, so three are left.
  EXPECT_EQ(3, valor("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME IN ('PRETORNAESTOQUELOCALANTERIOR', "
                     "'PREPROCESSAMOVESTOQUELOCAL', 'PMOVIMENTAINVENTESTOQUELOCAL', 'PINICIAALTERAESTOQUELOCAL', "
                     "'PMOVIMENTAESTOQUELOCAL')").toInt())
    << "the earlier procedures stay, the failing one and the later ones are not there";
  // None of the location stock's triggers (the stock reprocessing's own
  // MVGERAL_AU0 and MVGERAL_AD0, the movement-date lock MVGERAL_BU0 and the
  // offline integration's _INC, _ALT and _EXC are not among them).
  EXPECT_EQ(0, valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = 'MVGERAL' AND "
                     "RDB$TRIGGER_NAME NOT IN ('MVGERAL_AU0', 'MVGERAL_AD0', 'MVGERAL_BU0', 'MVGERAL_INC', "
                     "'MVGERAL_ALT', 'MVGERAL_EXC')").toInt());
}

// The installer goes by the names in the list, so each text must create exactly the object it is
// listed under.
TEST_F(EstoqueLocal, TextosDosObjetosCriamOsNomesDaLista)
{
  for (const TObjetoEstoqueLocal& o : FObjetosEstoqueLocal()) {
    const QString t = FTextoObjetoEstoqueLocal(o.nome);
    // The blank after the name is part of the check; without it a longer name with the same
    // beginning would pass.
    EXPECT_TRUE(t.startsWith("CREATE OR ALTER " + QString(o.trigger ? "TRIGGER " : "PROCEDURE ") + o.nome + " "))
      << o.nome.toStdString();
  }
  // mensagemDe gives "(nenhum erro)" when nothing is raised, so a different text means that the
  // unknown name was refused.
  EXPECT_NE(QStringLiteral("(nenhum erro)"), mensagemDe([] { FTextoObjetoEstoqueLocal(QStringLiteral("NADA")); }));
}

// ---------------------------------------------------------------- movements

TEST_F(EstoqueLocal, InsercoesEncadeiamOSaldoDoLocal)
{
  prepararFilial();
  // A second location that is not the default; it gets movements solely through the binding in the
  // next line.
  executar("INSERT INTO LOCALIZACAOESTOQUEFILIAL (ID_LOCALIZACAO, CODEMPRESA, CODLOCALIZACAO, LOCALIZACAOPADRAO) VALUES (2, '01', 'L2', 0)");
  executar("INSERT INTO CONFIGMOVESTOQUELOCAL (CODEMPRESA, CODTIPOMOV, CODLOCALIZACAO) VALUES ('01', '11', 'L2')");
  movimento("NF1", "2024-02-01", "01", 10);
  movimento("V1", "2024-02-02", "51", 4);
  movimento("T1", "2024-02-03", "11", 5); // bound to L2
  movimento("V4", "2024-06-10", "51", 2);  // months after the one before it
  // At L1 the balance runs 0, 10, 6 and ends at 4. The entry of 5 from 3 February is absent there
  // because its type is bound to L2, whose own chain starts from 0.
  EXPECT_EQ((std::vector<TLinhaCadeia>{{"01", 0, 10, "2024-02-01"}, {"51", 10, 4, "2024-02-02"}, {"51", 6, 2, "2024-06-10"}}),
            cadeia());
  EXPECT_DOUBLE_EQ(4, saldo().toDouble());
  EXPECT_EQ((std::vector<TLinhaCadeia>{{"11", 0, 5, "2024-02-03"}}), cadeia("L2"));
  EXPECT_DOUBLE_EQ(5, saldo("L2").toDouble());
}

// A movement entered late must take its place by date, and the balances of all movements after
// that place must be worked out again.
TEST_F(EstoqueLocal, InsercaoRetroativaReencadeiaOsPosteriores)
{
  prepararFilial();
  movimento("NF1", "2024-02-01", "01", 10);
  movimento("V1", "2024-02-05", "51", 4);
  movimento("V2", "2024-02-05", "51", 1);
  movimento("V3", "2024-02-09", "51", 2);
  movimento("NF2", "2024-02-03", "01", 7); // back-dated
  // NF2 was inserted last but stands second by date. The balances before the later rows become 17,
  // 13 and 12, and the end is 12 - 2 = 10.
  EXPECT_EQ((std::vector<TLinhaCadeia>{{"01", 0, 10, "2024-02-01"},
                                       {"01", 10, 7, "2024-02-03"},
                                       {"51", 17, 4, "2024-02-05"},
                                       {"51", 13, 1, "2024-02-05"},
                                       {"51", 12, 2, "2024-02-09"}}),
            cadeia());
  EXPECT_DOUBLE_EQ(10, saldo().toDouble());

  // A removal on a date whose neighbours carry lower sequences than an
  // earlier date's back-dated movement still re-chains that date.
  executar("DELETE FROM MVGERAL WHERE DOCUMENTO = 'V1'");
  // Without the exit of 4, V2 starts from 17 and V3 from 16, which leaves 14. V2 shares the date
  // of the removed row, so re-chaining has to include the rest of that same day.
  EXPECT_EQ((std::vector<TLinhaCadeia>{{"01", 0, 10, "2024-02-01"},
                                       {"01", 10, 7, "2024-02-03"},
                                       {"51", 17, 1, "2024-02-05"},
                                       {"51", 16, 2, "2024-02-09"}}),
            cadeia());
  EXPECT_DOUBLE_EQ(14, saldo().toDouble());
}

// A count replaces the quantity of its movement by the difference from the balance at that date,
// and the movements after it follow from the counted stock.
TEST_F(EstoqueLocal, InventarioGeraOAjusteDaDiferenca)
{
  // The balance before the count is 10. Counting 7 gives an exit "52" of 3, counting 12 an entry
  // "02" of 2, and counting 10 still leaves a row, an exit of 0.
  const struct {
    double contado;
    const char* tipo;
    double ajuste;
    double saldoFinal;
  } casos[] = {
    {7, "52", 3, 7},
    {12, "02", 2, 12},
    {10, "52", 0, 10},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.contado);
    // MVGERAL is emptied first, because from the second case on its triggers write to the location
    // tables while rows are deleted. The tables they feed are cleared after that.
    executar("DELETE FROM MVGERAL");
    executar("DELETE FROM MOVESTOQUELOCAL");
    executar("DELETE FROM ESTOQUELOCAL");
    executar("DELETE FROM INVENTARIOESTOQUELOCAL");
    // The branch is prepared in the first case alone; the configuration rows survive the clearing
    // and would otherwise be inserted twice.
    if (valor("SELECT COUNT(*) FROM CONFIGESTOQUELOCAL").toInt() == 0) prepararFilial();
    movimento("NF1", "2024-02-01", "01", 10);
    movimento("V9", "2024-02-20", "51", 1); // after the count: re-chained
    executar("INSERT INTO INVENTARIOESTOQUELOCAL (CODEMPRESA, DOCUMENTO, CODPROD, CODGRADE, DT_INVENTARIO, CODLOCALIZACAO, "
             "QUANTIDADE, PROCESSADO) VALUES ('01', 'INV1', 'P1', 'G1', '2024-02-10', 'L1', " +
             QString::number(c.contado) + ", 0)");
    // The count row must exist before this insert, since the trigger looks it up by then. The 99
    // and the type "02" given here are not what is stored: the count decides both.
    movimento("INV1", "2024-02-10", "02", 99);
    EXPECT_EQ((std::vector<TLinhaCadeia>{{"01", 0, 10, "2024-02-01"},
                                         {c.tipo, 10, c.ajuste, "2024-02-10"},
                                         {"51", c.saldoFinal, 1, "2024-02-20"}}),
              cadeia());
    // The sale of 1 on 20 February comes after the count, so counting 7 ends at 6.
    EXPECT_DOUBLE_EQ(c.saldoFinal - 1, saldo().toDouble());
    EXPECT_EQ(1, valor("SELECT PROCESSADO FROM INVENTARIOESTOQUELOCAL").toInt());
  }
}

// Movements dated before the start are not chained one by one. They are summed in one row of type
// "04", which opens the chain with the stock of COMPPROD.
TEST_F(EstoqueLocal, MovimentoAntesDoInicioCriaOSaldoInicialDoCompprod)
{
  prepararFilial();
  executar("INSERT INTO COMPPROD (CODPROD, CODGRADE, CODEMPRESA, ESTOQUE) VALUES ('P1', 'G1', '01', 20)");
  movimento("NF1", "2024-02-01", "01", 10);

  // Deleting a movement before the start when there is no start row changes nothing.
  movimento("V0", "2023-12-20", "51", 3);
  executar("UPDATE PARATLM SET CONTESTOQUELOCAL = 0");
  // V0 had already produced a start row. Taking that row away leaves V0 in MVGERAL without one,
  // which is the state this step needs; the control is off meanwhile and on again before V0 is
  // deleted.
  executar("DELETE FROM MOVESTOQUELOCAL WHERE TIPOMOV = '04'");
  executar("UPDATE PARATLM SET CONTESTOQUELOCAL = 1");
  executar("DELETE FROM MVGERAL WHERE DOCUMENTO = 'V0'");
  EXPECT_EQ(1u, cadeia().size());
  // The deletion reprocessed the product's ledger: its current stock is the
  // ledger's, the entry of 10.
  EXPECT_DOUBLE_EQ(10, valor("SELECT ESTOQUE FROM COMPPROD WHERE CODPROD = 'P1' AND CODEMPRESA = '01'").toDouble());

  // The start row is created from the current COMPPROD stock of 10 plus this entry of 5, giving
  // 15, and NF1 then starts from 15.
  movimento("NF0", "2023-12-15", "01", 5);
  auto c = cadeia();
  ASSERT_EQ(2u, c.size());
  EXPECT_EQ((TLinhaCadeia{"04", 0, 15, "2023-12-15"}), c[0]) << "COMPPROD stock plus the entry";
  EXPECT_EQ((TLinhaCadeia{"01", 15, 10, "2024-02-01"}), c[1]) << "the later movement re-chained";
  // The document of the start row is its date written as day, month and year without separators.
  EXPECT_EQ("15122023", valor("SELECT DOCUMENTO FROM MOVESTOQUELOCAL WHERE TIPOMOV = '04'").toString().trimmed());
  EXPECT_EQ("A", valor("SELECT TIPOAGENTE FROM MOVESTOQUELOCAL WHERE TIPOMOV = '04'").toString());
  EXPECT_EQ("0000000000", valor("SELECT CODIGOAGENTE FROM MOVESTOQUELOCAL WHERE TIPOMOV = '04'").toString());

  movimento("V1", "2023-12-18", "51", 4); // folds into the start row
  // The exit of 4 lowers the start row from 15 to 11 and adds no row; the date stays that of the
  // first early movement. The balance follows as 11 + 10 = 21.
  EXPECT_EQ((std::vector<TLinhaCadeia>{{"04", 0, 11, "2023-12-15"}, {"01", 11, 10, "2024-02-01"}}), cadeia());
  EXPECT_DOUBLE_EQ(21, saldo().toDouble());
  // Deleting an early movement takes its share out of the start row again: 11 + 4 = 15.
  executar("DELETE FROM MVGERAL WHERE DOCUMENTO = 'V1'");
  EXPECT_EQ((std::vector<TLinhaCadeia>{{"04", 0, 15, "2023-12-15"}, {"01", 15, 10, "2024-02-01"}}), cadeia());
}

// The triggers are installed in every case, so it is they that must do nothing when the
// configuration is incomplete. NULL in the switch counts as off.
TEST_F(EstoqueLocal, NadaSemOControleOuSemDataDeInicio)
{
  const struct {
    const char* nome;
    const char* ajuste;
  } casos[] = {
    {"controle desligado", "UPDATE PARATLM SET CONTESTOQUELOCAL = 0"},
    {"controle nulo", "UPDATE PARATLM SET CONTESTOQUELOCAL = NULL"},
    {"sem data de início", "DELETE FROM CONFIGESTOQUELOCAL"},
    {"data de início vazia", "UPDATE CONFIGESTOQUELOCAL SET DT_INICIOESTLOCAL = NULL"},
  };
  prepararFilial();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // The case before may have removed or emptied the configuration, so each one restores it in
    // full and then spoils a single point.
    executar("DELETE FROM CONFIGESTOQUELOCAL");
    executar("INSERT INTO CONFIGESTOQUELOCAL (CODEMPRESA, DT_INICIOESTLOCAL) VALUES ('01', '2024-01-01')");
    executar("UPDATE PARATLM SET CONTESTOQUELOCAL = 1");
    executar(c.ajuste);
    // Insert, update and delete each fire a trigger of their own, so all three run before the
    // tables are checked for emptiness.
    movimento("NF1", "2024-02-01", "01", 10);
    executar("UPDATE MVGERAL SET QUANTIDADE = 12");
    executar("DELETE FROM MVGERAL");
    EXPECT_EQ(0, valor("SELECT COUNT(*) FROM MOVESTOQUELOCAL").toInt());
    EXPECT_EQ(0, valor("SELECT COUNT(*) FROM ESTOQUELOCAL").toInt());
  }
}

TEST_F(EstoqueLocal, AlteracaoDeQuantidadeEExclusaoReencadeiam)
{
  prepararFilial();
  movimento("NF1", "2024-02-01", "01", 10);
  movimento("V1", "2024-02-02", "51", 4);
  movimento("V2", "2024-02-03", "51", 1);
  // Lowering the first entry from 10 to 6 changes no later quantity, but the balances before them
  // become 6 and 2 and the final one 1.
  executar("UPDATE MVGERAL SET QUANTIDADE = 6 WHERE DOCUMENTO = 'NF1'");
  EXPECT_EQ((std::vector<TLinhaCadeia>{{"01", 0, 6, "2024-02-01"}, {"51", 6, 4, "2024-02-02"}, {"51", 2, 1, "2024-02-03"}}),
            cadeia());
  EXPECT_DOUBLE_EQ(1, saldo().toDouble());

  // A row rewritten by the stock reprocessing (old shift '%') is left alone.
  // The reprocessing's own trigger puts the shift back at once; here the row
  // is held marked, as in the middle of a reprocessing.
  executar("ALTER TRIGGER MVGERAL_AU0 INACTIVE");
  executar("UPDATE MVGERAL SET TURNO = '%' WHERE DOCUMENTO = 'V1'");
  // The row carries '%' since the statement before, so this is the update whose old shift is
  // marked. The 3 must not reach the chain, where V1 keeps its 4.
  executar("UPDATE MVGERAL SET QUANTIDADE = 3 WHERE DOCUMENTO = 'V1'");
  EXPECT_DOUBLE_EQ(4, cadeia()[1].quantidade);
  executar("ALTER TRIGGER MVGERAL_AU0 ACTIVE");

  executar("DELETE FROM MVGERAL WHERE DOCUMENTO = 'V1'");
  // The mark holds back updates and not the deletion: V1 still leaves the chain, V2 starts from 6
  // and the balance ends at 5.
  EXPECT_EQ((std::vector<TLinhaCadeia>{{"01", 0, 6, "2024-02-01"}, {"51", 6, 1, "2024-02-03"}}), cadeia());
  EXPECT_DOUBLE_EQ(5, saldo().toDouble());
}

// Changing the date, the type or the product moves a row within its chain or into another one, so
// both the place it leaves and the place it enters must be worked out again.
TEST_F(EstoqueLocal, AlteracaoQueMudaAChaveSaiDeUmaCadeiaEEntraNaOutra)
{
  prepararFilial();
  movimento("NF1", "2024-02-01", "01", 10);
  movimento("V1", "2024-02-02", "51", 4);
  movimento("V2", "2024-02-05", "51", 1);
  // Gives P2 a chain of its own beforehand, so that the product change below has something to
  // join.
  movimento("NF9", "2024-02-01", "01", 3, QStringLiteral("P2"));

  // Date moved past a later movement: both places re-chained.
  executar("UPDATE MVGERAL SET DT_MOVIMENTO = '2024-02-07' WHERE DOCUMENTO = 'V1'");
  // V1 passes V2: V2 now starts from 10 and V1 from 9, and the balance ends at 5.
  EXPECT_EQ((std::vector<TLinhaCadeia>{{"01", 0, 10, "2024-02-01"}, {"51", 10, 1, "2024-02-05"}, {"51", 9, 4, "2024-02-07"}}),
            cadeia());
  verificarCadeia();

  // Type turned from exit to entry: the balance moves the other way.
  executar("UPDATE MVGERAL SET TIPOMOV = '05' WHERE DOCUMENTO = 'V2'");
  // Turning an exit of 1 into an entry shifts what follows by 2: V1 starts from 11 instead of 9
  // and the balance goes from 5 to 7.
  EXPECT_EQ((std::vector<TLinhaCadeia>{{"01", 0, 10, "2024-02-01"}, {"05", 10, 1, "2024-02-05"}, {"51", 11, 4, "2024-02-07"}}),
            cadeia());
  EXPECT_DOUBLE_EQ(7, saldo().toDouble());
  verificarCadeia();

  // Product changed: the old product's chain loses it, the new one gets it.
  executar("UPDATE MVGERAL SET CODPROD = 'P2' WHERE DOCUMENTO = 'NF1'");
  // Without the entry of 10 the chain of P1 is 0 + 1 - 4 = -3. A negative balance is kept as it
  // is, not cut at zero.
  EXPECT_DOUBLE_EQ(-3, saldo().toDouble());
  verificarCadeia();
  // NF1 stands after NF9 on the same day although it was inserted into MVGERAL first, so a row
  // that enters a chain takes a new sequence there.
  EXPECT_EQ((std::vector<TLinhaCadeia>{{"01", 0, 3, "2024-02-01"}, {"01", 3, 10, "2024-02-01"}}),
            cadeia(QStringLiteral("L1"), QStringLiteral("P2")));
  EXPECT_DOUBLE_EQ(13, saldo(QStringLiteral("L1"), QStringLiteral("P2")).toDouble());

  // Every movement still mirrored once.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MVGERAL").toInt(), valor("SELECT COUNT(*) FROM MOVESTOQUELOCAL").toInt());
}
