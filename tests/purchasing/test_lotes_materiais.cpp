// The lot data module: lookups, deletions, the temporary movements, the
// register rebuilt from an entry's movements, the write-offs and the
// triggers that keep QTDEBAIXADA, the withdrawal by earliest expiry, an item
// saved whole or not at all, two workstations drawing one material, and the
// product family.
#include "UTesteMateriais.h"
#include "UFalhaEmCadaComando.h"
#include "UInvariantesMateriais.h"
#include "ULinhasLegiveis.h"
#include "UOutraEstacao.h"
#include "URoteiroMensagens.h"
#include "core/base/UExcecao.h"
#include "purchasing/lotes/UFDmLotes.h"
#include "purchasing/materiais/UMovimentoMaterial.h"
#include "core/bd/UProcedimentoBanco.h"
#include <atomic>
#include <memory>
#include <thread>

namespace {

// Runs the lot module against a real database and checks stored rows as readable text. Two
// connections are at work: the module uses db(), while conexao() reads the results and plays the
// second workstation. After every test TearDown looks for broken rules between the material
// tables, so a test that forces an inconsistent state has to clean it up itself.
class LotesMateriais : public TesteMateriais {
protected:
  void SetUp() override
  {
    TesteMateriais::SetUp();
    // Installed before any module call, so warnings are recorded; tests read them with caixas()
    // and ultimoTexto().
    m_roteiro = TRoteiroMensagens::instalar();
    // Lot control has two switches, this one for the system and CONTROLELOTE on the material.
    // Materials 000001 and 000002 have both on, while 000003 has its own off, and so the automatic
    // withdrawal passes it by.
    executar("UPDATE PARAFAT SET CONTROLELOTE = 'S', AVISANAOEXISTELOTE = 0");
    executar("INSERT INTO MATERIAIS (CODMAT, DESCRICAO, CONTROLELOTE) VALUES ('000001', 'PARAFUSO', 'S')");
    executar("INSERT INTO MATERIAIS (CODMAT, DESCRICAO, CONTROLELOTE) VALUES ('000002', 'PORCA', 'S')");
    executar("INSERT INTO MATERIAIS (CODMAT, DESCRICAO, CONTROLELOTE) VALUES ('000003', 'ARRUELA', 'N')");
  }
  void TearDown() override
  {
    // A test that stops halfway may leave a transaction open. It is rolled back first, so the
    // check that follows is not held up by its locks or mixed with its half-done work.
    if (db()->emTransacao()) db()->cancelar();
    for (const teste::TViolacao& v : teste::violacoesMateriais(conexao())) ADD_FAILURE() << v.texto().toStdString();
    // The module works on the base's connection, so it is released before the base is taken down.
    m_dm.reset();
    TesteMateriais::TearDown();
  }
  TFDmLotes& dm()
  {
    // Created on first use and kept for the whole test, so the temporary table and the last lookup
    // carry over between calls. A test that turns lot control off builds another module.
    if (!m_dm) m_dm = std::make_unique<TFDmLotes>(db());
    return *m_dm;
  }
  // A lot that came in with an entry document: its movement and its register row.
  void entrada(const QString& emp, const QString& doc, const QString& lote, double qtde, const QString& validade,
               const QString& mat = QStringLiteral("000001"))
  {
    // %2 appears twice, so the document is also stored as the document of origin. The first arg()
    // fills %1 to %4 and the next two the quantity and the expiry, written as day.month.year.
    executar(QStringLiteral("INSERT INTO MVLOTESMAT (CODEMPRESA, TIPOMOV, DOCUMENTO, CODMAT, CODLOTE, QUANTIDADE,"
                            " DT_VALIDADE, CODFORNEC, DOCTOORIG) VALUES ('%1', '01', '%2', '%3', '%4', %5, '%6', '000007', '%2')")
               .arg(emp, doc, mat, lote)
               .arg(qtde)
               .arg(validade));
    // The register row repeats the quantity and expiry of the movement, which keeps the two tables
    // in agreement. QTDEBAIXADA is not given and reads 0.00 afterwards.
    executar(QStringLiteral("INSERT INTO LOTESMAT (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODMAT, CODLOTE, QUANTIDADE,"
                            " DT_VALIDADE, DT_ENTRADA, PRECO) VALUES ('%1', '01', '000007', '%2', '%3', '%4', %5, '%6',"
                            " '01.01.2024', 2)")
               .arg(emp, doc, mat, lote)
               .arg(qtde)
               .arg(validade));
  }
  void baixa(const QString& emp, const QString& doc, const QString& lote, double qtde,
             const QString& mat = QStringLiteral("000001"))
  {
    // Inserts the write-off alone; it is the trigger that raises QTDEBAIXADA in the register.
    executar(QStringLiteral("INSERT INTO LOTEMOVBAIXAMAT (CODEMPRESA, TIPOMOV, DOCUMENTO, CODMAT, CODLOTE, QUANTIDADE)"
                            " VALUES ('%1', '60', '%2', '%3', '%4', %5)")
               .arg(emp, doc, mat, lote)
               .arg(qtde));
  }
  QStringList registro()
  {
    // One text per register row, for example "01|D1|L1|5.00|0.00": five came in and none has been
    // withdrawn.
    return teste::linhasLegiveis(conexao(), "SELECT CODEMPRESA, DOCUMENTO, CODLOTE, QUANTIDADE, QTDEBAIXADA FROM LOTESMAT"
                                            " ORDER BY CODEMPRESA, DOCUMENTO, CODLOTE");
  }
  QStringList movimentos(const QString& tipo)
  {
    // Sorted by document and lot but not by branch, so rows of two branches with the same document
    // and lot have no fixed order between them.
    return teste::linhasLegiveis(conexao(), "SELECT CODEMPRESA, DOCUMENTO, CODMAT, CODLOTE, QUANTIDADE, CODFORNEC, DOCTOORIG"
                                            " FROM MVLOTESMAT WHERE TIPOMOV = '" + tipo + "' ORDER BY DOCUMENTO, CODLOTE");
  }
  void limpaTudo()
  {
    // The write-offs go first: their delete trigger gives the quantity back to register rows,
    // which must still be there.
    executar("DELETE FROM LOTEMOVBAIXAMAT");
    executar("DELETE FROM MVLOTESMAT");
    executar("DELETE FROM LOTESMAT");
  }
  // A temporary movement as the lot window writes it.
  void tmp(const QString& mat, const QString& lote, double qtde, const QString& doc = QStringLiteral("NF1"))
  {
    // Opened on the first call only, so that several calls add rows to the same table. Each row is
    // an entry movement of branch 01 and supplier 000007, expiring on 30/06/2025.
    TDadosMemoria& t = dm().MvLotesMatTmp();
    if (!t.Active()) dm().abreMvLotesMatTmp();
    t.adiciona({{"CODEMPRESA", "01"}, {"TIPOMOV", "01"},  {"DOCUMENTO", doc},   {"CODMAT", mat},
                {"CODLOTE", lote},    {"QUANTIDADE", qtde}, {"CODFORNEC", "000007"}, {"DOCTOORIG", doc},
                {"DT_VALIDADE", QDateTime(QDate(2025, 6, 30), QTime())}});
  }

  std::shared_ptr<TRoteiroMensagens> m_roteiro;
  // Filled by dm() on first use.
  std::unique_ptr<TFDmLotes> m_dm;
};

// ---- the database objects and the write-off triggers ----

TEST_F(LotesMateriais, GatilhosDasBaixas)
{
  // The module depends on these three triggers for insert, delete and update; without them the
  // quantities below would stay unchanged.
  for (const char* t : {"LOTEMOVBAIXAMAT_AI0", "LOTEMOVBAIXAMAT_AD0", "LOTEMOVBAIXAMAT_AU0"})
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = '%1'").arg(t)).toInt(), 1) << t;

  // The commands run in order on four fresh lots of 5, and esperado is the whole register
  // afterwards, so rows that should not move are checked too.
  struct Caso {
    const char* nome;
    QStringList comandos;
    QStringList esperado; // branch|document|lot|quantity|withdrawn
  };
  // Withdrawals take the lot's rows by expiry: 8 of L1 takes 5 from D1 and 3 from D2, leaving lot
  // L2 and branch 02 alone. A change gives back the old quantity and takes the new one, so 8
  // changed to 10 ends as 5 and 5, and 6 changed to 2 ends as 2 and 0. For 7 of L2, which holds 5,
  // the other 2 are dropped, and deleting the row returns the balance to zero, not below.
  const QList<Caso> casos = {
    {"8 sobre duas linhas de 5",
     {"INSERT INTO LOTEMOVBAIXAMAT (CODEMPRESA, TIPOMOV, DOCUMENTO, CODMAT, CODLOTE, QUANTIDADE)"
      " VALUES ('01', '60', 'RQ1', '000001', 'L1', 8)"},
     {"01|D1|L1|5.00|5.00", "01|D2|L1|5.00|3.00", "01|D3|L2|5.00|0.00", "02|D1|L1|5.00|0.00"}},
    {"a exclusão devolve",
     {"INSERT INTO LOTEMOVBAIXAMAT (CODEMPRESA, TIPOMOV, DOCUMENTO, CODMAT, CODLOTE, QUANTIDADE)"
      " VALUES ('01', '60', 'RQ1', '000001', 'L1', 8)",
      "DELETE FROM LOTEMOVBAIXAMAT"},
     {"01|D1|L1|5.00|0.00", "01|D2|L1|5.00|0.00", "01|D3|L2|5.00|0.00", "02|D1|L1|5.00|0.00"}},
    {"8 alterado para 10 dá 5 e 5",
     {"INSERT INTO LOTEMOVBAIXAMAT (CODEMPRESA, TIPOMOV, DOCUMENTO, CODMAT, CODLOTE, QUANTIDADE)"
      " VALUES ('01', '60', 'RQ1', '000001', 'L1', 8)",
      "UPDATE LOTEMOVBAIXAMAT SET QUANTIDADE = 10"},
     {"01|D1|L1|5.00|5.00", "01|D2|L1|5.00|5.00", "01|D3|L2|5.00|0.00", "02|D1|L1|5.00|0.00"}},
    {"devolução alterada (tipo até 50)",
     {"INSERT INTO LOTEMOVBAIXAMAT (CODEMPRESA, TIPOMOV, DOCUMENTO, CODMAT, CODLOTE, QUANTIDADE)"
      " VALUES ('01', '10', 'DV1', '000001', 'L1', 6)",
      "UPDATE LOTEMOVBAIXAMAT SET QUANTIDADE = 2"},
     {"01|D1|L1|5.00|2.00", "01|D2|L1|5.00|0.00", "01|D3|L2|5.00|0.00", "02|D1|L1|5.00|0.00"}},
    {"troca de lote devolve ao antigo",
     {"INSERT INTO LOTEMOVBAIXAMAT (CODEMPRESA, TIPOMOV, DOCUMENTO, CODMAT, CODLOTE, QUANTIDADE)"
      " VALUES ('01', '60', 'RQ1', '000001', 'L1', 4)",
      "UPDATE LOTEMOVBAIXAMAT SET CODLOTE = 'L2', QUANTIDADE = 3"},
     {"01|D1|L1|5.00|0.00", "01|D2|L1|5.00|0.00", "01|D3|L2|5.00|3.00", "02|D1|L1|5.00|0.00"}},
    {"o que nenhum lote cobre é descartado",
     {"INSERT INTO LOTEMOVBAIXAMAT (CODEMPRESA, TIPOMOV, DOCUMENTO, CODMAT, CODLOTE, QUANTIDADE)"
      " VALUES ('01', '60', 'RQ1', '000001', 'L2', 7)",
      "DELETE FROM LOTEMOVBAIXAMAT"},
     {"01|D1|L1|5.00|0.00", "01|D2|L1|5.00|0.00", "01|D3|L2|5.00|0.00", "02|D1|L1|5.00|0.00"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Every case starts from empty tables, so withdrawals of the previous one cannot leak into it.
    limpaTudo();
    entrada("01", "D1", "L1", 5, "01.03.2025");
    entrada("01", "D2", "L1", 5, "01.04.2025");
    entrada("01", "D3", "L2", 5, "01.04.2025");
    entrada("02", "D1", "L1", 5, "01.03.2025");
    for (const QString& sql : c.comandos) executar(sql);
    EXPECT_EQ(registro(), c.esperado);
  }
  limpaTudo();
}

// ---- lookups and deletions ----

TEST_F(LotesMateriais, LocalizacoesLigamCadaValor)
{
  entrada("01", "D1", "L1", 5, "01.03.2025");
  entrada("01", "D2", "L2", 4, "01.04.2025");
  entrada("01", "D3", "L1", 3, "01.04.2025", "000002");
  entrada("02", "D1", "L1", 5, "01.03.2025");
  baixa("01", "RQ1", "L2", 1);

  // Blank values stand for no condition, and linhas is the number of rows expected in branch 01.
  struct Caso {
    QString mat, lote, doc;
    int linhas;
  };
  // With everything blank the three lots of branch 01 are found and the one of branch 02 is not. A
  // lot text with quotes in it is compared as a plain value and matches nothing.
  for (const Caso& c : QList<Caso>{{"", "", "", 3},
                                   {"000001", "", "", 2},
                                   {"000001", "L1", "", 1},
                                   {"", "L1", "D3", 1},
                                   {"000001", "L1' OR '1' = '1", "", 0},
                                   {"000009", "", "", 0}}) {
    SCOPED_TRACE((c.mat + "/" + c.lote + "/" + c.doc).toStdString());
    // The return value says whether rows were found and must agree with the counts of both data
    // sets.
    EXPECT_EQ(dm().FLocalizaLotesMat("01", c.mat, c.lote, c.doc), c.linhas > 0);
    EXPECT_EQ(dm().LotesMat().RecordCount(), c.linhas);
    EXPECT_EQ(dm().DsLotesMat().RecordCount(), c.linhas);
  }
  ASSERT_TRUE(dm().FLocalizaLotesMat("01", "000001", "L2", ""));
  // ESTOQUE is the quantity less what was withdrawn: 4 - 1 = 3 after the write-off of RQ1.
  EXPECT_DOUBLE_EQ(dm().LotesMat().FieldByName("ESTOQUE").AsFloat(), 3);

  // Movements: the item's flag and the parameter both must be "S".
  ASSERT_TRUE(dm().FLocalizaMvLotesMat("01", "01", "", "000001", "", "S", "", ""));
  EXPECT_EQ(dm().MvLotesMat().RecordCount(), 2);
  // With "N" the lookup returns false without running a query, so the rows of the previous lookup
  // are still there. A caller must test the result before reading the rows.
  EXPECT_FALSE(dm().FLocalizaMvLotesMat("01", "01", "D3", "", "", "N", "", ""));
  EXPECT_EQ(dm().MvLotesMat().RecordCount(), 2) << "a consulta anterior fica";
  // The last two arguments are supplier and document of origin; the next call gives a supplier
  // without movements and finds nothing.
  EXPECT_TRUE(dm().FLocalizaMvLotesMat("01", "01", "", "", "", "S", "000007", "D3"));
  EXPECT_FALSE(dm().FLocalizaMvLotesMat("01", "01", "", "", "", "S", "000008", ""));
  EXPECT_TRUE(dm().FLocalizaLoteMovBaixaMat("01", "60", "RQ1", "000001", "L2", ""));
  EXPECT_FALSE(dm().FLocalizaLoteMovBaixaMat("01", "60", "RQ1", "000001", "L1", ""));

  executar("UPDATE PARAFAT SET CONTROLELOTE = 'N'");
  // A new module is built after the switch changes. It answers false although the material's flag
  // is passed as "S", because the system switch is off.
  TFDmLotes semControle(db());
  EXPECT_FALSE(semControle.FLocalizaMvLotesMat("01", "01", "", "", "", "S", "", ""));
  executar("UPDATE PARAFAT SET CONTROLELOTE = 'S'");
}

TEST_F(LotesMateriais, ExclusoesPropriasOuNaTransacaoDoChamador)
{
  entrada("01", "D1", "L1", 5, "01.03.2025");
  entrada("01", "D1", "L2", 4, "01.04.2025");
  entrada("01", "D2", "L1", 3, "01.04.2025", "000002");
  entrada("02", "D1", "L1", 5, "01.03.2025");

  // Inside the caller's transaction: nothing is committed by the deletion.
  db()->iniciarTransacao();
  // The deletions join the transaction that is already open. Rolling it back must bring all four
  // register rows back, which the count after cancelar() shows.
  dm().PExcluiMvLotesMat("01", "01", "D1", "000001");
  dm().PExcluiLotesMat("01", "01", "000007", "D1", "000001");
  EXPECT_TRUE(db()->emTransacao());
  db()->cancelar();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM LOTESMAT").toInt(), 4);

  // On its own: committed; empty optional keys add no condition.
  dm().PExcluiMvLotesMat("01", "01", "D1", "000001", "L2");
  // The two calls differ in reach: the movements were deleted for lot L2 alone, but this one names
  // no lot and removes both register rows of D1. That is why the movement of L1 is still in the
  // list below.
  dm().PExcluiLotesMat("01", "01", "000007", "D1", "000001");
  EXPECT_EQ(movimentos("01"), (QStringList{"01|D1|000001|L1|5.00|000007|D1", "02|D1|000001|L1|5.00|000007|D1",
                                           "01|D2|000002|L1|3.00|000007|D2"}));
  EXPECT_EQ(registro(), (QStringList{"01|D2|L1|3.00|0.00", "02|D1|L1|5.00|0.00"}));
  // Removes the movement of L1 that was left without its register row, so the tables agree again.
  dm().PExcluiMvLotesMat("01", "01", "D1", "000001");
  baixa("01", "RQ1", "L1", 2, "000002");
  // The delete trigger gives the 2 withdrawn back, so D2 returns to 3.00 with 0.00 withdrawn.
  dm().PExcluiLoteMovBaixaMat("01", "60", "RQ1", "000002");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM LOTEMOVBAIXAMAT").toInt(), 0);
  EXPECT_EQ(registro(), (QStringList{"01|D2|L1|3.00|0.00", "02|D1|L1|5.00|0.00"}));
}

// ---- temporary movements and the item's save ----

TEST_F(LotesMateriais, MovimentosTemporariosEGravacaoDoItem)
{
  // Asked before anything was opened, it opens the temporary table, finds nothing and leaves a
  // filter on the material.
  EXPECT_DOUBLE_EQ(dm().FVerificaMvLotesMat("000001"), 0);
  EXPECT_TRUE(dm().MvLotesMatTmp().filtrado());
  tmp("000001", "L1", 2.5);
  tmp("000002", "L9", 7);
  tmp("000001", "L2", 1.5);
  // Adds up the rows of the material asked for, 2.5 + 1.5 = 4, and leaves the 7 of material 000002
  // out. It also sets the filter to that material and stands on the first row, which the save
  // below depends on.
  EXPECT_DOUBLE_EQ(dm().FVerificaMvLotesMat("000001"), 4);
  EXPECT_EQ(dm().MvLotesMatTmp().linhaAtual(), 0);
  EXPECT_EQ(dm().MvLotesMatTmp().rowCount(), 2) << "o filtro esconde as linhas de outro material";

  // Only the rows the filter lets through are written.
  dm().PGravaMvLotesMat();
  // Builds the register from the movements just stored, so it has to follow PGravaMvLotesMat. Lot,
  // quantity and expiry come from the movements; entry date and price come from the arguments.
  dm().PGravaLotesMat("01", "01", "000007", "NF1", "000001", QDate(2024, 5, 2), 3.25, 0);
  EXPECT_EQ(movimentos("01"), (QStringList{"01|NF1|000001|L1|2.50|000007|NF1", "01|NF1|000001|L2|1.50|000007|NF1"}));
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "SELECT CODLOTE, QUANTIDADE, PRECO, QTDEBAIXADA, DT_ENTRADA, DT_VALIDADE"
                                             " FROM LOTESMAT ORDER BY CODLOTE"),
            (QStringList{"L1|2.50|3.25|0.00|02/05/2024|30/06/2025", "L2|1.50|3.25|0.00|02/05/2024|30/06/2025"}));

  // A saved item shown again: its lots come back into the temporary table.
  ASSERT_TRUE(dm().FLocalizaMvLotesMat("01", "01", "NF1", "000001", "", "S", "000007", ""));
  // Copies the result of the lookup above into the temporary table and replaces what was there, so
  // the row of material 000002 is gone.
  dm().PGravaMvLotesMatTmp();
  EXPECT_EQ(dm().MvLotesMatTmp().RecordCount(), 2) << "a outra linha foi descartada";
  EXPECT_DOUBLE_EQ(dm().FVerificaMvLotesMat("000001"), 4);

  // Deletes the material's rows and also takes the filter off, which is why the count after it
  // covers the whole table.
  dm().PExcluiMvLotesMatTmp("01", "01", "000001");
  EXPECT_FALSE(dm().MvLotesMatTmp().filtrado());
  EXPECT_EQ(dm().MvLotesMatTmp().RecordCount(), 0);

  // A rebuild with lot control off for the item, or without movements,
  // leaves no register row of the document.
  dm().PExcluiMvLotesMat("01", "01", "NF1", "000001");
  // The rebuild removes the document's old rows before it looks for movements. As none are left,
  // nothing is written back.
  dm().PGravaLotesMat("01", "01", "000007", "NF1", "000001", QDate(2024, 5, 2), 3.25, 0);
  EXPECT_EQ(registro(), QStringList());
}

TEST_F(LotesMateriais, ReconstrucaoSemControleDeLotes)
{
  entrada("01", "NF1", "L1", 5, "01.03.2025");
  executar("UPDATE PARAFAT SET CONTROLELOTE = 'N'");
  TFDmLotes semControle(db());
  // The movement of NF1 still exists, but with control off the rebuild removes the register row
  // and adds none.
  semControle.PGravaLotesMat("01", "01", "000007", "NF1", "000001", QDate(2024, 5, 2), 1, 0);
  EXPECT_EQ(registro(), QStringList());
  // The write-offs are left alone.
  entrada("01", "NF2", "L1", 5, "01.03.2025");
  executar("INSERT INTO MVLOTESMAT (CODEMPRESA, TIPOMOV, DOCUMENTO, CODMAT, CODLOTE, QUANTIDADE) VALUES"
           " ('01', '60', 'RQ1', '000001', 'L1', 2)");
  // RQ1 has a movement to write off, yet with control off no write-off row is created and the
  // register of NF2 is not touched.
  semControle.PGravaLoteMovBaixaMat("01", "60", "RQ1", "000001", QDate(2024, 6, 1), "00000001");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM LOTEMOVBAIXAMAT").toInt(), 0);
  // NF1 lost its register row above, so its movement is removed too before TearDown compares the
  // tables.
  executar("DELETE FROM MVLOTESMAT WHERE DOCUMENTO = 'NF1'");
}

TEST_F(LotesMateriais, BaixasRefeitasDosMovimentos)
{
  entrada("01", "NF1", "L1", 5, "01.03.2025");
  entrada("01", "NF2", "L2", 5, "01.04.2025");
  executar("INSERT INTO MVLOTESMAT (CODEMPRESA, TIPOMOV, DOCUMENTO, CODMAT, CODLOTE, QUANTIDADE) VALUES"
           " ('01', '60', 'RQ1', '000001', 'L1', 2)");
  executar("INSERT INTO MVLOTESMAT (CODEMPRESA, TIPOMOV, DOCUMENTO, CODMAT, CODLOTE, QUANTIDADE) VALUES"
           " ('01', '60', 'RQ1', '000001', 'L2', 4)");
  // Turns the document's movements into write-offs with the given date and customer, and the
  // triggers then raise QTDEBAIXADA. The movements therefore have to be stored before this call.
  dm().PGravaLoteMovBaixaMat("01", "60", "RQ1", "000001", QDate(2024, 6, 1), "00000001");
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "SELECT CODLOTE, QUANTIDADE, DT_MOVIMENTO, CODCLIENTE FROM LOTEMOVBAIXAMAT"
                                             " ORDER BY CODLOTE"),
            (QStringList{"L1|2.00|01/06/2024|00000001", "L2|4.00|01/06/2024|00000001"}));
  EXPECT_EQ(registro(), (QStringList{"01|NF1|L1|5.00|2.00", "01|NF2|L2|5.00|4.00"}));
  // Done again after a change of the movements: given back and taken again.
  executar("UPDATE MVLOTESMAT SET QUANTIDADE = 1 WHERE DOCUMENTO = 'RQ1' AND CODLOTE = 'L2'");
  // The old write-offs are removed before the new ones are inserted. L2 goes from 4 back to 0 and
  // then to 1, and L1 ends at 2 again; without the removal they would stand at 5 and 4.
  dm().PGravaLoteMovBaixaMat("01", "60", "RQ1", "000001", QDate(2024, 6, 1), "00000001");
  EXPECT_EQ(registro(), (QStringList{"01|NF1|L1|5.00|2.00", "01|NF2|L2|5.00|1.00"}));
}

// ---- the withdrawal by earliest expiry ----

TEST_F(LotesMateriais, RetiradaPelaValidadeMaisProxima)
{
  // Each case withdraws quantidade for document RQ1, which already has one movement of lot ANT.
  struct Caso {
    const char* nome;
    QString material;
    double quantidade;
    bool resultado;
    QStringList depois; // the document's movements after: lot|quantity|supplier|entry document
    QString mensagem;   // the warning's text, "" none
  };
  // The earlier movement, shown with "-" for the supplier and origin it does not have. A refused
  // withdrawal must leave it in place and an accepted one must replace it.
  const QString antes = QStringLiteral("ANT|1.00|-|-");
  // Builds the warning for too little stock; the balance in it is the total checked, with a
  // decimal comma.
  const auto faltam = [](const char* qd) {
    return QString::fromUtf8("Atenção!\rA quantidade lançada para o produto é superior a quantidade em estoque dos lotes"
                             " deste produto.\rQuantidade em lotes em estoque: ") +
           QString::fromLatin1(qd);
  };
  const QString semLotes = QString::fromUtf8("Atenção!\rO sistema está configurado para baixar os lotes automaticamente, "
                                             "\rmas não há estoque para os lotes deste produto.");
  // Positive balances 4 + 5 + 3 (branch 01) + 6 (branch 02) = 18; the lot
  // below zero (-1) brings the total checked to 17.
  const QList<Caso> casos = {
    {"abaixo do primeiro saldo", "000001", 3, true, {"L3|3.00|000007|D1"}, ""},
    {"parte do segundo", "000001", 6, true, {"L1|2.00|000007|D2", "L3|4.00|000007|D1"}, ""},
    {"mesma validade pelo código", "000001", 12, true, {"L1|5.00|000007|D2", "L2|3.00|000007|D3", "L3|4.00|000007|D1"}, ""},
    {"lote de outra filial entra por último", "000001", 17, true,
     {"L1|5.00|000007|D2", "L2|3.00|000007|D3", "L3|4.00|000007|D1", "LX|5.00|000007|D9"}, ""},
    {"zero apaga os anteriores", "000001", 0, true, {}, ""},
    {"soma inexata fecha pela tolerância", "000001", 0.1 + 0.2, true, {"L3|0.30|000007|D1"}, ""},
    {"lote negativo reduz o total", "000001", 18, false, {antes}, faltam("17,00")},
    {"acima do total", "000001", 17.5, false, {antes}, faltam("17,00")},
    {"material sem lotes", "000002", 1, false, {antes}, semLotes},
    {"material sem controle", "000003", 5, true, {antes}, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    limpaTudo();
    entrada("01", "D1", "L3", 4, "10.01.2025");
    entrada("01", "D2", "L1", 5, "01.02.2025");
    entrada("01", "D3", "L2", 3, "01.02.2025");
    entrada("01", "D4", "L0", 2, "01.01.2025"); // withdrawn whole: never drawn
    baixa("01", "RQ0", "L0", 2);
    entrada("01", "D5", "LN", 1, "01.01.2025"); // below zero: never drawn, lowers the total
    // Written straight to the register, with no write-off behind it, to force a balance of 1 - 2 =
    // -1.
    executar("UPDATE LOTESMAT SET QTDEBAIXADA = 2 WHERE CODLOTE = 'LN'");
    entrada("02", "D9", "LX", 6, "01.03.2025"); // another branch's lot: counted and drawn
    executar("INSERT INTO MVLOTESMAT (CODEMPRESA, TIPOMOV, DOCUMENTO, CODMAT, CODLOTE, QUANTIDADE) VALUES"
             " ('01', '60', 'RQ1', '" + c.material + "', 'ANT', 1)");
    // The boxes are counted before the call, so that a case without a message can prove that no
    // new one appeared.
    const int caixas = int(m_roteiro->caixas().size());
    EXPECT_EQ(dm().FGravaMvLotesMatAutomatico("01", "60", "RQ1", c.material, c.quantidade), c.resultado);
    EXPECT_EQ(teste::linhasLegiveis(conexao(), "SELECT CODLOTE, QUANTIDADE, CODFORNEC, DOCTOORIG FROM MVLOTESMAT"
                                               " WHERE DOCUMENTO = 'RQ1' ORDER BY CODLOTE"),
              c.depois);
    // A quantity drawn from LX of branch 02 is still recorded under branch 01, the one that makes
    // the withdrawal.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MVLOTESMAT WHERE DOCUMENTO = 'RQ1' AND CODEMPRESA <> '01'").toInt(), 0)
      << "os movimentos levam a filial dada";
    if (c.mensagem.isEmpty()) EXPECT_EQ(int(m_roteiro->caixas().size()), caixas);
    else EXPECT_EQ(m_roteiro->ultimoTexto(), c.mensagem);
    // Accepted or refused, the call must end the transaction it opened.
    EXPECT_FALSE(db()->emTransacao());
  }
  // Also removes lot LN with its forced balance before TearDown checks the tables.
  limpaTudo();
}

// A lot whose balance is below zero lowers the total the quantity is
// checked against and is never drawn; the temporary withdrawal writes only
// the temporary table (emptied first); a lot code registered by two entry
// documents, here in two branches, is drawn into one movement.
TEST_F(LotesMateriais, LoteNegativoERetiradaTemporaria)
{
  entrada("01", "D1", "L1", 5, "01.02.2025");
  entrada("01", "D2", "LN", 2, "01.01.2025");
  executar("UPDATE LOTESMAT SET QTDEBAIXADA = 5 WHERE CODLOTE = 'LN'");
  // L1 alone holds 5, but LN stands at 2 - 5 = -3, so the total checked is 2 and a request for 5
  // is refused.
  EXPECT_FALSE(dm().FGravaMvLotesMatAutomatico("01", "60", "RQ1", "000001", 5));
  EXPECT_TRUE(m_roteiro->ultimoTexto().endsWith(QStringLiteral("Quantidade em lotes em estoque: 2,00")))
    << m_roteiro->ultimoTexto().toStdString();
  EXPECT_TRUE(movimentos("60").isEmpty());
  // Exactly the total is accepted, and it is taken from L1 although LN expires earlier.
  EXPECT_TRUE(dm().FGravaMvLotesMatAutomatico("01", "60", "RQ1", "000001", 2));
  EXPECT_EQ(movimentos("60"), QStringList{"01|RQ1|000001|L1|2.00|000007|D1"});

  tmp("000002", "L9", 7);
  // The limit is still 2: the movement stored for RQ1 has not been written off, so it does not
  // lower the balance in the register.
  EXPECT_FALSE(dm().FGravaMvLotesMatTmpAutomatico("01", "60", "RQ2", "000001", 4));
  EXPECT_EQ(dm().MvLotesMatTmp().RecordCount(), 1) << "recusada, a tabela temporária fica como estava";
  EXPECT_EQ(dm().MvLotesMatTmp().valor(0, "CODLOTE").toString(), "L9");
  EXPECT_TRUE(dm().FGravaMvLotesMatTmpAutomatico("01", "60", "RQ2", "000001", 1.5));
  EXPECT_EQ(dm().MvLotesMatTmp().RecordCount(), 1) << "a tabela temporária é esvaziada";
  EXPECT_EQ(dm().MvLotesMatTmp().valor(0, "CODLOTE").toString(), "L1");
  EXPECT_DOUBLE_EQ(dm().MvLotesMatTmp().valor(0, "QUANTIDADE").toDouble(), 1.5);
  EXPECT_EQ(movimentos("60"), QStringList{"01|RQ1|000001|L1|2.00|000007|D1"});

  limpaTudo();
  entrada("01", "D1", "L1", 3, "01.02.2025");
  entrada("02", "D7", "L1", 4, "01.03.2025");
  // The lot has 3 in branch 01 and 4 in branch 02. The 6 are taken as 3 + 3 but stored as one
  // movement, with the origin of the row that expires first, D1.
  EXPECT_TRUE(dm().FGravaMvLotesMatAutomatico("01", "60", "RQ3", "000001", 6));
  EXPECT_EQ(movimentos("60"), QStringList{"01|RQ3|000001|L1|6.00|000007|D1"});
  limpaTudo();
}

// The withdrawal replaces the document's earlier movements and writes its
// new ones (from lots of two branches) together or not at all.
TEST_F(LotesMateriais, RetiradaInteiraOuNada)
{
  entrada("01", "D1", "L1", 3, "01.01.2025");
  entrada("02", "D2", "L2", 4, "01.02.2025");
  executar("INSERT INTO MVLOTESMAT (CODEMPRESA, TIPOMOV, DOCUMENTO, CODMAT, CODLOTE, QUANTIDADE) VALUES"
           " ('01', '60', 'RQ1', '000001', 'ANT', 1)");
  // A refusal is reported by a false return, so the block turns it into an exception; otherwise a
  // failed attempt would look like a finished one to the helper. Both tables are named because the
  // withdrawal reads and locks lots in one and writes movements in the other.
  teste::verificaFalhaEmCadaComando(conexao(), {"MVLOTESMAT", "LOTESMAT"}, [&] {
    if (!dm().FGravaMvLotesMatAutomatico("01", "60", "RQ1", "000001", 5)) throw EErro(m_roteiro->ultimoTexto());
  });
  // The 5 are 3 from D1 and 2 of the 4 in D2, and the earlier movement ANT is gone.
  EXPECT_EQ(movimentos("60"), (QStringList{"01|RQ1|000001|L1|3.00|000007|D1", "01|RQ1|000001|L2|2.00|000007|D2"}));
  limpaTudo();
}

// ---- one transaction per item ----

TEST_F(LotesMateriais, ItemSalvoInteiroOuNada)
{
  const QStringList parametros = {"PCODEMPRESA", "PCODMAT",  "PCODGRADE",    "PDT_MOVIMENTO", "PTIPOAGENTE",
                                  "PCODIGOAGENTE", "PTIPOMOV", "PDOCUMENTO", "PQUANTIDADE",   "PPRECOCUSTO",
                                  "PPRECOENTRADA", "PTURNO",   "POPERACAO"};
  // The procedure runs on db(), the same connection as the module, so one transaction covers both
  // the material's movement and its lots.
  TProcedimentoBanco proc(db(), "PGRAVA_MVGERALMAT", parametros);
  // An older version of the document with another lot. The save must replace it, and a failed save
  // must leave it as it was.
  entrada("01", "NF1", "VELHO", 9, "01.01.2025");
  // Brings the connection and the temporary table back to a known state for an attempt. The lots
  // add up to 6 + 4 = 10, the quantity of the item, which the block checks.
  const auto prepara = [&] {
    if (db()->emTransacao()) db()->cancelar();
    dm().abreMvLotesMatTmp();
    tmp("000001", "L1", 6);
    tmp("000001", "L2", 4);
  };
  teste::verificaFalhaEmCadaComando(
    conexao(), {"MVGERALMAT", "COMPMATERIAL", "MVLOTESMAT", "LOTESMAT"},
    [&] {
      // The block owns the transaction: every step below joins it, and nothing is kept until
      // confirmar().
      db()->iniciarTransacao();
      try {
        // The function reports failure by returning false, so it is turned into an exception to
        // reach the rollback below.
        if (!FGrava_MvGeralMat(&proc, "01", "000001", "000", "02/05/2024", "F", "000007", "01", "NF1", 10, 3, 3, "1",
                               "I"))
          throw EErro(m_roteiro->ultimoTexto());
        // The old movements go first, or lot VELHO would be counted again when the register is
        // rebuilt.
        dm().PExcluiMvLotesMat("01", "01", "NF1", "000001", "", "", "000007");
        // Besides checking the sum, this call sets the filter that decides which temporary rows
        // the next line writes.
        if (dm().FVerificaMvLotesMat("000001") != 10) throw EErro("quantidade dos lotes");
        dm().PGravaMvLotesMat();
        dm().PGravaLotesMat("01", "01", "000007", "NF1", "000001", QDate(2024, 5, 2), 3, 0);
        db()->confirmar();
      } catch (const EErro&) {
        // Rolled back here and thrown again, so the caller still learns that the save failed.
        db()->cancelar();
        throw;
      }
    },
    prepara);
  EXPECT_EQ(registro(), (QStringList{"01|NF1|L1|6.00|0.00", "01|NF1|L2|4.00|0.00"}));
}

// ---- two workstations ----

// The other workstation draws the first lot and writes it off, holding its
// transaction: this one waits on the locked lots and, once the other
// commits, reads again and draws the next lot. No balance is drawn twice.
TEST_F(LotesMateriais, DuasEstacoesRetirandoOMesmoMaterial)
{
  entrada("01", "D1", "L1", 5, "01.01.2025");
  entrada("01", "D2", "L2", 5, "01.02.2025");
  // A second connection with its own module plays the other workstation; the test's own module
  // stays on db().
  TConexaoBanco* outra = conexao();
  TFDmLotes dmOutra(outra);
  outra->iniciarTransacao();
  ASSERT_TRUE(dmOutra.FGravaMvLotesMatAutomatico("01", "60", "RQA", "000001", 5));
  // Raises the withdrawn quantity of L1 inside the open transaction, so its register row stays
  // locked and the new balance cannot yet be seen from db().
  dmOutra.PGravaLoteMovBaixaMat("01", "60", "RQA", "000001", QDate(2024, 6, 1), "00000001");
  std::atomic<bool> viu{false};
  // Started before the next call, because that call blocks this thread. The helper waits until a
  // statement containing WITH LOCK is seen waiting and then commits the other connection, which
  // this thread must not touch in the meantime.
  std::thread libera([&] { teste::confirmaQuandoEsperar(caminhoBanco(), "WITH LOCK", outra, viu); });
  const bool ok = dm().FGravaMvLotesMatAutomatico("01", "60", "RQB", "000001", 5);
  // The thread uses outra and viu by reference, so it has to finish before either is read here.
  libera.join();
  // Shows that the wait really took place; without it the test could pass with the two withdrawals
  // simply running one after the other.
  EXPECT_TRUE(viu);
  ASSERT_TRUE(ok) << m_roteiro->ultimoTexto().toStdString();
  dm().PGravaLoteMovBaixaMat("01", "60", "RQB", "000001", QDate(2024, 6, 1), "00000002");
  EXPECT_EQ(movimentos("60"), (QStringList{"01|RQA|000001|L1|5.00|000007|D1", "01|RQB|000001|L2|5.00|000007|D2"}));
  // Both lots are fully withdrawn, 5 and 5. If the second station had used the balance it saw
  // first, L1 would have been drawn twice.
  EXPECT_EQ(registro(), (QStringList{"01|D1|L1|5.00|5.00", "01|D2|L2|5.00|5.00"}));
}

// ---- the product family ----

TEST_F(LotesMateriais, FamiliaDosProdutos)
{
  // Products have their own tables and methods, parallel to those for materials, so the cycle is
  // repeated here from the temporary rows to the deletions.
  executar("INSERT INTO PRODUTO (CODPROD, CONTROLELOTE, PRINCIPALFORNEC) VALUES ('P00001', 'S', '')");
  dm().abreMvLotesTmp();
  dm().MvLotesTmp().adiciona({{"CODEMPRESA", "01"}, {"TIPOMOV", "01"}, {"DOCUMENTO", "NF1"}, {"CODPROD", "P00001"},
                              {"CODLOTE", "A1"}, {"QUANTIDADE", 4.0}, {"CODFORNEC", "000007"}, {"DOCTOORIG", "NF1"},
                              {"DT_VALIDADE", QDateTime(QDate(2025, 1, 1), QTime())}});
  dm().MvLotesTmp().adiciona({{"CODEMPRESA", "01"}, {"TIPOMOV", "01"}, {"DOCUMENTO", "NF1"}, {"CODPROD", "P00001"},
                              {"CODLOTE", "A2"}, {"QUANTIDADE", 6.0}, {"CODFORNEC", "000007"}, {"DOCTOORIG", "NF1"},
                              {"DT_VALIDADE", QDateTime(QDate(2025, 3, 1), QTime())}});
  EXPECT_DOUBLE_EQ(dm().FVerificaMvLotes("P00001"), 10);
  // The movements are stored first, since the register on the next line is built from them.
  dm().PGravaMvLotes();
  dm().PGravaLotes("01", "01", "000007", "NF1", "P00001", QDate(2024, 5, 2), 2, 0);
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "SELECT CODLOTE, QUANTIDADE, QTDEBAIXADA, NUMDOCORIG FROM LOTES ORDER BY CODLOTE"),
            (QStringList{"A1|4.00|0.00|", "A2|6.00|0.00|"}));
  ASSERT_TRUE(dm().FLocalizaLotes("01", "P00001", "", ""));
  EXPECT_EQ(dm().Lotes().RecordCount(), 2);
  // The lookup stands on A1, the lot that expires first, whose balance is still the 4 that came
  // in.
  EXPECT_DOUBLE_EQ(dm().Lotes().FieldByName("ESTOQUE").AsFloat(), 4);

  // A1 expires first and gives its 4, and A2 gives the remaining 1.
  EXPECT_TRUE(dm().FGravaMvLotesAutomatico("01", "60", "RQ1", "P00001", 5));
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "SELECT CODLOTE, QUANTIDADE, DOCTOORIG FROM MVLOTES WHERE TIPOMOV = '60'"
                                             " ORDER BY CODLOTE"),
            (QStringList{"A1|4.00|NF1", "A2|1.00|NF1"}));
  dm().PGravaLoteMovBaixa("01", "60", "RQ1", "P00001", QDate(2024, 6, 1), "00000001");
  EXPECT_TRUE(dm().FLocalizaLoteMovBaixa("01", "60", "RQ1", "P00001", "", ""));
  EXPECT_EQ(dm().LoteMovBaixa().RecordCount(), 2);
  // Undone in reverse order: write-offs, then the withdrawal's movements, then the register.
  dm().PExcluiLoteMovBaixa("01", "60", "RQ1", "P00001");
  dm().PExcluiMvLotes("01", "60", "RQ1", "P00001");
  dm().PExcluiLotes("01", "01", "000007", "NF1", "P00001");
  // Counts cannot be negative, so a sum of zero means that each of the three is zero. The entry's
  // own movements of type 01 were not deleted, which is why MVLOTES is counted for type 60 alone.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM LOTES").toInt() + valor("SELECT COUNT(*) FROM MVLOTES WHERE TIPOMOV = '60'").toInt() +
              valor("SELECT COUNT(*) FROM LOTEMOVBAIXA").toInt(),
            0);
}

} // namespace
