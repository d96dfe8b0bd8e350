// Serial numbers of the pieces of a purchase entry, without the window: the
// rows loaded per piece, what a typed serial's history says, and the store
// (movement numbers, rows that moved on, the caller's transaction, failure
// of each statement, two workstations on one serial).
#include "UTesteMateriais.h"
#include "UFalhaEmCadaComando.h"
#include "ULinhasLegiveis.h"
#include "UOutraEstacao.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "purchasing/series/USeriesEntMat.h"
#include <atomic>
#include <thread>

using namespace sermat;

namespace {

// Fixture for the serial rules over the tables NFENTRIMAT (items) and CONTSER (one row per
// movement of a serial). Two connections matter here: the stores under test go through db(), while
// contser() reads through conexao(), so it sees a store only once that is committed. Materials
// 000001 and 000003 are serial-controlled and 000002 is not.
class SeriesEntrada : public TesteMateriais {
protected:
  void SetUp() override
  {
    TesteMateriais::SetUp();
    EmpresaAtual = QStringLiteral("01");
    executar("INSERT INTO MATERIAIS (CODMAT, DESCRICAO, CONTROLESERIE) VALUES ('000001', 'MOTOR', 'S')");
    executar("INSERT INTO MATERIAIS (CODMAT, DESCRICAO, CONTROLESERIE) VALUES ('000002', 'PARAFUSO', 'N')");
    executar("INSERT INTO MATERIAIS (CODMAT, DESCRICAO, CONTROLESERIE) VALUES ('000003', 'BOMBA', 'S')");
    item("NF1", "000001", 3);
    item("NF1", "000002", 5);
  }
  void TearDown() override
  {
    // EmpresaAtual is a global, so it is emptied again for the tests that follow.
    EmpresaAtual.clear();
    TesteMateriais::TearDown();
  }
  // Adds an item for supplier 000007, the one nota() names too. The quantity decides how many
  // serial rows the entry gets.
  void item(const QString& nf, const QString& mat, double qtd)
  {
    executar(QStringLiteral("INSERT INTO NFENTRIMAT (CODEMPRESA, NUMERONF, CODFORNEC, CODMAT, QUANTIDADE)"
                            " VALUES ('01', '%1', '000007', '%2', %3)")
               .arg(nf, mat, QString::number(qtd)));
  }
  // A stored serial row: type, document, movement number, current flag and order.
  void serie(const QString& numSerie, const QString& tipo, const QString& doc, int ultimo,
             const QString& atual = QStringLiteral("S"), const QString& pedido = {},
             const QString& mat = QStringLiteral("000001"))
  {
    // Quotes are doubled on a copy, since replace changes the string it is called on. All values
    // go into one arg call, which fills the markers in a single pass, so a "%1" inside a serial
    // would not be replaced again.
    executar(QStringLiteral("INSERT INTO CONTSER (NUMSERIE, CODPROD, CODEMPRESA, TIPOMOV, DOCUMENTO, CODIGOAGENTE,"
                            " MOVATUAL, ULTIMOMOV, CODPEDIDO, DT_MOVIMENTO) VALUES ('%1', '%2', '01', '%3', '%4',"
                            " '000007', '%5', %6, '%7', '2024-03-01')")
               .arg(QString(numSerie).replace("'", "''"), mat, tipo, doc, atual, QString::number(ultimo), pedido));
  }
  static TNotaSeries nota(const QString& nf = QStringLiteral("NF1")) { return {"01", nf, "000007"}; }
  // Builds a store request for material 000001, one line per serial, none of them locked. "*"
  // stands for a piece with no serial typed. `inclusao` is left as it is, so a test of a new
  // invoice sets it itself, and 2 May differs from the 1 March of stored rows so that the date
  // used can be recognised.
  static TGravacaoSeries gravacao(const QStringList& series, const QString& nf = QStringLiteral("NF1"))
  {
    TGravacaoSeries g;
    g.nota = nota(nf);
    g.materiais = {"000001"};
    for (const QString& s : series) g.linhas.append({"000001", "MOTOR", s == "*" ? QString() : s, false});
    g.dataPadrao = QDate(2024, 5, 2);
    return g;
  }
  QStringList contser()
  {
    return teste::linhasLegiveis(conexao(), "SELECT NUMSERIE, CODPROD, TIPOMOV, DOCUMENTO, CODIGOAGENTE, MOVATUAL,"
                                            " ULTIMOMOV, DT_MOVIMENTO FROM CONTSER ORDER BY NUMSERIE, ULTIMOMOV");
  }
  // The message of a refused store, or "(gravou)" when it went through. Only ESeriesEntMat is
  // caught; another exception type would fail the test. With no connection given, db() is used.
  QString falha(const TGravacaoSeries& g, TConexaoBanco* c = nullptr)
  {
    try {
      TSeriesEntMatBO(c ? c : db()).PSalvaNumSer(g);
    } catch (const ESeriesEntMat& e) {
      return e.mensagem();
    }
    return QStringLiteral("(gravou)");
  }
};

TEST_F(SeriesEntrada, UmaLinhaPorPecaDosMateriaisControlados)
{
  // A fractional quantity, to show that 2.7 pieces give two rows and not three.
  item("NF1", "000003", 2.7);
  serie("S-A", "01", "NF1", 1);
  serie("S-B", "01", "NF1", 1, "N");
  QStringList materiais;
  // An empty material asks for all the controlled ones of the invoice, and `materiais` returns
  // which they are.
  const QList<TLinhaSerie> linhas = TSeriesEntMatBO(db()).FCarregaItens(nota(), {}, materiais);
  EXPECT_EQ(materiais, (QStringList{"000001", "000003"}));
  QStringList vistas;
  for (const TLinhaSerie& l : linhas)
    vistas << l.CodMat + "|" + l.Descricao + "|" + l.NumSerie + "|" + (l.Travada ? "*" : "");
  // Three pieces of 000001 (its stored serials first, the superseded one
  // locked), two of 000003 (2.7 taken whole), none of 000002.
  EXPECT_EQ(vistas, (QStringList{"000001|MOTOR|S-A|", "000001|MOTOR|S-B|*", "000001|MOTOR||", "000003|BOMBA||",
                                 "000003|BOMBA||"}));
  // Asking for one material replaces the contents of `materiais` instead of adding to them.
  EXPECT_EQ(TSeriesEntMatBO(db()).FCarregaItens(nota(), "000003", materiais).size(), 2);
  EXPECT_EQ(materiais, QStringList{"000003"});
  // Counts the superseded S-B as well as S-A.
  EXPECT_EQ(TSeriesEntMatBO(db()).FSeriesGravadas(nota(), "000001"), 2);
  // An item exists whether or not its material is serial-controlled, so 000002 is found.
  EXPECT_TRUE(TSeriesEntMatBO(db()).FItemExiste(nota(), "000002"));
  EXPECT_FALSE(TSeriesEntMatBO(db()).FItemExiste(nota("NF9"), "000001"));
}

TEST_F(SeriesEntrada, SituacaoDaSerieDigitada)
{
  // NOTA belongs to the invoice being edited and so counts as free, while ESTOQUE is current in
  // NF2. VENDIDA has a purchase row that is no longer current and a later movement of type 51,
  // whose order number is what the answer carries.
  serie("NOTA", "01", "NF1", 1);
  serie("ESTOQUE", "01", "NF2", 1);
  serie("VENDIDA", "01", "NF2", 1, "N");
  serie("VENDIDA", "51", "000123", 2, "S", "PED77");
  // Quotes and the like in a serial are only values.
  serie("O'BRIEN", "01", "NF2", 1);
  struct Caso {
    const char* serie;
    TSituacaoSerie::Tipo tipo;
    const char* pedido;
  };
  const Caso casos[] = {{"NOVA", TSituacaoSerie::Livre, ""},       {"NOTA", TSituacaoSerie::Livre, ""},
                        {"ESTOQUE", TSituacaoSerie::EmEstoque, ""}, {"VENDIDA", TSituacaoSerie::Vendida, "PED77"},
                        {"O'BRIEN", TSituacaoSerie::EmEstoque, ""}};
  for (const Caso& c : casos) {
    const TSituacaoSerie s = TSeriesEntMatBO(db()).FSituacaoSerie(nota(), "000001", c.serie);
    EXPECT_EQ(s.tipo, c.tipo) << c.serie;
    EXPECT_EQ(s.pedido, QString(c.pedido)) << c.serie;
  }
  // Another material's serial of the same text is free.
  EXPECT_EQ(TSeriesEntMatBO(db()).FSituacaoSerie(nota(), "000003", "ESTOQUE").tipo, TSituacaoSerie::Livre);
}

TEST_F(SeriesEntrada, GravaComOProximoMovimentoEMantemOQueSeMoveu)
{
  // A serial sold before (movement 2) comes back; one stored by this
  // invoice and sold afterwards keeps its row.
  serie("VOLTA", "01", "NF0", 1, "N");
  serie("VOLTA", "51", "000123", 2, "S", "PED1");
  // FORA came in by NF1 but its current row is now the later movement 2, so NF1's row must survive
  // the store; TROCAR is still NF1's current row and is missing from the new list, so it is
  // removed.
  serie("FORA", "01", "NF1", 1, "N");
  serie("FORA", "51", "000124", 2, "S", "PED2");
  serie("TROCAR", "01", "NF1", 1);
  TGravacaoSeries g = gravacao({"NOVA", "VOLTA", "*"});
  // Replaces the blank line by a locked one, the way a superseded serial is loaded.
  g.linhas[2] = {"000001", "MOTOR", "FORA", true};
  QList<int> progresso;
  // Progress is told once at 0 and once after each line, the locked one included, always against
  // the total of 3.
  g.progresso = [&](int feitas, int total) {
    EXPECT_EQ(total, 3);
    progresso << feitas;
  };
  TSeriesEntMatBO(db()).PSalvaNumSer(g);
  // With no transaction open beforehand, the store opens and commits its own.
  EXPECT_FALSE(db()->emTransacao());
  EXPECT_EQ(progresso, (QList<int>{0, 1, 2, 3}));
  // The invoice's date is its stored rows' (an alteration), TROCAR is gone.
  EXPECT_EQ(contser(), (QStringList{"FORA|000001|01|NF1|000007|N|1|01/03/2024",
                                    "FORA|000001|51|000124|000007|S|2|01/03/2024",
                                    "NOVA|000001|01|NF1|000007|S|1|01/03/2024",
                                    "VOLTA|000001|01|NF0|000007|N|1|01/03/2024",
                                    "VOLTA|000001|51|000123|000007|S|2|01/03/2024",
                                    "VOLTA|000001|01|NF1|000007|S|3|01/03/2024"}));
}

TEST_F(SeriesEntrada, GravacaoRecusadaNaoGravaNada)
{
  serie("ESTOQUE", "01", "NF2", 1);
  // In the refused lists the faulty serial comes after A1, so a row of A1 left behind would show a
  // store that was only partly undone.
  const QStringList antes = contser();
  // A serial another invoice holds in stock, and one serial typed twice.
  EXPECT_EQ(falha(gravacao({"A1", "ESTOQUE"})), QString::fromUtf8(kMsgSerieCadastrada));
  EXPECT_EQ(falha(gravacao({"A1", "B1", "A1"})), QString::fromUtf8(kMsgSerieCadastrada));
  EXPECT_EQ(contser(), antes);
  // A new invoice (inclusion) takes the movement date given.
  TGravacaoSeries g = gravacao({"A1", "B1"});
  // Marks the invoice as new; its rows then carry dataPadrao, 2 May.
  g.inclusao = true;
  EXPECT_EQ(falha(g), "(gravou)");
  EXPECT_EQ(teste::linhasLegiveis(conexao(), "SELECT NUMSERIE, DT_MOVIMENTO FROM CONTSER WHERE DOCUMENTO = 'NF1'"
                                             " ORDER BY NUMSERIE"),
            (QStringList{"A1|02/05/2024", "B1|02/05/2024"}));
}

TEST_F(SeriesEntrada, TransacaoDoChamadorNaoEConfirmada)
{
  // The caller opens the transaction and changes a material first, so that cancelling later shows
  // both pieces of work going away together.
  db()->iniciarTransacao();
  TConsulta q(db());
  q.setSQL("UPDATE MATERIAIS SET DESCRICAO = 'OUTRO' WHERE CODMAT = '000002'");
  q.ExecSQL();
  TSeriesEntMatBO(db()).PSalvaNumSer(gravacao({"A1"}));
  // The caller's work and the serials stay in its open transaction.
  ASSERT_TRUE(db()->emTransacao());
  // Read through the other connection, which must not see A1 while the transaction is open.
  EXPECT_TRUE(contser().isEmpty());
  db()->cancelar();
  EXPECT_EQ(valor("SELECT DESCRICAO FROM MATERIAIS WHERE CODMAT = '000002'").toString(), "PARAFUSO");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CONTSER").toInt(), 0);

  // The item change that goes with the serials shares their transaction.
  const auto comAjuste = [&](bool falhar) {
    try {
      TSeriesEntMatBO(db()).PSalvaNumSer(gravacao({"A2"}), [&] {
        TConsulta u(db());
        u.setSQL("UPDATE NFENTRIMAT SET QUANTIDADE = 1 WHERE CODMAT = '000001'");
        u.ExecSQL();
        if (falhar) throw EErro("item recusado");
      });
    } catch (const ESeriesEntMat& e) {
      return e.mensagem();
    }
    return QStringLiteral("(gravou)");
  };
  EXPECT_EQ(comAjuste(true), "item recusado");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CONTSER").toInt(), 0);
  // Back at 3, so the update made before the throw was undone along with the serial.
  EXPECT_EQ(valor("SELECT QUANTIDADE FROM NFENTRIMAT WHERE CODMAT = '000001'").toDouble(), 3);
  EXPECT_EQ(comAjuste(false), "(gravou)");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CONTSER").toInt(), 1);
  EXPECT_EQ(valor("SELECT QUANTIDADE FROM NFENTRIMAT WHERE CODMAT = '000001'").toDouble(), 1);
}

TEST_F(SeriesEntrada, CadaComandoFalhandoDeixaOBancoComoEstava)
{
  serie("VOLTA", "01", "NF0", 1, "N");
  serie("VOLTA", "51", "000123", 2, "S", "PED1");
  serie("TROCAR", "01", "NF1", 1);
  serie("FORA", "01", "NF1", 1, "N");
  serie("FORA", "51", "000124", 2);
  // Mixes a new serial, a returning one, a removed one and a locked one, so that the different
  // kinds of statement each get their turn to fail.
  TGravacaoSeries g = gravacao({"NOVA", "VOLTA", "*"});
  g.linhas[2] = {"000001", "MOTOR", "FORA", true};
  // The refusal is swallowed here, because what counts is the state of the three tables after each
  // failure.
  teste::verificaFalhaEmCadaComando(conexao(), {"CONTSER", "MATERIAIS", "NFENTRIMAT"}, [&] {
    try {
      TSeriesEntMatBO(db()).PSalvaNumSer(g);
    } catch (const ESeriesEntMat&) {
    }
  });
  // Checks that the store did go through in the end: NOVA, VOLTA and FORA belong to NF1 and TROCAR
  // is gone. VOLTA got 3, one above its last movement.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CONTSER WHERE DOCUMENTO = 'NF1' AND TIPOMOV = '01'").toInt(), 3);
  EXPECT_EQ(valor("SELECT ULTIMOMOV FROM CONTSER WHERE NUMSERIE = 'VOLTA' AND DOCUMENTO = 'NF1'").toInt(), 3);
}

TEST_F(SeriesEntrada, DuasEstacoesNaMesmaSerie)
{
  item("NF2", "000001", 1);
  // The other workstation stores serial X for NF2 and holds its transaction.
  TConexaoBanco* outra = conexao();
  outra->iniciarTransacao();
  TSeriesEntMatBO(outra).PSalvaNumSer(gravacao({"X"}, "NF2"));
  std::atomic<bool> viu{false};
  // The store below blocks on the row lock held by `outra`, so another thread has to commit that
  // transaction once it sees the wait on "WITH LOCK". Committing earlier would test a plain
  // refusal and not the wait.
  std::thread libera([&] { teste::confirmaQuandoEsperar(caminhoBanco(), "WITH LOCK", outra, viu); });
  const QString r = falha(gravacao({"Y", "X"}));
  // Joined before anything else is read: contser() uses conexao(), the same connection the thread
  // commits on.
  libera.join();
  // Proves the second store really waited, and did not just find X already committed.
  EXPECT_TRUE(viu);
  EXPECT_EQ(r, QString::fromUtf8(kMsgSerieCadastrada));
  EXPECT_FALSE(db()->emTransacao());
  // Y was listed before X and is not stored either, so the losing store leaves nothing behind.
  EXPECT_EQ(contser(), QStringList{"X|000001|01|NF2|000007|S|1|02/05/2024"});
}

} // namespace
