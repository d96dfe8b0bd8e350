// The payable, movement, cheque and link records and their DAOs on a real
// database: filters, lookups, how absent values read and are written back,
// and the operation-type record.
#include "UBancoTeste.h"
#include "UMensagemErro.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/funcoes/UFuncoesObjetos.h"
#include "finance/cheques/UPredata.h"
#include "finance/cheques/UPredataDao.h"
#include "finance/comum/UDataZero.h"
#include "finance/docupag/UDocupag.h"
#include "finance/docupag/UDocupagDao.h"
#include "finance/liquidacao/ULiqlotepagarportipo.h"
#include "finance/movipag/UMovipag.h"
#include "finance/movipag/UMovipagDao.h"
#include "params/UCdoperc.h"
#include "params/UCdopercDaoImpl.h"

namespace {
// The due date of the fixture's payables, at midnight, which is how a date without a time arrives
// from the table.
const QDateTime kVencimento(QDate(2024, 6, 1), QTime(0, 0));
}

// Each test starts from the same three payables, so the expected counts below depend on these
// rows: two in branch 01, one in branch 02, and only the last one in situation 5. A row added here
// changes those counts.
class RegistrosFinanceiros : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    cn = TConexao::get()->getConexao();
    // Two payables share a document number: they differ in branch or supplier.
    executar("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, DT_VENCIMENTO, SITUACAO, "
             "NUMORD, HISTORICO) VALUES ('01', 'DP', 'NF1', '000001', 100, '2024-06-01', '1', '000000000010', 'Luz')");
    // This payable stores 1899-12-30 as its issue date, while the first one leaves it NULL. Both
    // read as the same zero date, and the tests on updates need the pair to show that they are
    // still written back differently.
    executar("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, DT_VENCIMENTO, SITUACAO, "
             "DT_EMISSAO, CODPROJ) VALUES ('01', 'DP', 'NF1', '000002', 50, '2024-06-01', '1', '1899-12-30', 7)");
    executar("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, VALORDOCTO, DT_VENCIMENTO, SITUACAO) "
             "VALUES ('02', 'DP', 'NF1', '000001', 70, '2024-06-01', '5')");
  }
  TConexaoBanco* cn = nullptr;
};

// Here a bare condition may start right with a column name, which TDocurecDao::BuscarPorFiltro
// does not accept. An empty filter lists the whole table.
TEST_F(RegistrosFinanceiros, ListarDocumentosPorFiltro)
{
  TDocupagDao dao(cn);
  const struct {
    QString filtro;
    TValoresParametros valores;
    int linhas; // -1: none
  } casos[] = {
    {"", {}, 3},
    {"CODEMPRESA = '01'", {}, 2},
    {" wHeRe SITUACAO = '5'", {}, 1},
    {"CODEMPRESA = :PCODEMPRESA AND CODFORNEC = :PFORNEC", {{"PCODEMPRESA", "01"}, {"PFORNEC", "000002"}}, 1},
    // A value typed by a user travels as a parameter and never changes the statement.
    {"CODDOCTO = :PDOC", {{"PDOC", "NF1' OR '1'='1"}}, -1},
    {"CODEMPRESA = '09'", {}, -1},
  };
  for (const auto& c : casos) {
    auto lista = dao.Listar(c.filtro, c.valores);
    // No match gives a null list and not an empty one, so callers must test the pointer before
    // asking for Count().
    if (c.linhas < 0) EXPECT_FALSE(lista) << c.filtro.toStdString();
    else ASSERT_TRUE(lista && lista->Count() == c.linhas) << c.filtro.toStdString();
  }
}

TEST_F(RegistrosFinanceiros, BuscasDevolvemNadaQuandoNaoHaLinha)
{
  TDocupagDao dao(cn);
  EXPECT_FALSE(dao.BuscarPorChave("01", "DP", "NF9", "000001"));
  EXPECT_FALSE(dao.BuscarPorNumOrd("000000000099"));
  auto d = dao.BuscarPorNumOrd("000000000010");
  ASSERT_TRUE(d);
  EXPECT_EQ("000001", d->GetCodfornec());
  EXPECT_EQ("Luz", d->GetHistorico());
  EXPECT_EQ("NF1            ", d->GetCoddocto()) << "CHAR15 arrives padded, as the column holds it";
  // An empty list counts as success: there is nothing to write and nothing fails.
  EXPECT_TRUE(dao.AtualizarLista(TColDocupag()));
}

TEST_F(RegistrosFinanceiros, DataAusenteLidaComoZeroEGravadaDeVoltaComoAusente)
{
  TDocupagDao dao(cn);
  // The order is branch, type, document and supplier, while TDocurecDao::BuscarPorChave takes the
  // customer second. All of them are texts, so swapped arguments compile and simply find nothing.
  auto d = dao.BuscarPorChave("01", "DP", "NF1", "000001");
  ASSERT_TRUE(d);
  // Absent values read as the record's zero values.
  EXPECT_EQ(FDataZero(), d->GetDt_emissao());
  EXPECT_EQ(FDataZero(), d->GetDt_entrada());
  EXPECT_EQ(kVencimento, d->GetDt_vencimento());
  EXPECT_EQ("", d->GetCodmoeda());
  EXPECT_DOUBLE_EQ(0, d->GetValorpago());
  EXPECT_EQ(0, d->GetCodproj());

  d->SetSituacao("5");
  // The update must write the situation without turning the absent dates into stored ones. The
  // getters give the zero date for them, so the record has to remember separately that they were
  // absent.
  EXPECT_TRUE(dao.Atualizar(*d));
  EXPECT_EQ("5", valor("SELECT SITUACAO FROM DOCUPAG WHERE CODFORNEC = '000001' AND CODEMPRESA = '01'").toString());
  // The dates that were not there stay not there; nothing becomes 30/12/1899.
  EXPECT_EQ(0, valor("SELECT COUNT(*) FROM DOCUPAG WHERE CODEMPRESA = '01' AND CODFORNEC = '000001' AND "
                     "(DT_EMISSAO IS NOT NULL OR DT_ENTRADA IS NOT NULL OR DT_VENCINI IS NOT NULL OR DATATESTE IS NOT NULL)")
                 .toInt());

  // A zero date that is stored, or set, is a date: it is written as such.
  auto outro = dao.BuscarPorChave("01", "DP", "NF1", "000002");
  ASSERT_TRUE(outro);
  EXPECT_EQ(FDataZero(), outro->GetDt_emissao());
  EXPECT_EQ(7, outro->GetCodproj());
  // Setting the zero date is not the same as leaving the date alone: this one is stored as
  // 1899-12-30, while the null QDateTime below is stored as NULL. Passing what GetDt_entrada()
  // returns for an absent date back to its setter would therefore store a date.
  outro->SetDt_entrada(FDataZero());
  outro->SetDt_vencini(QDateTime());
  EXPECT_TRUE(dao.Atualizar(*outro));
  EXPECT_EQ(1, valor("SELECT COUNT(*) FROM DOCUPAG WHERE CODFORNEC = '000002' AND DT_EMISSAO = '1899-12-30' "
                     "AND DT_ENTRADA = '1899-12-30' AND DT_VENCINI IS NULL")
                 .toInt());

  // A copy made through the record's properties keeps the absent dates absent.
  auto copia = TFuncoesObjetos::FClonaObjeto(d.get());
  ASSERT_TRUE(copia);
  static_cast<TDocupag*>(copia.get())->SetHistorico("Copia");
  EXPECT_TRUE(dao.Atualizar(*static_cast<TDocupag*>(copia.get())));
  EXPECT_EQ(1, valor("SELECT COUNT(*) FROM DOCUPAG WHERE HISTORICO = 'Copia' AND DT_EMISSAO IS NULL").toInt());
}

// The guarded update of a liquidation: what changed is written, only while the
// stored payable is still as it was read; every other column keeps what is
// stored, nulls included.
TEST_F(RegistrosFinanceiros, AtualizarSeInalteradoGravaSoOQueMudouEnquantoComoLido)
{
  // Puts the stored row into one text: situation, amount paid, history, currency and issue date.
  // "2|100|Luz|<nulo>|<nulo>" is a paid row whose currency and date are still NULL. The <nulo>
  // mark keeps a NULL currency apart from an empty one, which would otherwise look alike.
  const auto linha = [&] {
    const QString onde = " FROM DOCUPAG WHERE CODEMPRESA = '01' AND CODFORNEC = '000001'";
    return valor("SELECT SITUACAO" + onde).toString() + '|' +
           QString::number(valor("SELECT COALESCE(VALORPAGO, 0)" + onde).toDouble()) + '|' +
           valor("SELECT HISTORICO" + onde).toString() + '|' +
           valor("SELECT IIF(CODMOEDA IS NULL, '<nulo>', CODMOEDA)" + onde).toString() + '|' +
           valor("SELECT IIF(DT_EMISSAO IS NULL, '<nulo>', 'data')" + onde).toString();
  };
  const struct {
    const char* caso;
    const char* outraEstacao; // what another station committed after the read; null: nothing
    bool gravado;
    QString linha;
  } casos[] = {
    {"como lido", nullptr, true, "2|100|Luz|<nulo>|<nulo>"},
    {"situação mudou", "UPDATE DOCUPAG SET SITUACAO = '3'", false, "3|0|Luz|<nulo>|<nulo>"},
    {"valor pago mudou", "UPDATE DOCUPAG SET VALORPAGO = 30", false, "1|30|Luz|<nulo>|<nulo>"},
    {"valor do documento mudou", "UPDATE DOCUPAG SET VALORDOCTO = 90", false, "1|0|Luz|<nulo>|<nulo>"},
    {"desconto mudou", "UPDATE DOCUPAG SET VALORDESC = 5", false, "1|0|Luz|<nulo>|<nulo>"},
    {"juros mudaram", "UPDATE DOCUPAG SET JUROSMULTA = 2", false, "1|0|Luz|<nulo>|<nulo>"},
    // A column the guard does not look at changes nothing of the guard, and is not overwritten.
    {"histórico mudou", "UPDATE DOCUPAG SET HISTORICO = 'Agua'", true, "2|100|Agua|<nulo>|<nulo>"},
  };
  // The cases share one row, so each must undo what the one before left. The amounts go back to
  // NULL and not to 0: the record reads them as 0, and the guard must still see such a row as
  // unchanged, or the first case would be refused.
  const auto comoNoInicio = [&] {
    executar("UPDATE DOCUPAG SET SITUACAO = '1', VALORPAGO = NULL, VALORDOCTO = 100, VALORDESC = NULL, JUROSMULTA = "
             "NULL, HISTORICO = 'Luz', CODMOEDA = NULL WHERE CODEMPRESA = '01' AND CODFORNEC = '000001'");
  };
  for (const auto& c : casos) {
    comoNoInicio();
    TDocupagDao dao(cn);
    auto lido = dao.BuscarPorChave("01", "DP", "NF1", "000001");
    ASSERT_TRUE(lido) << c.caso;
    // Runs between the read and the update, which is the moment when another station's change
    // matters. It touches only the row that was read.
    if (c.outraEstacao)
      executar(QString::fromUtf8(c.outraEstacao) + " WHERE CODEMPRESA = '01' AND CODFORNEC = '000001'");
    // The changes go into a copy, because the update needs both records: `*lido` tells what the
    // row looked like, and the difference between the two tells what to write. Changing `lido`
    // itself would leave nothing to compare.
    TDocupag novo(*lido);
    novo.SetSituacao("2");
    novo.SetValorpago(100);
    // A refused update returns false and leaves the row as the other station wrote it: with 30
    // already paid, the row stays "1|30|...". In the history case the copy still holds 'Luz', but
    // so does the record as read, so that column is not written and 'Agua' survives.
    EXPECT_EQ(c.gravado, dao.AtualizarSeInalterado(novo, *lido)) << c.caso;
    EXPECT_EQ(c.linha, linha()) << c.caso;
    EXPECT_EQ(2, valor("SELECT COUNT(*) FROM DOCUPAG WHERE CODEMPRESA <> '01' OR CODFORNEC <> '000001' AND "
                       "COALESCE(VALORPAGO, 0) = 0")
                   .toInt())
      << c.caso;
  }
  // No movement paid it: the payable goes back as it was.
  comoNoInicio();
}

// True from Atualizar means that the statement ran, not that a row was changed. A caller that must
// know whether the payable was still there cannot rely on this result.
TEST_F(RegistrosFinanceiros, AtualizarSemLinhaNaoMudaNadaEDevolveVerdadeiro)
{
  TDocupag d;
  d.SetCodempresa("05");
  d.SetTipodocto("DP");
  d.SetCoddocto("NADA");
  d.SetCodfornec("000001");
  d.SetDt_vencimento(kVencimento);
  EXPECT_TRUE(TDocupagDao(cn).Atualizar(d));
  EXPECT_EQ(3, valor("SELECT COUNT(*) FROM DOCUPAG").toInt());
}

TEST_F(RegistrosFinanceiros, MovimentoComMesmoNumeroEOutroTipoEDataZeroExplicita)
{
  TMovipagDao dao(cn);
  TMovipag m;
  m.SetCodempresa("01");
  m.SetTipodocto("DP");
  m.SetCoddocto("NF1");
  m.SetCodfornec("000001");
  m.SetNumord("000000000020");
  m.SetTipomov("4");
  m.SetDt_movimento(FDataZero());
  EXPECT_TRUE(dao.Inserir(m));
  // The same record is inserted again with only the type changed, so branch, document, supplier
  // and number are all repeated.
  m.SetTipomov("8");
  EXPECT_TRUE(dao.Inserir(m)) << "the type is part of the key";
  // The movement date was set to the zero date and is stored as such. The due date was never set
  // and is stored as NULL.
  EXPECT_EQ(2, valor("SELECT COUNT(*) FROM MOVIPAG WHERE DT_MOVIMENTO = '1899-12-30' AND DT_VENCIMENTO IS NULL").toInt());
  EXPECT_EQ(0, dao.ListarPorLiquidacao(12345, "")->Count()) << "empty, never none";
}

TEST_F(RegistrosFinanceiros, ChequePreDatadoPorChave)
{
  // The cheques belong to the movement of NF1 numbered 000000000010.
  executar("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, VALORMOV) "
           "VALUES ('01', 'DP', 'NF1', '000001', '000000000010', '1', 100)");
  TPredataDao dao(cn);
  TPredata p;
  p.SetNumord("000000000010");
  p.SetCodempresa("01");
  p.SetCodbanco("0001");
  p.SetCodagen("00001");
  p.SetConta("111");
  p.SetNumcheque("000010");
  p.SetVlrcheque(30);
  EXPECT_FALSE(dao.Existe(p));
  EXPECT_TRUE(dao.Inserir(p));
  EXPECT_TRUE(dao.Existe(p));
  p.SetConta("222");
  EXPECT_FALSE(dao.Existe(p)) << "the account is part of the key";
  EXPECT_TRUE(dao.Inserir(p));
  // Two cheques now share the number 000010, and the account 111 picks the first. The arguments
  // are branch, bank, agency, account and cheque number.
  auto lido = dao.BuscarPorChave("01", "0001", "00001", "111", "000010");
  ASSERT_TRUE(lido);
  EXPECT_DOUBLE_EQ(30, lido->GetVlrcheque());
  EXPECT_EQ(0, lido->GetNumliqlotepagar());
  EXPECT_EQ(FDataZero(), lido->GetDt_entrada());
  // The total can be asked for without a list: a null pointer adds up to 0, the same as an empty
  // list.
  EXPECT_DOUBLE_EQ(0, TColPredata::GetValorTotal(nullptr));
  EXPECT_DOUBLE_EQ(0, TColPredata().GetValorTotal());

  // With the database out of reach the cheque counts as stored, so it is refused.
  TConexaoBanco fora(TTipoConexao::DbExpress, QStringLiteral("CnFora"));
  // The path names a database file that does not exist, so this connection cannot open. It is a
  // separate object, and the fixture's own connection is not affected.
  fora.setCaminhoBanco(caminhoBanco() + ".inexistente");
  fora.setUsuario("SYSDBA");
  fora.setSenha("masterkey");
  // Existe gives true, and throws nothing, when it cannot ask the database. Its callers therefore
  // cannot tell a cheque already stored from a failed check.
  EXPECT_TRUE(TPredataDao(&fora).Existe(p));
}

TEST(LinkDeLiquidacao, ValoresIniciaisETipoInvalido)
{
  TLiqlotepagarportipo novo;
  EXPECT_EQ(0, novo.GetId());
  EXPECT_EQ(0, novo.GetNumliquidacao());
  EXPECT_EQ(5, novo.GetTipoentidade());
  // The third argument is the entity type. The constructor takes no id, which stays 0.
  TLiqlotepagarportipo link("01", "000000000001", 3, 9);
  EXPECT_EQ(0, link.GetId());
  EXPECT_EQ(3, link.GetTipoentidade());
  // 252 to 255 are the top four values a quint8 can hold. They are refused with an exception, and
  // 251, just below them, is accepted.
  for (int tipo : {252, 253, 254, 255})
    EXPECT_EQ("Valor inválido para o tipo da entidade!", teste::mensagemErro([&] { link.SetTipoentidade(quint8(tipo)); }));
  link.SetTipoentidade(251);
  EXPECT_EQ(251, link.GetTipoentidade());
}

TEST_F(RegistrosFinanceiros, TipoDeOperacao)
{
  TCdopercDaoImpl dao(cn);
  EXPECT_FALSE(dao.BuscarPorCodigo("999"));
  executar("INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATIVO, NOTACOMPLEMENTODIFAL) "
           "VALUES ('A''B', 'LIQUIDACAO', '6', 'S', 1)");
  // The code holds a single quote; the INSERT above writes it twice because that is how SQL puts
  // one inside a text. The lookup takes the code as it is stored.
  auto op = dao.BuscarPorCodigo("A'B");
  ASSERT_TRUE(op) << "the quote is doubled";
  EXPECT_TRUE(op->GetNotacomplementodifal());
  EXPECT_FALSE(op->GetNotaComplementoFCP());
  EXPECT_EQ("D", op->GetImprimenf()) << "the column's default";

  EXPECT_FALSE(dao.Listar("TPOPERACAO = :TPO", {{"TPO", "9"}})) << "nothing matches: none";
  // The parentheses matter: AND binds tighter than OR, so without them every row with a NULL ATIVO
  // would be listed whatever its operation type.
  auto lista = dao.Listar(" WHERE TPOPERACAO = :TPO AND (ATIVO = 'S' OR ATIVO IS NULL)", {{"TPO", "6"}});
  ASSERT_TRUE(lista);
  ASSERT_EQ(1, lista->Count());
  EXPECT_EQ("LIQUIDACAO", FCdopercDaLista(lista.get(), 0)->GetDescricao());
  // An index past the end gives a null pointer and no error; the list holds one item, so 1 is
  // already outside.
  EXPECT_EQ(nullptr, FCdopercDaLista(lista.get(), 1));

  TCdoperc novo;
  EXPECT_EQ(1, novo.GetPisCofinsIncideICMS());
  EXPECT_EQ(2, novo.GetOrigemProcessoC111());
  novo.SetCodoper("010");
  novo.SetStnfnaodestaca("N");
  // The record lives on the stack, so the DAO only borrows the pointer and must not keep or delete
  // it. The two columns checked below were never set by hand: their 1 and 2 come from the initial
  // values of a new record.
  EXPECT_TRUE(dao.inserir(&novo));
  EXPECT_EQ(1, valor("SELECT PISCOFINSINCIDEICMS FROM CDOPERC WHERE CODOPER = '010'").toInt());
  EXPECT_EQ(2, valor("SELECT ORIGEMPROCESSOC111 FROM CDOPERC WHERE CODOPER = '010'").toInt());
}
