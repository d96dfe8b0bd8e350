// The payables data module: each window's cached rows are written only when
// the window applies them, inside the transaction it holds, and go back with
// that transaction; the failures of applying, per dataset.
#include "UBancoTeste.h"
#include "UFalhaEmCadaComando.h"
#include "URoteiroMensagens.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "finance/modulos/UDm2.h"
#include "finance/modulos/UDmPag.h"

namespace {

// Gives a QVariant holding a QDateTime at 00:00, so the date columns of the cases carry no time of
// day.
QVariant dmDia(int ano, int mes, int dia) { return QDateTime(QDate(ano, mes, dia), QTime(0, 0)); }

// One row for one dataset of TDmPag. The name in conjunto must equal the dataset's Nome(), since
// dmConjunto searches by it, while tabela and filtro are pasted into SQL as they stand. The filter
// must find this row and no other, because the tests expect counts of exactly 0 or 1.
struct DmCaso {
  const char* conjunto;
  const char* tabela;
  const char* filtro; // WHERE that finds the case's row
  TLinhaCache linha;
  // MoviPag replaces the default with OBSERVACAO, its row having no HISTORICO.
  const char* texto = "HISTORICO"; // the text column the modify changes
};

// A payable with its entry movement, whose number the cash movement and the
// cheques carry, and a bank fee entered in the bank book.
QList<DmCaso> dmCasos()
{
  // The tests pick cases by position: 0 DocuPag, 1 MoviPag, 2 MoviMen, 3 PreData, 4 ChEmiti, 5
  // MoviBan. A new case goes at the end, or those indexes point to other tables. Each call builds
  // a new list, so a test can change its copy of a row without touching the others.
  return {
    {"DocuPag", "DOCUPAG", "CODDOCTO = '123'",
     {{"CODEMPRESA", "01"}, {"TIPODOCTO", "DP"}, {"CODDOCTO", "123"}, {"CODFORNEC", "000001"}, {"VALORDOCTO", 100.0},
      {"VALORDESC", 0.0}, {"VALORPAGO", 0.0}, {"JUROSMULTA", 0.0}, {"DT_VENCIMENTO", dmDia(2024, 5, 10)},
      {"SITUACAO", "1"}, {"HISTORICO", "Compra"}}},
    {"MoviPag", "MOVIPAG", "NUMORD = '000000000001'",
     {{"CODEMPRESA", "01"}, {"TIPODOCTO", "DP"}, {"CODDOCTO", "123"}, {"CODFORNEC", "000001"},
      {"NUMORD", "000000000001"}, {"TIPOMOV", "1"}, {"VALORMOV", 100.0}, {"DT_MOVIMENTO", dmDia(2024, 5, 1)},
      {"OBSERVACAO", "Entrada"}},
     "OBSERVACAO"},
    {"MoviMen", "MOVIMEN", "NUMORD = '000000000001'",
     {{"NUMORD", "000000000001"}, {"CODEMPRESA", "01"}, {"CONTACX", "1010001"}, {"DT_MOVIMENTO", dmDia(2024, 5, 10)},
      {"HISTORICO", "Pagamento"}, {"VALORMOV", 12.5}, {"DC", "D"}}},
    {"PreData", "PREDATA", "NUMCHEQUE = '555'",
     {{"CODEMPRESA", "01"}, {"CODBANCO", "0001"}, {"CODAGEN", "00001"}, {"CONTA", "123"}, {"NUMCHEQUE", "555"},
      {"VLRCHEQUE", 50.0}, {"HISTORICO", "Cheque pre"}, {"NUMORD", "000000000001"}}},
    {"ChEmiti", "CHEMITI", "NUMORD = '000000000001'",
     {{"CODEMPRESA", "01"}, {"CODBANCO", "0001"}, {"CODAGEN", "00001"}, {"CONTA", "123"}, {"NUMORD", "000000000001"},
      {"NUMCHEQUE", "777"}, {"VALORCHEQUE", 30.0}, {"HISTORICO", "Cheque"}}},
    {"MoviBan", "MOVIBAN", "NUMORD = '000000000030'",
     {{"CODEMPRESA", "01"}, {"CODBANCO", "0001"}, {"CODAGEN", "00001"}, {"CONTA", "123"},
      {"DATAMOV", dmDia(2024, 5, 10)}, {"NUMORD", "000000000030"}, {"TIPOLANC", "PAG"}, {"NUMDOC", "1"}, {"DC", "D"},
      {"VALORMOV", 40.0}, {"HISTORICO", "Tarifa"}, {"LANCAVULSO", "S"}}},
  };
}

// The reference belongs to dm and is valid only while dm lives. A name that matches no dataset
// throws, so a misspelt case stops the test instead of exercising another table.
TConjuntoCache& dmConjunto(TDmPag& dm, const QString& nome)
{
  for (TConjuntoCache* c : {&dm.DocuPag(), &dm.MoviPag(), &dm.MoviMen(), &dm.PreData(), &dm.ChEmiti(), &dm.MoviBan()})
    if (c->Nome() == nome) return *c;
  throw EErro("conjunto desconhecido: " + nome);
}

// MoviBan is opened for one account. The four values are the CODEMPRESA, CODBANCO, CODAGEN and
// CONTA of case 5; if they differed, the row would be written but not found again after reopening.
void dmAbrir(TDmPag& dm, TConjuntoCache& c)
{
  if (&c == &dm.MoviBan())
    dm.AbrirMoviBan("01", "0001", "00001", "123");
  else
    c.Abrir();
}

} // namespace

// Each test starts on the test database with a new message script, which records the boxes shown
// instead of leaving them to a user.
class DmModulosPagar : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    roteiro = TRoteiroMensagens::instalar();
  }
  // The extra condition is appended directly after the filter, so it has to bring its own leading
  // " AND ".
  int contar(const DmCaso& caso, const QString& mais = {})
  {
    return valor(QString("SELECT COUNT(*) FROM %1 WHERE %2%3").arg(caso.tabela, caso.filtro, mais)).toInt();
  }
  // Applies in a transaction of the window's and commits or rolls it back.
  void aplicar(TConjuntoCache& c, bool confirmar)
  {
    // The transaction is opened on the shared connection, the one the tests also give to TDmPag,
    // so the dataset finds it active when it applies.
    TTransacao t(TConexao::get()->getConexao());
    TDmPag::AplicarAtualizacoes({&c});
    if (confirmar) {
      t.confirmar();
      // The cache gives up its pending changes only here, after the commit. The other branch
      // leaves this call out, so the same changes are still pending and a second aplicar can write
      // them without the test repeating the edit.
      TDmPag::ConfirmarAtualizacoes({&c});
    } else {
      t.cancelar();
    }
  }
  std::shared_ptr<TRoteiroMensagens> roteiro;
};

// Takes every dataset through insert, modify and delete, each one first rolled back and then
// committed. As the delete comes last, each case leaves its table as it found it.
TEST_F(DmModulosPagar, CadaConjuntoGravaNaTransacaoDaJanelaEVoltaComEla)
{
  TConexaoBanco* cn = TConexao::get()->getConexao();
  TDmPag dm(cn);
  for (const DmCaso& caso : dmCasos()) {
    SCOPED_TRACE(caso.conjunto);
    TConjuntoCache& c = dmConjunto(dm, caso.conjunto);
    dmAbrir(dm, c);
    // The later counts are relative to the rows read at opening, so the test does not depend on
    // the table being empty.
    const int lidas = c.RecordCount();

    // Insert: only in memory until applied; the rollback takes it back, the cache keeps it.
    c.Incluir(caso.linha);
    EXPECT_TRUE(c.AtualizacoesPendentes());
    EXPECT_EQ(contar(caso), 0);
    {
      TTransacao t(cn);
      TDmPag::AplicarAtualizacoes({&c});
      // The query runs on the same connection, inside the open transaction, and so sees the row
      // before any commit. The count of 1 here and 0 after the rollback show that the row was
      // really sent and then undone.
      TConsulta dentro(cn);
      dentro.setSQL(QString("SELECT COUNT(*) FROM %1 WHERE %2").arg(caso.tabela, caso.filtro));
      dentro.Open();
      EXPECT_EQ(dentro.Fields(0).AsInteger(), 1) << "written in the window's transaction";
      t.cancelar();
    }
    EXPECT_EQ(contar(caso), 0);
    EXPECT_TRUE(c.AtualizacoesPendentes());
    aplicar(c, true);
    EXPECT_EQ(contar(caso), 1);
    EXPECT_FALSE(c.AtualizacoesPendentes());
    EXPECT_EQ(c.RecordCount(), lidas + 1);

    // Modify, read back from the database.
    dmAbrir(dm, c);
    // The position is looked up again because reopening replaced the cached rows. A negative
    // result means the row was not found, and the test stops before using it as an index.
    const int linha = c.Localizar(caso.linha);
    ASSERT_GE(linha, 0);
    c.Alterar(linha, {{caso.texto, "Alterado"}});
    const QString alterado = QString(" AND %1 = 'Alterado'").arg(caso.texto);
    // After the rollback the stored text is still the old one, so the count with the extra
    // condition is 0. The next call applies the same pending change and the count becomes 1.
    aplicar(c, false);
    EXPECT_EQ(contar(caso, alterado), 0);
    aplicar(c, true);
    EXPECT_EQ(contar(caso, alterado), 1);

    // Delete.
    c.Excluir(linha);
    // No reopening happened since the modify, so the same position still names the row. The rolled
    // back delete leaves 1 row in the table, the committed one leaves 0.
    aplicar(c, false);
    EXPECT_EQ(contar(caso), 1);
    aplicar(c, true);
    EXPECT_EQ(contar(caso), 0);
    EXPECT_EQ(c.RecordCount(), lidas);
  }
  // Neither the rollbacks nor the commits show the user a message.
  EXPECT_TRUE(roteiro->caixas().isEmpty());
}

TEST_F(DmModulosPagar, CadaJanelaTemSeuModuloENadaSeGravaForaDeTransacao)
{
  TConexaoBanco* cn = TConexao::get()->getConexao();
  // Copied out of the list, which is a temporary and ends with this statement.
  const DmCaso caso = dmCasos()[2];
  TDmPag janela1(cn), janela2(cn);
  janela1.MoviMen().Abrir();
  janela2.MoviMen().Abrir();
  janela1.MoviMen().Incluir(caso.linha);
  EXPECT_FALSE(janela2.MoviMen().AtualizacoesPendentes());
  EXPECT_EQ(janela2.MoviMen().RecordCount(), 0);
  // The second window has nothing pending, so even a committed transaction writes nothing of the
  // first window's row.
  aplicar(janela2.MoviMen(), true);
  EXPECT_EQ(contar(caso), 0) << "the other window's cache is not its own";

  // The call is refused before anything is written, and the row stays pending for a later try
  // inside a transaction.
  EXPECT_EQ(mensagemDe([&] { janela1.MoviMen().AplicarAtualizacoes(); }),
            "As alterações da tabela \"MoviMen\" só podem ser gravadas dentro de uma transação.");
  EXPECT_EQ(contar(caso), 0);
  EXPECT_TRUE(janela1.MoviMen().AtualizacoesPendentes());
  // Cancelling discards the included row itself, not just its pending mark, so the count returns
  // to 0.
  janela1.MoviMen().CancelarAtualizacoes();
  EXPECT_EQ(janela1.MoviMen().RecordCount(), 0);
}

// Stores all six rows first, then makes inserts meet a taken key, a modify meet a changed cheque
// and a delete meet a changed origin. The order matters: the last two blocks work on the rows
// stored at the start.
TEST_F(DmModulosPagar, FalhasAoAplicarPorConjunto)
{
  TConexaoBanco* cn = TConexao::get()->getConexao();
  const QList<DmCaso> casos = dmCasos();
  // One row of each kind already in the database.
  for (const DmCaso& caso : casos) {
    TDmPag dm(cn);
    TConjuntoCache& c = dmConjunto(dm, caso.conjunto);
    dmAbrir(dm, c);
    c.Incluir(caso.linha);
    aplicar(c, true);
  }
  struct Esperado {
    int caso;
    const char* caixa; // nullptr: the failure reaches the window without a box
  };
  const Esperado esperados[] = {
    {0, nullptr},
    {1, nullptr},
    {2, "Atenção!!! Ocorreu o seguinte Erro ao tentar Incluir dados na tabela \"MoviMen\":\r"},
    {3, "Atenção!!! Ocorreu o seguinte Erro ao tentar Incluir dados na tabela \"PreData\":\r"},
  };
  for (const Esperado& e : esperados) {
    const DmCaso& caso = casos[e.caso];
    SCOPED_TRACE(caso.conjunto);
    // A new script per case, so that the count of exactly one box below does not include those of
    // the case before.
    roteiro = TRoteiroMensagens::instalar();
    TDmPag dm(cn);
    TConjuntoCache& c = dmConjunto(dm, caso.conjunto);
    c.Abrir();
    c.Incluir(caso.linha); // the same key again
    TTransacao t(cn);
    // mensagemDe returns "(nenhum erro)" when nothing is thrown. Any other text proves that the
    // error reached the caller, which must happen even when a box was already shown, or the window
    // would go on to commit.
    EXPECT_NE(mensagemDe([&] { TDmPag::AplicarAtualizacoes({&c}); }), "(nenhum erro)");
    t.cancelar();
    if (e.caixa) {
      ASSERT_EQ(roteiro->caixas().size(), 1);
      EXPECT_TRUE(roteiro->ultimoTexto().startsWith(e.caixa)) << roteiro->ultimoTexto().toStdString();
    } else {
      EXPECT_TRUE(roteiro->caixas().isEmpty());
    }
    EXPECT_TRUE(c.AtualizacoesPendentes()) << "kept for another try";
    // The one row is the one stored at the start; the repeated insert added nothing.
    EXPECT_EQ(contar(caso), 1);
  }

  // A cheque changed by someone else since it was read: the modify is refused.
  {
    roteiro = TRoteiroMensagens::instalar();
    TDmPag dm(cn);
    dm.ChEmiti().Abrir();
    // The row has to be read and located while NUMCHEQUE is still 777. The direct update then
    // makes it 778, and the window's change to HISTORICO alone is refused because of a column it
    // never touched.
    const int linha = dm.ChEmiti().Localizar(casos[4].linha);
    executar("UPDATE CHEMITI SET NUMCHEQUE = '778' WHERE NUMORD = '000000000001'");
    dm.ChEmiti().Alterar(linha, {{"HISTORICO", "Outro"}});
    TTransacao t(cn);
    EXPECT_NE(mensagemDe([&] { dm.ChEmiti().AplicarAtualizacoes(); }), "(nenhum erro)");
    t.cancelar();
    EXPECT_TRUE(roteiro->ultimoTexto().startsWith(
      "Atenção!!! Ocorreu o seguinte Erro ao tentar Alterar dados na tabela \"ChEmiti\":\rNão foi possível alterar"));
  }

  // A bank movement whose origin another branch wrote after it was read stays, and the cached changes are dropped.
  roteiro = TRoteiroMensagens::instalar();
  TDmPag dm(cn);
  dm.AbrirMoviBan("01", "0001", "00001", "123");
  // With a single row for the account, index 0 below is certainly movement 000000000030.
  ASSERT_EQ(dm.MoviBan().RecordCount(), 1);
  executar("UPDATE MOVIBAN SET CODEMPRESAORIGEM = '02' WHERE NUMORD = '000000000030'");
  dm.MoviBan().Excluir(0);
  {
    TTransacao t(cn);
    EXPECT_NE(mensagemDe([&] { dm.MoviBan().AplicarAtualizacoes(); }), "(nenhum erro)");
    t.cancelar();
  }
  EXPECT_TRUE(roteiro->ultimoTexto().startsWith(
    "Atenção!!! Ocorreu o seguinte Erro ao tentar Excluir dados da tabela \"MoviBan\":\r"));
  EXPECT_EQ(contar(casos[5]), 1);
  // Unlike the refused inserts above, which stay pending, nothing is left here to apply again. The
  // delete has to be made anew on rows read again.
  EXPECT_FALSE(dm.MoviBan().AtualizacoesPendentes());
  EXPECT_EQ(dm.MoviBan().RecordCount(), 1) << "the deleted row is back in the window";
  // Read again with the origin it has now, the delete goes through.
  dm.AbrirMoviBan("01", "0001", "00001", "123");
  dm.MoviBan().Excluir(0);
  aplicar(dm.MoviBan(), true);
  EXPECT_EQ(contar(casos[5]), 0);
}

TEST_F(DmModulosPagar, MovimentosBancariosDeUmaContaPorData)
{
  TConexaoBanco* cn = TConexao::get()->getConexao();
  TDmPag dm(cn);
  dm.AbrirMoviBan("01", "0001", "00001", "123");
  // A copy of case 5, reused with small changes: number 30 on 10 May, 31 on 11 May, and 32 also on
  // 11 May but in account 999.
  TLinhaCache linha = dmCasos()[5].linha;
  dm.MoviBan().Incluir(linha);
  linha["NUMORD"] = "000000000031";
  linha["DATAMOV"] = dmDia(2024, 5, 11);
  dm.MoviBan().Incluir(linha);
  linha["NUMORD"] = "000000000032";
  linha["CONTA"] = "999";
  // Included although the dataset was opened for account 123: the account limits what is read, not
  // what can be written. On reopening, this row is the one missing from the count of 2.
  dm.MoviBan().Incluir(linha);
  aplicar(dm.MoviBan(), true);
  dm.AbrirMoviBan("01", "0001", "00001", "123");
  EXPECT_EQ(dm.MoviBan().RecordCount(), 2);
  // The date leaves out movement 30, of 10 May, and the account leaves out 32, so only 31 remains.
  dm.AbrirMoviBan("01", "0001", "00001", "123", QDate(2024, 5, 11));
  ASSERT_EQ(dm.MoviBan().RecordCount(), 1);
  EXPECT_EQ(dm.MoviBan().Valor(0, "NUMORD").toString(), "000000000031");
  dm.AbrirMoviBan("01", "0001", "00001", "123", {}, "%", "PAG", "9");
  EXPECT_EQ(dm.MoviBan().RecordCount(), 0);
}

TEST_F(DmModulosPagar, FornecedorPorFilialEParametros)
{
  TConexaoBanco* cn = TConexao::get()->getConexao();
  TDmPag dm(cn);
  EXPECT_FALSE(dm.FLocalizaCompFornece("01", "000001"));
  // A search without result still leaves the dataset open, only empty, so its state can be read
  // after a false.
  EXPECT_TRUE(dm.CompFornece().Active());
  EXPECT_TRUE(dm.CompFornece().IsEmpty());
  executar("INSERT INTO COMPFORNECE (CODEMPRESA, CODFORNEC) VALUES ('01', '000001')");
  EXPECT_TRUE(dm.FLocalizaCompFornece("01", "000001"));
  EXPECT_EQ(dm.CompFornece().FieldByName("CODFORNEC").AsString().trimmed(), "000001");
  // The supplier exists for branch 01 only; the code alone is not enough to find it.
  EXPECT_FALSE(dm.FLocalizaCompFornece("02", "000001"));

  EXPECT_FALSE(dm.MvIntegAtivo());
  TDm2 dm2(cn);
  EXPECT_TRUE(dm2.Filiais().Active());
  EXPECT_TRUE(dm2.TipoFor().Active());
  EXPECT_FALSE(dm2.Bancos().Active()) << "opened by the windows that use it";
}

TEST_F(DmModulosPagar, LancamentoDaJanelaEmUmaTransacao)
{
  TConexaoBanco* cn = TConexao::get()->getConexao();
  const QList<DmCaso> casos = dmCasos();
  // Held by pointer because preparar replaces the module for each run. Both lambdas capture it by
  // reference and so use the current one.
  std::unique_ptr<TDmPag> dm;
  // Every run starts with new caches holding the same three pending inserts, and with no boxes
  // left from a failed run.
  const auto preparar = [&] {
    roteiro = TRoteiroMensagens::instalar();
    dm = std::make_unique<TDmPag>(cn);
    for (int i : {0, 1, 2}) {
      TConjuntoCache& c = dmConjunto(*dm, casos[i].conjunto);
      c.Abrir();
      c.Incluir(casos[i].linha);
    }
  };
  // What a payable's entry does: the payable, its entry movement and the cash movement in one transaction.
  const auto lancar = [&] {
    TTransacao t(cn);
    TDmPag::AplicarAtualizacoes({&dm->DocuPag(), &dm->MoviPag(), &dm->MoviMen()});
    t.confirmar();
    TDmPag::ConfirmarAtualizacoes({&dm->DocuPag(), &dm->MoviPag(), &dm->MoviMen()});
  };
  teste::verificaFalhaEmCadaComando(conexao(), {"DOCUPAG", "MOVIPAG", "MOVIMEN"}, lancar, preparar);
  // One row in each table, 1 + 1 + 1: the failed attempts left nothing behind and the entry went
  // through once.
  EXPECT_EQ(contar(casos[0]) + contar(casos[1]) + contar(casos[2]), 3);
}

// The lookup module's supplier by code and the moves of its tables: an
// unknown code leaves a table where it was, and only the four filter tables
// can be tied to a list.
TEST_F(DmModulosPagar, LookupsFornecedorEPosicaoDasTabelas)
{
  TConexaoBanco* cn = TConexao::get()->getConexao();
  // MATCHING makes this an update when the code already exists, so the test works whether or not
  // the database brings these rows.
  executar("UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('01', 'UM') MATCHING (CODEMPRESA)");
  executar("UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('02', 'DOIS') MATCHING (CODEMPRESA)");
  executar("UPDATE OR INSERT INTO FORNECE (CODFORNEC, NOME) VALUES ('000007', 'SETE LTDA') MATCHING (CODFORNEC)");
  TDm2 dm2(cn);
  EXPECT_TRUE(dm2.FLocalizaFornecedor("000007"));
  EXPECT_EQ(dm2.Fornece().FieldByName("NOME").AsString().trimmed(), "SETE LTDA");
  EXPECT_FALSE(dm2.FLocalizaFornecedor("999999"));
  // The failed search empties the dataset, so the supplier found before cannot be taken for the
  // new one.
  EXPECT_TRUE(dm2.Fornece().IsEmpty());

  // Reads the current row at each call, so it shows where the previous move left the table.
  const auto atual = [&dm2] { return dm2.Filiais().FieldByName("CODEMPRESA").AsString().trimmed(); };
  dm2.PLocaliza(dm2.Filiais(), "02");
  EXPECT_EQ(atual(), "02");
  dm2.PLocaliza(dm2.Filiais(), "99");
  EXPECT_EQ(atual(), "02") << "an unknown code moves nothing";
  // A null value behaves like an unknown code: the table stays on 02.
  dm2.PLocaliza(dm2.Filiais(), QVariant());
  EXPECT_EQ(atual(), "02");
  dm2.PLocaliza(dm2.Filiais(), "01");
  EXPECT_EQ(atual(), "01");
  EXPECT_THROW(dm2.PLigaLista(dm2.Bancos(), nullptr, nullptr), EErro);
}
