// The stock of a product in a branch: grid entries by stock type, serial
// numbers in stock and lots with a balance, the data access beneath them and
// the shared ownership of their records.
#include "UEstoqueTeste.h"
#include "UValoresDistintos.h"
#include "commerce/stock/UCompprod.h"
#include "commerce/stock/UCompprodDaoImpl.h"
#include "commerce/stock/UContser.h"
#include "commerce/stock/UContserDaoImpl.h"
#include "commerce/stock/UEstoqueGrade.h"
#include "commerce/stock/UEstoqueLote.h"
#include "commerce/stock/UEstoqueSerie.h"
#include "commerce/stock/ULotes.h"
#include "commerce/stock/ULotesDaoImpl.h"
#include "commerce/stock/UMvlotes.h"
#include "core/bd/UInjecaoFalhas.h"
#include <functional>
#include <gtest/gtest.h>

namespace {

// Checks how rows of stock, serial numbers and lots become the entries of an IEstoque. TEstoqueBO
// picks the kind of stock by the product's type (0 lots, 1 serial numbers, 2 to 5 grids) and reads
// through the data access classes, which are also tested on their own. Tests write rows first,
// then read, and some arm TInjecaoFalhas so that a chosen statement fails and the error text of
// each layer can be compared. The last ones check that columns return to their properties and that
// records stay alive while someone holds them.
class EstoqueGrades : public TesteEstoque {
protected:
  // Grids 0001 to 0003 have a description of their own. The subgrids serve four-digit codes read
  // as two halves, so 0102 becomes PEQUENO BRANCO, while 0199 finds no second half.
  void grades()
  {
    executar("insert into GRADE (CODGRADE, DESCRICAO) values ('0001', 'AZUL')");
    executar("insert into GRADE (CODGRADE, DESCRICAO) values ('0002', 'VERDE')");
    executar("insert into GRADE (CODGRADE, DESCRICAO) values ('0003', 'PRETA')");
    executar("insert into SUBGRADE (CODSUBGRADE, TIPODIVISAO, DESCSUBGRADE) values ('01', 1, 'PEQUENO')");
    executar("insert into SUBGRADE (CODSUBGRADE, TIPODIVISAO, DESCSUBGRADE) values ('02', 2, 'BRANCO')");
  }
};

// One expected entry. The texts are plain pointers, so whatever they point to must live as long as
// the table of cases. The supplier stays empty for grids and serial numbers and is filled for
// lots.
struct TEntradaEsperada {
  const char* codigo;
  const char* descricao;
  double quantidade, disponivel, reservada, preco;
  const char* fornecedor = "";
};

} // namespace

// The worked cases of the stock by control type, one product per case.
TEST_F(EstoqueGrades, EntradasPorTipoDeEstoque)
{
  grades();
  // Products with the rows 0000, 0001, 0002 (both grids active) and an inactive grid.
  for (const QString p : {"000020", "000030", "000040"}) {
    // The last three numbers are stock, reserved and price: 10 with 1 reserved leaves 9 available.
    compprod(p, "0000", 10, 1, 2.5);
    compprod(p, "0001", 4, 0, 3);
    compprod(p, "0002", 6, 2, 3);
    // This stock of 9 sits in a grid made inactive below, so it must not appear in the entries of
    // types 3 and 4.
    compprod(p, "0003", 9, 0, 3);
    prodgrade(p, "0001");
    prodgrade(p, "0002");
    prodgrade(p, "0003", "N");
  }
  // Type 4 whose only grid is inactive: its own row is not shown.
  compprod("000043", "0000", 5, 1, 2);
  // With no active grid the expected entry is 0000 with zeros, so the 5 in stock and the price 2
  // of the product's own row must not leak into it.
  prodgrade("000043", "0001", "N");
  // Type 5: grid 0102 is PEQUENO BRANCO; 0199 lacks its second subgrid.
  compprod("000050", "0000", 1);
  compprod("000050", "0102", 2);
  // The first half, 01, exists and 99 does not. The description is then wholly empty instead of
  // PEQUENO alone, but the quantity 3 is still shown.
  compprod("000050", "0199", 3);
  prodgrade("000050", "0102");
  prodgrade("000050", "0199");
  // Serial numbers: three pieces in stock, and pieces that do not count.
  serie("S1", "01", "S");
  serie("S2", "01", "S");
  // Movement type 49 still counts as in stock and 51 does not, so S1, S2 and S3 make the three
  // pieces.
  serie("S3", "49", "S");
  serie("S4", "51", "S");       // went out
  serie("S5", "01", "N");       // not the current movement
  serie("S6", "01", "S", "02"); // another branch
  // Lots: 10/4/6 has a balance but nothing free, 10/10 none; LA and LB expire together.
  lote("L10", 10, 4, 6, "2025-03-01");
  // Balance 10 - 10 = 0, so this lot is dropped although it would expire before the others of its
  // product.
  lote("L20", 10, 10, 0, "2024-12-01");
  // Written before LA on purpose: with equal expiry dates the lot code decides, and LA must come
  // first.
  lote("LB", 5, 0, 0, "2025-02-01");
  lote("LA", 3, 1, 0, "2025-02-01");
  // Belongs to another product and expires earliest, so it would head the list if the product
  // filter failed.
  lote("LX", 9, 0, 0, "2025-01-01", "000081");
  // A lot without its manufacturing date shows the date zero.
  lote("LN", 1, 0, 0, "2025-01-01", "000083");
  // The date has to be removed after the insert. The entry then shows 30/12/1899, the day zero of
  // the date type, instead of a blank.
  executar("update LOTES set DT_FABRICACAO = null where CODLOTE = 'LN'");
  const char* fab = "Fabricação: 05/01/2024 - Validade: ";
  // Named variables, because the cases keep the result of c_str(): a temporary string would be
  // gone before the loop reads it.
  const std::string validade0201 = std::string(fab) + "01/02/2025";
  const std::string validade0301 = std::string(fab) + "01/03/2025";
  // Each case gives the product, its control type and the entries in the order they must come. An
  // empty list of entries means a null stock for types 0 and 1, but a stock object with no items
  // for the grid types.
  const struct {
    const char* nome;
    const char* produto;
    int tipo;
    std::vector<TEntradaEsperada> entradas;
  } casos[] = {
    {"tipo 2 sem linhas: uma entrada 0000 zerada", "000002", 2, {{"0000", "GRADE PADRÃO", 0, 0, 0, 0}}},
    {"tipo 3 sem linhas: nenhuma", "000003", 3, {}},
    {"tipo 5 sem linhas: nenhuma", "000005", 5, {}},
    {"tipo 2 com 0000, 0001 e 0002: três",
     "000020",
     2,
     {{"0000", "GRADE PADRÃO", 10, 9, 1, 2.5}, {"0001", "GRADE PADRÃO", 4, 4, 0, 3}, {"0002", "GRADE PADRÃO", 6, 4, 2, 3}}},
    {"tipo 3 sem a 0000: duas", "000030", 3, {{"0001", "AZUL", 4, 4, 0, 3}, {"0002", "VERDE", 6, 4, 2, 3}}},
    {"tipo 4: a 0000 em cada grade ativa",
     "000040",
     4,
     {{"0001", "AZUL", 10, 9, 1, 2.5}, {"0002", "VERDE", 10, 9, 1, 2.5}}},
    {"tipo 4 sem grade ativa: só a entrada padrão zerada", "000043", 4, {{"0000", "GRADE PADRÃO", 0, 0, 0, 0}}},
    {"tipo 5: subgrades, a segunda faltando deixa vazia", "000050", 5, {{"0102", "PEQUENO BRANCO", 2, 2, 0, 0}, {"0199", "", 3, 3, 0, 0}}},
    {"série: cada peça com as 3 disponíveis",
     "000070",
     1,
     {{"S1", "S1", 0, 3, 0, 150}, {"S2", "S2", 0, 3, 0, 150}, {"S3", "S3", 0, 3, 0, 150}}},
    {"série sem peças: nenhum estoque", "000071", 1, {}},
    {"lotes com saldo, validade e lote em ordem",
     "000080",
     0,
     {{"LA", validade0201.c_str(), 3, 2, 0, 12.5, "F00001"},
      {"LB", validade0201.c_str(), 5, 5, 0, 12.5, "F00001"},
      {"L10", validade0301.c_str(), 10, 0, 6, 12.5, "F00001"}}},
    {"sem lotes: nenhum estoque", "000082", 0, {}},
    {"lote sem data de fabricação",
     "000083",
     0,
     {{"LN", "Fabricação: 30/12/1899 - Validade: 01/01/2025", 1, 1, 0, 12.5, "F00001"}}},
    {"outro tipo: Grade Padrão", "000020", 9,
     {{"0000", "Grade Padrão", 10, 9, 1, 2.5}, {"0001", "Grade Padrão", 4, 4, 0, 3}, {"0002", "Grade Padrão", 6, 4, 2, 3}}},
  };
  // One business object serves all the cases, so a result must not depend on the product asked
  // before.
  TEstoqueBO bo(conexao());
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const auto produto = produtoDeTipo(QString::fromLatin1(c.produto), c.tipo);
    // Grid stock for any type besides lots and serial numbers (ObterEstoque attaches it for 2 to 5 only).
    const std::shared_ptr<IEstoque> estoque = c.tipo >= 2 ? bo.ObterEstoqueGrade(*produto, QStringLiteral("01"))
                                                          : bo.ObterEstoque(*produto, QStringLiteral("01"));
    // Serial numbers and lots give no stock at all when there is none.
    if (c.tipo <= 1 && c.entradas.empty()) {
      // Nothing more can be asked of a null stock, so the loop moves on. Types 3 and 5 without
      // rows don't come here: they go through the checks below with a count of zero.
      EXPECT_EQ(estoque, nullptr);
      continue;
    }
    ASSERT_TRUE(estoque);
    // Has to stop the test on a mismatch, since the loop below indexes the stock by the expected
    // count.
    ASSERT_EQ(estoque->getQuantidadeItens(), int(c.entradas.size()));
    for (int i = 0; i < int(c.entradas.size()); ++i) {
      const auto& e = c.entradas[size_t(i)];
      EXPECT_EQ(estoque->getCodigo(i), QString::fromLatin1(e.codigo));
      EXPECT_EQ(estoque->getDescricao(i), QString::fromUtf8(e.descricao));
      // For a lot this is the quantity received, not its balance: L10 shows 10 although 4 have
      // left. For a serial number it is zero.
      EXPECT_DOUBLE_EQ(estoque->getQuantidade(i), e.quantidade);
      // Grids give stock less reserved, 10 - 1 = 9. Lots also take off what has left: L10 gives 10
      // - 4 - 6 = 0 and LA gives 3 - 1 - 0 = 2. A serial number repeats the count of pieces in
      // stock, 3.
      EXPECT_DOUBLE_EQ(estoque->getQuantidadeDisponivel(i), e.disponivel);
      EXPECT_DOUBLE_EQ(estoque->getQuantidadeReservada(i), e.reservada);
      // Type 4 repeats the price of the 0000 row, 2.5, for its active grids, while type 3 uses the
      // price of the grid's own row, 3.
      EXPECT_DOUBLE_EQ(estoque->getPreco(i), e.preco);
      EXPECT_EQ(estoque->getFornecedor(i), QString::fromLatin1(e.fornecedor));
      // Grid entries carry a TCompprod with branch and product filled, including the zeroed 0000
      // entry made without a row. Other records are accepted for lots and serial numbers alone.
      if (auto* registro = dynamic_cast<TCompprod*>(estoque->getItem(i))) {
        EXPECT_EQ(registro->GetCodempresa(), "01");
        EXPECT_EQ(registro->GetCodprod(), QString::fromLatin1(c.produto));
      } else {
        EXPECT_TRUE(c.tipo <= 1);
      }
    }
    // The count is the first index out of range: with three entries, index 3 fails and the message
    // holds 3. An empty grid stock fails at index 0.
    EXPECT_EQ(mensagemDe([&] { estoque->getCodigo(int(c.entradas.size())); }),
              QStringLiteral("Índice da lista fora dos limites (%1)").arg(c.entradas.size()));
  }
}

TEST_F(EstoqueGrades, FalhasDoEstoqueDeGrades)
{
  grades();
  // Type 4 with active grids but no "0000" row in the branch.
  prodgrade("000041", "0001");
  // The row is in branch 02, so branch 01 has an active grid but no 0000 row to take the
  // quantities from. That is an error, unlike product 000043, which has no active grid and gets a
  // zeroed entry.
  compprod("000041", "0000", 5, 0, 0, "02");
  // Type 3 whose grid code GRADE does not hold.
  compprod("000031", "0009", 1);
  // The grid is active and has stock, so the listing keeps it and the failure comes later, when
  // its description is looked up.
  prodgrade("000031", "0009");
  TEstoqueBO bo(conexao());
  // Each layer puts its own text and a carriage return before the message it received, so the
  // outermost text comes first.
  const QString prefixo = QStringLiteral("Erro ao obter estoque de grades.\r");
  EXPECT_TRUE(mensagemDe([&] { bo.ObterEstoqueGrade(*produtoDeTipo("000041", 4), "01"); }).startsWith(prefixo));
  EXPECT_TRUE(mensagemDe([&] { bo.ObterEstoqueGrade(*produtoDeTipo("000031", 3), "01"); }).startsWith(prefixo));
  // A failing statement anywhere in the listing.
  compprod("000032", "0001", 1);
  prodgrade("000032", "0001");
  // Lets the first statement pass and fails the second, which belongs to the listing: its text
  // stands between the outer prefix and the injected message.
  TInjecaoFalhas::armar(2, conexao());
  const QString m = mensagemDe([&] { bo.ObterEstoqueGrade(*produtoDeTipo("000032", 2), "01"); });
  // Disarmed before the check, so that no later statement on this connection is made to fail.
  TInjecaoFalhas::desarmar();
  EXPECT_EQ(m, prefixo + QStringLiteral("Erro ao buscar coleção de compprod.\r") + TInjecaoFalhas::mensagem(2));
}

TEST_F(EstoqueGrades, ListagemDoCompprod)
{
  grades();
  compprod("000060", "0003", 1); // inactive grid
  compprod("000060", "0008", 1); // no PRODGRADE row
  prodgrade("000060", "0003", "N");
  compprod("000061", "0000", 7);
  compprod("000061", "0001", 1);
  prodgrade("000061", "0001", "S");
  TCompprodDaoImpl dao(conexao());
  // Null means the product has no stock row in the branch. The next product has two rows, both
  // dropped for lack of an active grid, and gives an empty list instead.
  EXPECT_EQ(dao.ListarPorProdutoEmpresa("000059", "01"), nullptr);
  const auto vazia = dao.ListarPorProdutoEmpresa("000060", "01");
  ASSERT_TRUE(vazia);
  EXPECT_EQ(vazia->Count(), 0);
  const auto lista = dao.ListarPorProdutoEmpresa("000061", "01");
  ASSERT_TRUE(lista);
  // The 0000 row is listed without a PRODGRADE row of its own, while other grids need an active
  // one.
  ASSERT_EQ(lista->Count(), 2);
  EXPECT_EQ(lista->Items(0)->GetCodgrade(), "0000");
  EXPECT_DOUBLE_EQ(lista->Items(0)->GetEstoque(), 7);
  // The listing leaves the description empty; the business object fills it according to the stock
  // type.
  EXPECT_TRUE(lista->Items(0)->GetDescricao().isEmpty());
  // A quote in a code is a value like any other.
  EXPECT_EQ(dao.ListarPorProdutoEmpresa("0'1", "01"), nullptr);

  EXPECT_TRUE(dao.Buscar("000061", "01", "0000"));
  // The lookup goes by product, branch and grid together: here the grid differs, and on the next
  // line the branch does.
  EXPECT_EQ(dao.Buscar("000061", "01", "0002"), nullptr);
  EXPECT_EQ(dao.Buscar("000061", "02", "0000"), nullptr);
}

namespace {

class EstoqueSerieLote : public TesteEstoque {};

} // namespace

TEST_F(EstoqueSerieLote, FalhasDeSerieELotes)
{
  // Without further arguments the helpers write to branch 01, serial numbers for product 000070
  // and lots for 000080, which are the codes read below.
  serie("S1", "01", "S");
  lote("L1", 2, 0, 0, "2025-01-01");
  TEstoqueBO bo(conexao());
  // A quote in a code is a value like any other.
  EXPECT_EQ(bo.ObterEstoqueSerie(*produtoDeTipo("0'70", 1), "01"), nullptr);
  EXPECT_EQ(bo.ObterEstoqueLote(*produtoDeTipo("0'80", 0), "01"), nullptr);
  // The shared lot business object reads the same lots.
  const auto reservas = TReservaLoteBO::getInstancia()->BuscarLotesDisponiveis(*produtoDeTipo("000080", 0), "01");
  ASSERT_TRUE(reservas);
  EXPECT_EQ(reservas->getCodigo(0), "L1");

  const struct {
    const char* nome;
    // Position of the statement that fails, counted from the arming. For lots the first statement
    // looks for the ID column when the data access object is made, and the second reads the rows.
    int comando;
    std::function<void()> operacao;
    QString prefixo;
  } casos[] = {
    {"série", 1, [&] { bo.ObterEstoqueSerie(*produtoDeTipo("000070", 1), "01"); },
     QString::fromUtf8("Erro ao obter estoque da série.\r")},
    {"sondagem da coluna ID", 1, [&] { bo.ObterEstoqueLote(*produtoDeTipo("000080", 0), "01"); },
     QStringLiteral("Erro ao obter estoque de lotes.\rErro ao instanciar TLotesDaoImpl.\r")},
    {"lotes", 2, [&] { bo.ObterEstoqueLote(*produtoDeTipo("000080", 0), "01"); },
     QStringLiteral("Erro ao obter estoque de lotes.\r")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // The product is built inside the armed stretch, so produtoDeTipo must run no statement of its
    // own or the positions would shift.
    TInjecaoFalhas::armar(c.comando, conexao());
    const QString m = mensagemDe(c.operacao);
    TInjecaoFalhas::desarmar();
    EXPECT_EQ(m, c.prefixo + TInjecaoFalhas::mensagem(c.comando));
  }
}

// Each stock type reaches its own kind of entries.
TEST_F(EstoqueSerieLote, EstoquePorTipo)
{
  // Types 0 and 1 give null without rows, so both need one here. Types 2 to 5 give a grid stock
  // even for product 000090, which has none.
  serie("S1", "01", "S");
  lote("L1", 2, 0, 0, "2025-01-01");
  TEstoqueBO bo(conexao());
  EXPECT_TRUE(std::dynamic_pointer_cast<TEstoqueLote>(bo.ObterEstoque(*produtoDeTipo("000080", 0), "01")));
  EXPECT_TRUE(std::dynamic_pointer_cast<TEstoqueSerie>(bo.ObterEstoque(*produtoDeTipo("000070", 1), "01")));
  for (int tipo : {2, 3, 4, 5})
    EXPECT_TRUE(std::dynamic_pointer_cast<TEstoqueGrade>(bo.ObterEstoque(*produtoDeTipo("000090", tipo), "01"))) << tipo;
  // ObterEstoque gives null outside 0 to 5, while ObterEstoqueGrade, called directly with type 9
  // in the worked cases, still lists the grids.
  EXPECT_EQ(bo.ObterEstoque(*produtoDeTipo("000090", 6), "01"), nullptr);
  EXPECT_EQ(bo.ObterEstoque(*produtoDeTipo("000090", -1), "01"), nullptr);
}

TEST_F(EstoqueSerieLote, LotesDaoComESemId)
{
  lote("L1", 2, 0, 0, "2025-01-01");
  // A known number in place of the generated one. The table holds a single row, so no condition is
  // needed.
  executar("update LOTES set ID = 77");
  TLotesDaoImpl dao(conexao());
  EXPECT_TRUE(dao.temColunaId());
  auto lista = dao.Listar(" Where CodProd = :P", {{QStringLiteral("P"), QStringLiteral("000080")}});
  ASSERT_TRUE(lista);
  EXPECT_EQ(lista->Items(0)->GetID(), 77);
  const auto achado = dao.Buscar("01", "01", "F00001", "NF1", "000080", "L1", "");
  ASSERT_TRUE(achado);
  // The lookup by key leaves the ID at zero although the row holds 77; a caller that needs it must
  // use the listing.
  EXPECT_EQ(achado->GetID(), 0);
  EXPECT_DOUBLE_EQ(achado->GetQuantidade(), 2);
  // The last argument, the origin document, is part of the key: empty finds the lot and X does
  // not.
  EXPECT_EQ(dao.Buscar("01", "01", "F00001", "NF1", "000080", "L1", "X"), nullptr);
  EXPECT_EQ(dao.Listar(" Where CodProd = :P", {{QStringLiteral("P"), QStringLiteral("0'1")}}), nullptr);

  // An older database: no ID, and NUMDOCORIG outside the key and null.
  const QString pk = valor("select trim(RDB$CONSTRAINT_NAME) from RDB$RELATION_CONSTRAINTS where RDB$RELATION_NAME = "
                           "'LOTES' and RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'")
                       .toString();
  // The key goes first, because NUMDOCORIG can't accept nulls while it is part of the primary key.
  // Its name is read from the system tables, so the test doesn't depend on how it was named.
  executar("alter table LOTES drop constraint " + pk);
  executar("drop trigger LOTES_ID"); // the numbering of the IDs (19.04)
  // and the later triggers that read the batch's ID
  executar("EXECUTE BLOCK AS DECLARE N VARCHAR(63); BEGIN FOR SELECT DISTINCT TRIM(RDB$DEPENDENT_NAME) FROM "
           "RDB$DEPENDENCIES WHERE RDB$DEPENDED_ON_NAME = 'LOTES' AND RDB$FIELD_NAME = 'ID' AND RDB$DEPENDENT_TYPE = 2 "
           "INTO N DO EXECUTE STATEMENT 'DROP TRIGGER ' || N; END");
  // Firebird refuses to drop a column that triggers still use, so this has to follow the removals
  // above.
  executar("alter table LOTES drop ID");
  executar("alter table LOTES alter NUMDOCORIG drop not null");
  // nor the trigger that gives a batch without origin document " " (12.03)
  executar("drop trigger LOTES_BI0");
  lote("L2", 3, 0, 0, "2025-01-02", "000080", "null");
  // The ID column is looked for when the object is made, so a new one is needed: the earlier
  // object would go on expecting the dropped column.
  TLotesDaoImpl antigo(conexao());
  EXPECT_FALSE(antigo.temColunaId());
  lista = antigo.Listar(QString());
  ASSERT_TRUE(lista);
  // An empty condition lists the whole table, here L1 and L2. Their IDs read as zero because there
  // is no column to take them from.
  ASSERT_EQ(lista->Count(), 2);
  EXPECT_EQ(lista->Items(0)->GetID(), 0);
  // An empty origin document must also match a null one; a plain comparison with an empty text
  // would not find L2.
  const auto semOrigem = antigo.Buscar("01", "01", "F00001", "NF1", "000080", "L2", "");
  ASSERT_TRUE(semOrigem);
  EXPECT_TRUE(semOrigem->GetNumdocorig().isEmpty());

  TInjecaoFalhas::armar(1, conexao());
  // Making the object is enough to run the failing statement, so the error carries the
  // constructor's text and no listing prefix.
  const QString m = mensagemDe([&] { TLotesDaoImpl falho(conexao()); });
  TInjecaoFalhas::desarmar();
  EXPECT_EQ(m, QStringLiteral("Erro ao instanciar TLotesDaoImpl.\r") + TInjecaoFalhas::mensagem(1));
}

TEST_F(EstoqueSerieLote, MovimentosDeLotesEDeSerie)
{
  executar("insert into MVLOTES (CODEMPRESA, TIPOMOV, DOCUMENTO, CODPROD, CODLOTE, CODFORNEC, DOCTOORIG, ID_ITEM, "
           "QUANTIDADE) values ('01', '01', 'NF1', '000080', 'L1', 'F00001', 'NF1', 3, 4)");
  TMvlotesDao mv(conexao());
  // An empty condition runs nothing.
  TInjecaoFalhas::armar(0, conexao());
  EXPECT_EQ(mv.Listar(QString()), nullptr);
  // Statements are counted from 1, so arming with 0 fails none and the counter shows that none
  // ran. The lot and serial number listings differ: an empty condition returns their whole table.
  EXPECT_EQ(TInjecaoFalhas::comandos(), 0);
  TInjecaoFalhas::desarmar();
  const auto movimentos = mv.Listar(" Where Mvlotes.Documento = :PDOC", {{QStringLiteral("PDOC"), QStringLiteral("NF1")}});
  ASSERT_TRUE(movimentos);
  ASSERT_EQ(movimentos->Count(), 1);
  EXPECT_EQ(movimentos->Items(0)->GetId_Item(), 3);
  EXPECT_DOUBLE_EQ(movimentos->Items(0)->GetQuantidade(), 4);
  EXPECT_EQ(mv.Listar(" Where Mvlotes.Documento = :PDOC", {{QStringLiteral("PDOC"), QStringLiteral("X'")}}), nullptr);

  serie("S1", "01", "S");
  TContserDaoImpl contser(conexao());
  const auto todas = contser.Listar(QString());
  ASSERT_TRUE(todas);
  ASSERT_EQ(todas->Count(), 1);
  // Null columns read as empty texts, zero numbers and zero dates.
  const TContser* s = todas->Items(0);
  EXPECT_TRUE(s->GetMotivobloqueio().isEmpty());
  EXPECT_EQ(s->GetUltimomov(), 0);
  // An invalid date and the day zero, which falls in 1899, both pass as no date.
  EXPECT_FALSE(s->GetDatabloqueio().isValid() && s->GetDatabloqueio().date().year() > 1900);
  // This listing takes the bare condition, while those of lots and lot movements expect it to
  // begin with Where.
  EXPECT_EQ(contser.Listar("NUMSERIE = :N", {{QStringLiteral("N"), QStringLiteral("NADA")}}), nullptr);
}

// Every column of a row comes back into the property of its name, through
// each reader of the row's table.
TEST_F(EstoqueSerieLote, LeiturasCompletas)
{
  // The fixed values are the keys that the lookups below ask for. The remaining columns get values
  // by position, so two columns read in exchange would normally show up as a difference.
  const auto compprod = teste::gravarDistinto<TCompprod>(
    conexao(), "COMPPROD", {{"CODPROD", "000090"}, {"CODGRADE", "0000"}, {"CODEMPRESA", "01"}});
  const auto lote = teste::gravarDistinto<TLotes>(conexao(), "LOTES",
                                                  {{"CODEMPRESA", "01"}, {"TIPOMOV", "01"}, {"CODFORNEC", "F00001"},
                                                   {"DOCUMENTO", "NF1"}, {"CODPROD", "000080"}, {"CODLOTE", "L1"},
                                                   {"NUMDOCORIG", "D1"}});
  const auto movimento = teste::gravarDistinto<TMvlotes>(
    conexao(), "MVLOTES",
    {{"CODEMPRESA", "01"}, {"TIPOMOV", "01"}, {"DOCUMENTO", "NF1"}, {"CODPROD", "000080"}, {"CODLOTE", "L1"},
     {"CODFORNEC", "F00001"}, {"DOCTOORIG", "NF1"}});
  const auto serie = teste::gravarDistinto<TContser>(
    conexao(), "CONTSER",
    {{"NUMSERIE", "S1"}, {"CODPROD", "000070"}, {"CODEMPRESA", "01"}, {"TIPOMOV", "01"}, {"DOCUMENTO", "NF1"},
     {"CODIGOAGENTE", "AG1"}});
  // The ID is taken from the table, since the row's number need not be the one in the model. It
  // must be above zero, or the zero expected from the lookup would prove nothing.
  const int idLote = valor("select ID from LOTES").toInt();
  ASSERT_GT(idLote, 0);

  TCompprodDaoImpl compprods(conexao());
  const auto achado = compprods.Buscar("000090", "01", "0000");
  ASSERT_TRUE(achado);
  teste::conferirModelo(*achado, *compprod, TCompprod::mapa());
  // The same row through the second reader: the listing has its own statement and could lose a
  // column that the lookup brings.
  const auto doProduto = compprods.ListarPorProdutoEmpresa("000090", "01");
  ASSERT_TRUE(doProduto);
  ASSERT_EQ(doProduto->Count(), 1);
  teste::conferirModelo(*doProduto->Items(0), *compprod, TCompprod::mapa());

  TLotesDaoImpl lotes(conexao());
  const auto loteAchado = lotes.Buscar("01", "01", "F00001", "NF1", "000080", "L1", "D1");
  ASSERT_TRUE(loteAchado);
  // The ID is left out of the comparison because the two readers differ on it; it is checked
  // separately for each.
  teste::conferirModelo(*loteAchado, *lote, TLotes::mapa(), {"ID"});
  EXPECT_EQ(loteAchado->GetID(), 0); // the lookup never carries the ID
  const auto listados = lotes.Listar(QString());
  ASSERT_TRUE(listados);
  teste::conferirModelo(*listados->Items(0), *lote, TLotes::mapa(), {"ID"});
  EXPECT_EQ(listados->Items(0)->GetID(), idLote);

  const auto movimentos = TMvlotesDao(conexao()).Listar(" Where Mvlotes.CodProd = '000080'");
  ASSERT_TRUE(movimentos);
  teste::conferirModelo(*movimentos->Items(0), *movimento, TMvlotes::mapa());

  const auto series = TContserDaoImpl(conexao()).Listar("NUMSERIE = 'S1'");
  ASSERT_TRUE(series);
  teste::conferirModelo(*series->Items(0), *serie, TContser::mapa());
}

// A record taken out of a list, or held by a stock entry, outlives the list.
TEST_F(EstoqueSerieLote, RegistrosCompartilhados)
{
  lote("L1", 2, 0, 0, "2025-01-01");
  lote("L2", 2, 0, 0, "2025-01-02");
  std::shared_ptr<TLotes> retirado;
  std::weak_ptr<TLotes> outro;
  {
    auto lista = TLotesDaoImpl(conexao()).Listar(QString());
    ASSERT_TRUE(lista);
    // Extract removes L1 from the list and hands it over, so position 0 then holds L2. That one is
    // kept through a weak pointer, which doesn't prolong its life.
    retirado = lista->Extract(0);
    outro = lista->Item(0);
    EXPECT_EQ(lista->Count(), 1);
    EXPECT_TRUE(lista->Limpar());
    EXPECT_EQ(lista->Count(), 0);
  }
  // L1 is read after the list was cleared and destroyed, which works because the extracted pointer
  // shares its ownership.
  EXPECT_EQ(retirado->GetCodlote(), "L1");
  EXPECT_TRUE(outro.expired()); // nobody held it: freed, not leaked

  std::shared_ptr<IEstoque> estoque;
  {
    auto produto = produtoDeTipo("000080", 0);
    // The business object is a temporary, and the product ends with this block. The stock must
    // therefore keep its lots by itself and not lean on either of them.
    produto->SetEstoque(TEstoqueBO(conexao()).ObterEstoqueLote(*produto, "01"));
    estoque = produto->GetEstoque();
  }
  ASSERT_TRUE(estoque);
  EXPECT_EQ(estoque->getQuantidadeItens(), 2);
  // getItem gives a plain pointer, valid here because the stock is still held. L2 comes second
  // because it expires a day later.
  EXPECT_EQ(dynamic_cast<TLotes*>(estoque->getItem(1))->GetCodlote(), "L2");
}
