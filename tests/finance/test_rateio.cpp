// The split of instalments over cost centres and cash accounts: the lists that
// carry it, its storage (RATEIOCXACENTROCUSTO) and the editor "Rateio por
// Centro de Custo" driven offscreen: totals, duplicate checks, what is stored
// at confirmation, in one transaction, and what is handed back.
#include "UApoioCadastros.h"
#include "UCliqueUsuario.h"
#include "UFalhaEmCadaComando.h"
#include "UGestosUsuario.h"
#include "UVerificaLayout.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UTransacao.h"
#include "core/controles/UServicosJanelas.h"
#include "finance/docupag/UDocupag.h"
#include "finance/rateio/UFrmRateio.h"
#include "finance/rateio/UListaRateio.h"
#include "finance/rateio/URateioCxaCentroCustoDao.h"
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

// The set of tables that ConfirmacaoNumaTransacao hands to the failure check. A table that the
// confirmation starts to write belongs here too.
const QStringList kRtTabelas = {"RATEIOCXACENTROCUSTO"};

// The fixed type, branch, agent and due date leave codDocto as the only part of the key that
// varies. They also match the rows written by grava ('01', 'DP', '000007'), so PCarregaContas
// finds the shares of a document built here. The object comes from new and no test deletes it:
// pass it straight to TListaDocsRateio::Add.
TDadosDocRateio* rtDoc(const QString& codDocto, double valor, double juros = 0, short origem = orPagar,
                       const QString& situacao = {})
{
  auto* d = new TDadosDocRateio;
  d->CodDocto = codDocto;
  d->TipoDocto = QStringLiteral("DP");
  d->CodEmpresa = QStringLiteral("01");
  d->CodAgente = QStringLiteral("000007");
  d->DtVencimento = QStringLiteral("10/03/2024");
  d->Situacao = situacao;
  d->Origem = origem;
  d->ValorParcela = valor;
  d->Juros = juros;
  return d;
}

// Appends to the document's own Contas, so it works for a document on the stack as well as for one
// already in a list. It does not check for an equal pair of centre and account; that check belongs
// to the editor.
void rtConta(TDadosDocRateio* d, const QString& cc, const QString& cx, double valor)
{
  auto* c = new TContaRateio;
  c->CentroCusto = cc;
  c->ContaCx = cx;
  c->Valor = valor;
  d->Contas.Add(c);
}

} // namespace

// ---------------------------------------------------------------- the lists

TEST(RtListas, TotalDasContasSemArredondamento)
{
  TDadosDocRateio d;
  EXPECT_EQ(d.Contas.GetValorTotal(), 0);
  EXPECT_EQ(d.Origem, 0);
  EXPECT_EQ(d.Contas.Count(), 0);
  // The third decimal is the point here: 33.33 + 33.335 must give 66.665. Rounding each share, or
  // the sum, to cents could not give that value.
  rtConta(&d, "0000012", "1010001", 33.33);
  rtConta(&d, "0000015", "1010001", 33.335);
  EXPECT_DOUBLE_EQ(d.Contas.GetValorTotal(), 66.665);
  EXPECT_EQ(d.Contas.GetItem(1)->CentroCusto, "0000015");
}

TEST(RtListas, ProcuraPelaChave)
{
  TListaDocsRateio lista;
  EXPECT_EQ(lista.IndexOfChave({"DOC1", "DP", "01", "000007"}), -1);
  lista.Add(rtDoc("DOC1", 100));
  lista.Add(rtDoc("doc2", 50));
  // Add accepts an equal key and returns the new index, here 2. Only IndexOfChave tells a caller
  // that the document is already there, and it answers with the earliest position, 0.
  const int dup = lista.Add(rtDoc("DOC1", 70)); // a caller that adds without looking up
  EXPECT_EQ(dup, 2);
  struct Caso {
    TChaveDocumento chave;
    int esperado;
  } casos[] = {
    {{"DOC1", "DP", "01", "000007"}, 0},  // the first of two equal keys
    {{"doc2", "DP", "01", "000007"}, 1},
    {{"DOC2", "DP", "01", "000007"}, -1}, // letter case counts
    {{"DOC1", "DR", "01", "000007"}, -1}, // type only differs
    {{"DOC1", "DP", "02", "000007"}, -1}, // branch only differs
    {{"DOC1", "DP", "01", "000008"}, -1}, // agent only differs
  };
  for (const Caso& c : casos) EXPECT_EQ(lista.IndexOfChave(c.chave), c.esperado) << c.chave.CodDocto.toStdString();

  // The payable's supplier code takes the place of CodAgente in the key. With the same four values
  // as "doc2" it is found at index 1.
  TDocupag p;
  p.SetCodempresa("01");
  p.SetCodfornec("000007");
  p.SetCoddocto("doc2");
  p.SetTipodocto("DP");
  EXPECT_EQ(lista.IndexOfDocupag(p), 1);
  // Changing the type alone is enough for the lookup to miss, as it is with a key given directly.
  p.SetTipodocto("NF");
  EXPECT_EQ(lista.IndexOfDocupag(p), -1);
}

// ---------------------------------------------------------------- storage

class RtArmazenamento : public TesteCadastro {
protected:
  // Writes the row by plain SQL, so the storage tests do not depend on the DAO they check. The
  // value is formatted with two decimals and a point, as SQL needs; a third decimal would be lost
  // here. SEQUENCIA is '1', which lets a test tell these rows from the ones the editor writes.
  void grava(const QString& doc, const QString& origem, const QString& cc, const QString& cx, double valor)
  {
    executar(QStringLiteral("INSERT INTO RATEIOCXACENTROCUSTO (CODEMPRESA, DOCUMENTO, TIPODOCTO, CODAGENTE, TIPOORIGEM,"
                            " CENTROCUSTO, CONTACX, VALOR, SEQUENCIA) VALUES ('01', '%1', 'DP', '000007', '%2', '%3',"
                            " '%4', %5, '1')")
               .arg(doc, origem, cc, cx, QString::number(valor, 'f', 2)));
  }
  // Counts by document number alone, so rows of any origin, centre or account are included.
  int linhas(const QString& doc) { return contagem("SELECT COUNT(*) FROM RATEIOCXACENTROCUSTO WHERE DOCUMENTO = '" + doc + "'"); }
  TRateioCxaCentroCustoDao dao() { return TRateioCxaCentroCustoDao(TConexoesPrograma::get()->CnOrvalis()); }
};

TEST_F(RtArmazenamento, ConfereTotalArredondado)
{
  // A document without rows has a total of zero, which agrees with "0,00".
  EXPECT_TRUE(dao().FConfereTotalRateio("01", "DP", "DOC1", "000007", "P", "0,00"));
  // 33.33 + 33.33 + 33.34 is 100.00 in cents, but a sum of doubles may miss it by a tiny fraction;
  // the comparison has to round before it decides.
  grava("DOC1", "P", "0000012", "1010001", 33.33);
  grava("DOC1", "P", "0000015", "1010001", 33.33);
  grava("DOC1", "P", "0000015", "1010002", 33.34);
  // Counted by mistake, this row would bring the total of origin P to 105.00 and fail the next
  // check.
  grava("DOC1", "R", "0000015", "1010002", 5); // another origin does not count
  EXPECT_TRUE(dao().FConfereTotalRateio("01", "DP", "DOC1", "000007", "P", "100,00"));
  // Rounding must not become a tolerance: one cent of difference is still a mismatch.
  EXPECT_FALSE(dao().FConfereTotalRateio("01", "DP", "DOC1", "000007", "P", "99,99"));
  EXPECT_TRUE(dao().FConfereTotalRateio("01", "DP", "DOC1", "000007", "R", "5"));

  // Origem stays at its initial 0, and the load still brings the three P rows and the R row.
  TDadosDocRateio d;
  d.CodEmpresa = "01";
  d.CodDocto = "DOC1";
  d.TipoDocto = "DP";
  d.CodAgente = "000007";
  dao().PCarregaContas(d);
  EXPECT_EQ(d.Contas.Count(), 4); // every stored row, whatever its origin
}

// The movement number decides what goes. Blank: nothing is deleted. A movement no payable carries:
// the document given is used, limited to the pair, or all its shares when the pair is empty. A
// movement with payables: the shares of all its documents go and the pair is ignored, so DOC1
// loses 0000015 too although 0000012 was given.
TEST_F(RtArmazenamento, ExcluiRateioDoMovimento)
{
  struct Caso {
    const char* nome;
    QString numOrd, cc, cx;
    int restamDoc1, restamDoc2;
  } casos[] = {
    {"sem movimento", "  ", "", "", 2, 1},
    {"movimento sem documentos, par dado", "000000000099", "0000012", "1010001", 1, 1},
    {"movimento sem documentos, todos", "000000000099", "", "", 0, 1},
    {"documentos do movimento", "000000000001", "0000012", "1010001", 0, 0},
  };
  // Both payables carry movement 000000000001, which is how deleting by DOC1 reaches the shares of
  // DOC2. No payable carries 000000000099.
  executar("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, DT_VENCIMENTO, NUMORD, VALORDOCTO, VALORPAGO)"
           " VALUES ('01', 'DP', 'DOC1', '000007', '2024-03-10', '000000000001', 0, 0)");
  executar("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, DT_VENCIMENTO, NUMORD, VALORDOCTO, VALORPAGO)"
           " VALUES ('01', 'DP', 'DOC2', '000007', '2024-04-10', '000000000001', 0, 0)");
  for (const Caso& c : casos) {
    // Each case starts from the same three rows, two of DOC1 and one of DOC2, so the expected
    // counts do not depend on the order of the cases.
    executar("DELETE FROM RATEIOCXACENTROCUSTO");
    grava("DOC1", "P", "0000012", "1010001", 60);
    grava("DOC1", "P", "0000015", "1010001", 40);
    grava("DOC2", "P", "0000015", "1010001", 10);
    {
      TTransacao t(TConexoesPrograma::get()->CnOrvalis());
      dao().PExcluiRateioDocumento("01", "DP", "DOC1", "000007", c.cc, c.cx, "P", c.numOrd);
      // Without this the transaction is rolled back at the end of the block, and the counts would
      // stay at 2 and 1 in every case.
      t.confirmar();
    }
    EXPECT_EQ(linhas("DOC1"), c.restamDoc1) << c.nome;
    EXPECT_EQ(linhas("DOC2"), c.restamDoc2) << c.nome;
  }
}

// ---------------------------------------------------------------- the editor

class RtEditor : public RtArmazenamento {
protected:
  // The base fixture runs first, since the inserts need its database. The descriptions matter as
  // well: a test reads 'ADMINISTRATIVO' back from the form.
  void SetUp() override
  {
    RtArmazenamento::SetUp();
    executar("INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000012', 'ADMINISTRATIVO')");
    executar("INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000015', 'COMERCIAL')");
    executar("INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0001000', 'GRUPO')");
    executar("INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('1010001', 'DESPESAS GERAIS', 'D')");
    executar("INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('1010002', 'ALUGUEL', 'D')");
    executar("INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('2010001', 'RECEITAS', 'C')");
  }
  // The order counts. janela is set first because bt, ed and grade search through it; the list is
  // loaded before the window is shown; and reading the messages at the end discards those of the
  // opening, so a test sees only what its own steps caused.
  TfrmRateio* abreEditor(TListaDocsRateio& lista, bool somenteValor = false)
  {
    auto* f = new TfrmRateio;
    janela = f;
    f->PPreparaEdicao(lista, somenteValor);
    mostra(f);
    novasMensagens();
    return f;
  }
  // Returns null when the form has no grid of that name, and the callers use the result unchecked:
  // nome must be the grid's exact object name.
  QTableWidget* grade(const char* nome) const { return janela->findChild<QTableWidget*>(QString::fromLatin1(nome)); }
  // A share included through the entry fields; the messages it gave.
  QStringList inclui(const QString& cc, const QString& cx, const QString& valor)
  {
    // The entry fields are enabled only after this click. If "BtOk" refuses the share they stay
    // open, and the caller has to click "BtCancelar" before including another.
    teste::clica(bt("BtIncluir"));
    ed("CodCentroCusto")->setText(cc);
    ed("CodContaCaixa")->setText(cx);
    ed("VlrParcRateio")->setText(valor);
    teste::clica(bt("BtOk"));
    return novasMensagens();
  }
  void selecionaRateio(int linha) { grade("GridRateio")->setCurrentCell(linha, 0); }
  // Selects the share of that cost centre (stored rows come in no set order).
  void selecionaCentro(const QString& cc)
  {
    QTableWidget* g = grade("GridRateio");
    for (int r = 0; r < g->rowCount(); ++r)
      if (g->item(r, 0)->text() == cc) {
        g->setCurrentCell(r, 0);
        return;
      }
    // This records a failure but does not stop the test: the steps that follow act on whatever
    // share was selected before.
    ADD_FAILURE() << "sem rateio do centro " << cc.toStdString();
  }
  // The result is read from the dialog after it has closed, so the window object must still exist
  // at that point.
  bool aceito() const { return static_cast<QDialog*>(janela.data())->result() == QDialog::Accepted; }
  // Reads a single value, so the centre should have one stored row when this is used.
  QString sequenciaGravada(const QString& cc)
  {
    return valor("SELECT SEQUENCIA FROM RATEIOCXACENTROCUSTO WHERE CENTROCUSTO = '" + cc + "'").toString();
  }
};

// Both documents arrive with a share, but the editor keeps only those of the first. The second
// opens empty, and after confirmation its Contas is empty in the caller's list too, while its
// other fields, such as origin and due date, come back unchanged.
TEST_F(RtEditor, SoOPrimeiroDocumentoTrazSuasContas)
{
  TListaDocsRateio lista;
  lista.Add(rtDoc("DOC1", 100));
  rtConta(lista.GetItem(0), "0000012", "1010001", 100);
  lista.Add(rtDoc("DOC2", 50));
  rtConta(lista.GetItem(1), "0000015", "1010001", 50);
  TfrmRateio* f = abreEditor(lista);
  EXPECT_EQ(grade("GridDocumentos")->rowCount(), 2);
  EXPECT_EQ(grade("GridRateio")->rowCount(), 1);
  // The account is stored as 1010001 and shown with points; the entry field accepts either form.
  EXPECT_EQ(grade("GridRateio")->item(0, 2)->text(), "10.10.001");
  EXPECT_EQ(ed("vlrParcela")->text(), "100,00");
  EXPECT_EQ(ed("vlrRateio")->text(), "100,00");
  grade("GridDocumentos")->setCurrentCell(1, 0);
  EXPECT_EQ(grade("GridRateio")->rowCount(), 0);
  EXPECT_EQ(ed("vlrParcela")->text(), "50,00");

  teste::clica(f, "BtConfirma"); // the second document, shown, has no share yet
  EXPECT_EQ(novasMensagens(), QStringList{"O Rateio não foi informado."});
  // An open document without shares blocks the confirmation only while it is the one shown. With
  // the first document selected the same click succeeds.
  grade("GridDocumentos")->setCurrentCell(0, 0);
  teste::clica(f, "BtConfirma");
  EXPECT_TRUE(aceito());
  EXPECT_EQ(novasMensagens(), QStringList{"Dados gravados com sucesso."});
  ASSERT_EQ(lista.Count(), 2);
  EXPECT_EQ(lista.GetItem(0)->Contas.Count(), 1);
  EXPECT_EQ(lista.GetItem(1)->Contas.Count(), 0);
  EXPECT_EQ(lista.GetItem(1)->Origem, orPagar);
  EXPECT_EQ(lista.GetItem(1)->DtVencimento, "10/03/2024");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM RATEIOCXACENTROCUSTO"), 1);
  // The stored row carries the editing number of this window, which links it to the edit that
  // wrote it.
  EXPECT_EQ(sequenciaGravada("0000012"), f->Sequencia());
}

TEST_F(RtEditor, LancamentosConferidosNaInclusao)
{
  TListaDocsRateio lista;
  lista.Add(rtDoc("DOC1", 100));
  abreEditor(lista);
  // The cases build on each other in one editor, and linhas is the grid's total after each. The
  // accepted shares are 40 + 25 + 35, which gives the 100,00 checked at the end; a refused share
  // that slipped in would change both the count and the total.
  struct Caso {
    QString cc, cx, valor;
    QStringList mensagens;
    int linhas;
  } casos[] = {
    {"12", "1010001", "40,00", {}, 1},                                             // typed code padded with zeros
    {"0001000", "1010001", "10,00", {"Centro de custo inválido."}, 1},             // a group ending in 000
    {"0000099", "1010001", "10,00", {"Centro de custo inválido."}, 1},
    {"0000015", "2010001", "10,00", {"Conta caixa inválida."}, 1},                 // a credit account for a payable
    {"0000015", "1010001", "0", {"Valor deve ser maior que zero."}, 1},
    {"0000012", "10.10.001", "10,00", {"Já foi feito um lançamento para este centro de custo e conta caixa."}, 1},
    {"0000012", "1010002", "25,00", {}, 2},                                        // same centre, another account
    {"0000015", "1010001", "35,00", {}, 3},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(inclui(c.cc, c.cx, c.valor), c.mensagens) << c.cc.toStdString() << " " << c.cx.toStdString();
    // A refused share leaves its fields open and "BtIncluir" disabled, so the pending inclusion is
    // dropped before the next case.
    if (!c.mensagens.isEmpty()) teste::clica(bt("BtCancelar"));
    EXPECT_EQ(grade("GridRateio")->rowCount(), c.linhas) << c.cc.toStdString();
  }
  EXPECT_EQ(grade("GridRateio")->item(0, 0)->text(), "0000012");
  EXPECT_EQ(ed("vlrRateio")->text(), "100,00");
}

TEST_F(RtEditor, CodigoDigitadoEConferidoAoSairComEnter)
{
  TListaDocsRateio lista;
  lista.Add(rtDoc("DOC1", 100));
  abreEditor(lista);
  tecla(Qt::Key_F2);
  EXPECT_EQ(foco(), ed("CodCentroCusto"));
  // The description follows the typing, so "12" already finds the centre. The code itself is
  // padded to 0000012 only when Enter leaves the field.
  digita("12");
  EXPECT_EQ(janela->findChild<QComboBox*>("MostraDescricaoCC")->currentText(), "ADMINISTRATIVO");
  tecla(Qt::Key_Return);
  EXPECT_EQ(ed("CodCentroCusto")->text(), "0000012");
  EXPECT_NE(foco(), ed("CodCentroCusto"));
  // The check above proves only that the focus left the centre field, so it is placed on the
  // account here.
  ed("CodContaCaixa")->setFocus();
  // No such account was inserted in SetUp. Unlike the valid centre, it gives a message and the
  // focus stays in the field.
  digita("1010009");
  tecla(Qt::Key_Return);
  EXPECT_EQ(novasMensagens(), QStringList{"Conta caixa inválida."});
  EXPECT_EQ(foco(), ed("CodContaCaixa"));
  // Escape acts on the innermost state first: it ends the inclusion and leaves the window open.
  tecla(Qt::Key_Escape); // leaves the pending inclusion
  EXPECT_TRUE(bt("BtIncluir")->isEnabled());
  EXPECT_TRUE(janela->isVisible());
}

TEST_F(RtEditor, TotalConferidoNaConfirmacao)
{
  // The document is worth 100 with 5 of interest. With somenteValor the shares must add up to 100;
  // without it they must reach 105, so 100,00 alone is refused and 100,00 + 5,00 passes.
  struct Caso {
    bool somenteValor;
    QStringList valores;
    bool aceita;
  } casos[] = {
    {true, {"100,00"}, true},
    {false, {"100,00"}, false},
    {false, {"100,00", "5,00"}, true},
    {true, {"33,33", "33,33", "33,34"}, true}, // compared after rounding to 2 decimals
  };
  for (const Caso& c : casos) {
    executar("DELETE FROM RATEIOCXACENTROCUSTO");
    TListaDocsRateio lista;
    lista.Add(rtDoc("DOC1", 100, 5));
    TfrmRateio* f = abreEditor(lista, c.somenteValor);
    // The pairs must differ, since the editor refuses a repeated one. There are three, so a case
    // can hold at most three values.
    const QStringList pares[] = {{"0000012", "1010001"}, {"0000012", "1010002"}, {"0000015", "1010001"}};
    for (int i = 0; i < c.valores.size(); ++i) inclui(pares[i][0], pares[i][1], c.valores[i]);
    teste::clica(f, "BtConfirma");
    EXPECT_EQ(aceito(), c.aceita) << c.valores.join(' ').toStdString();
    if (!c.aceita) {
      EXPECT_EQ(novasMensagens(), QStringList{"Valor do documento selecionado difere do valor rateado.\rFavor verificar."});
      EXPECT_EQ(contagem("SELECT COUNT(*) FROM RATEIOCXACENTROCUSTO"), 0);
    } else {
      EXPECT_EQ(contagem("SELECT COUNT(*) FROM RATEIOCXACENTROCUSTO"), c.valores.size());
      EXPECT_EQ(lista.GetItem(0)->Contas.Count(), c.valores.size());
    }
    // The confirmation writes back into lista, so the editor is deleted while the list still
    // exists. The next case then opens a new window.
    delete janela.data();
  }
}

// The first document is shown and fully split, yet the second still stops the confirmation. Only
// its situation makes the difference: in SoOPrimeiroDocumentoTrazSuasContas an open second
// document without shares lets it pass.
TEST_F(RtEditor, TituloLiquidadoExigeRateio)
{
  TListaDocsRateio lista;
  lista.Add(rtDoc("DOC1", 100));
  rtConta(lista.GetItem(0), "0000012", "1010001", 100);
  lista.Add(rtDoc("DOC2", 80, 0, orPagar, "Liquidado"));
  TfrmRateio* f = abreEditor(lista);
  // Not open and without a liquidation movement: its values become 0.
  EXPECT_EQ(lista.GetItem(1)->ValorParcela, 0);
  grade("GridDocumentos")->setCurrentCell(0, 0);
  teste::clica(f, "BtConfirma");
  EXPECT_EQ(novasMensagens(), QStringList{"Título liquidado. O rateio é obrigatório."});
  EXPECT_FALSE(aceito());
}

// For a debit the editor checks and accepts the split as usual but writes no row. The caller gets
// the shares only through the list.
TEST_F(RtEditor, OutrasOrigensNaoGravam)
{
  TListaDocsRateio lista;
  lista.Add(rtDoc("DOC1", 100, 0, orDebito));
  TfrmRateio* f = abreEditor(lista);
  inclui("0000012", "1010001", "100,00");
  teste::clica(f, "BtConfirma");
  EXPECT_TRUE(aceito());
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM RATEIOCXACENTROCUSTO"), 0);
  EXPECT_EQ(lista.GetItem(0)->Contas.Count(), 1);
}

// "&Exclusão" removes the stored row only when the split is confirmed: leaving
// or cancelling keeps it.
TEST_F(RtEditor, ExclusaoSoNaConfirmacao)
{
  struct Caso {
    const char* saida;
    int restam;
  } casos[] = {{"sair", 2}, {"cancelar", 2}, {"confirmar", 1}};
  for (const Caso& c : casos) {
    executar("DELETE FROM RATEIOCXACENTROCUSTO");
    grava("DOC1", "P", "0000012", "1010001", 60);
    grava("DOC1", "P", "0000015", "1010001", 40);
    TListaDocsRateio lista;
    // The stored shares add up to 100 but the document is worth 60: once the 40 of centre 0000015
    // is excluded, the remaining 60 agrees and the confirmation can pass.
    lista.Add(rtDoc("DOC1", 60));
    dao().PCarregaContas(*lista.GetItem(0));
    TfrmRateio* f = abreEditor(lista);
    selecionaCentro("0000015");
    mensagens->responder(true);
    teste::clica(bt("BtExcluir"));
    EXPECT_EQ(grade("GridRateio")->rowCount(), 1) << c.saida;
    EXPECT_EQ(linhas("DOC1"), 2) << c.saida; // nothing reaches the table yet
    if (QLatin1String(c.saida) == QLatin1String("sair")) {
      // Answering No keeps the edited state, so the grid still has one share. The question is
      // message 1 because message 0 is the exclusion's own, not read until now.
      mensagens->responder(false);
      tecla(Qt::Key_Escape); // pending changes: asks whether to cancel them
      EXPECT_EQ(novasMensagens().value(1), "Deseja cancelar todas alterações?");
      EXPECT_EQ(grade("GridRateio")->rowCount(), 1);
      teste::clica(bt("BtVoltar"));
      EXPECT_FALSE(aceito());
      // The exclusion lived only in the editor: leaving without confirming gives the caller back
      // both shares.
      EXPECT_EQ(lista.GetItem(0)->Contas.Count(), 2);
    } else if (QLatin1String(c.saida) == QLatin1String("cancelar")) {
      mensagens->responder(true);
      // This button undoes the whole edit, unlike "BtCancelar", which drops one pending entry. The
      // list of excluded shares must be emptied too, or a later confirmation would delete a row
      // that is back in the grid.
      teste::clica(bt("BtCancel"));
      EXPECT_EQ(grade("GridRateio")->rowCount(), 2);
      EXPECT_TRUE(f->Excluidas().isEmpty());
    } else {
      teste::clica(f, "BtConfirma");
      EXPECT_TRUE(aceito()) << novasMensagens().join('|').toStdString();
    }
    EXPECT_EQ(linhas("DOC1"), c.restam) << c.saida;
    delete janela.data();
  }
}

// A share moved to another pair leaves no row of the old pair behind.
TEST_F(RtEditor, AlteracaoDoParRemoveOParAntigo)
{
  grava("DOC1", "P", "0000012", "1010001", 100);
  TListaDocsRateio lista;
  lista.Add(rtDoc("DOC1", 100));
  dao().PCarregaContas(*lista.GetItem(0));
  TfrmRateio* f = abreEditor(lista);
  selecionaRateio(0);
  teste::clica(bt("BtAlterar"));
  // "A" marks an alteration in progress, so "BtOk" replaces the selected share instead of adding
  // another.
  EXPECT_EQ(f->Operacao(), "A");
  ed("CodContaCaixa")->setText("1010002");
  teste::clica(bt("BtOk"));
  teste::clica(f, "BtConfirma");
  EXPECT_TRUE(aceito());
  // One row must remain: two would mean that the old account 1010001 was left beside the new one.
  EXPECT_EQ(linhas("DOC1"), 1);
  EXPECT_EQ(valor("SELECT CONTACX FROM RATEIOCXACENTROCUSTO").toString(), "1010002");
}

// Editing numbers beyond 7 digits still find the shares of the document.
TEST_F(RtEditor, SequenciaLongaGuardadaInteira)
{
  // The editor draws the next value when it opens, 123456790, which has nine digits. A number cut
  // short on the way would no longer match the one kept with the shares, and the grid would come
  // up empty.
  executar("SET GENERATOR G_ENCELIQ TO 123456789");
  TListaDocsRateio lista;
  lista.Add(rtDoc("DOC1", 100));
  rtConta(lista.GetItem(0), "0000012", "1010001", 100);
  TfrmRateio* f = abreEditor(lista);
  EXPECT_EQ(f->Sequencia(), "123456790");
  EXPECT_EQ(grade("GridRateio")->rowCount(), 1);
  EXPECT_EQ(ed("vlrRateio")->text(), "100,00");
  teste::clica(f, "BtConfirma");
  EXPECT_TRUE(aceito());
  EXPECT_EQ(sequenciaGravada("0000012"), "123456790");
  EXPECT_EQ(lista.GetItem(0)->Contas.Count(), 1);
}

// The confirmation writes deletions, updates and inserts in one transaction;
// a failed write keeps the window open with the edited split and the list as
// it was.
TEST_F(RtEditor, ConfirmacaoNumaTransacao)
{
  // The edit ends with 60 + 40 = 100, the value of the document, so the total check passes and the
  // only possible refusals are the failed writes.
  grava("DOC1", "P", "0000012", "1010001", 50);
  grava("DOC1", "P", "0000015", "1010001", 50);
  TListaDocsRateio lista;
  lista.Add(rtDoc("DOC1", 100));
  dao().PCarregaContas(*lista.GetItem(0));
  TfrmRateio* f = abreEditor(lista);
  selecionaCentro("0000015");
  mensagens->responder(true);
  teste::clica(bt("BtExcluir"));                   // deletes 0000015
  selecionaCentro("0000012");
  teste::clica(bt("BtAlterar"));
  ed("VlrParcRateio")->setText("60,00");       // updates 0000012
  teste::clica(bt("BtOk"));
  inclui("0000012", "1010002", "40,00");      // inserts a new pair
  // Discards the messages of the edit, such as the exclusion's question, so that a failed
  // confirmation can be checked for exactly one message.
  novasMensagens();
  int falhas = 0;
  // The same window is confirmed again after each failure, so a failed attempt must leave the
  // edited split complete and ready to be written. The last run has to succeed.
  teste::verificaFalhaEmCadaComando(conexao(), kRtTabelas, [&] {
    teste::clica(f, "BtConfirma");
    if (!aceito()) {
      ++falhas;
      const QStringList m = novasMensagens();
      // Inside the lambda a failed ASSERT ends only this run, not the test.
      ASSERT_EQ(m.size(), 1);
      EXPECT_TRUE(m[0].startsWith("Erro na gravação dos dados.\rMotivo: ")) << m[0].toStdString();
      EXPECT_TRUE(janela->isVisible());
      EXPECT_EQ(lista.GetItem(0)->Contas.Count(), 2);
    }
  });
  // Guards the test itself: if no write had failed, the checks inside the lambda would never have
  // run.
  EXPECT_GT(falhas, 0);
  EXPECT_TRUE(aceito());
  EXPECT_EQ(linhas("DOC1"), 2);
  // The account alone identifies the row, because the other share of 1010001, that of centre
  // 0000015, was deleted.
  EXPECT_EQ(valor("SELECT VALOR FROM RATEIOCXACENTROCUSTO WHERE CONTACX = '1010001'").toDouble(), 60);
  ASSERT_EQ(lista.GetItem(0)->Contas.Count(), 2);
  EXPECT_EQ(lista.GetItem(0)->Contas.GetValorTotal(), 100);
}

// Shown, the editor reports its caption; the caption of the grid that has the
// focus is bold, and entering the shares grid shows its selected share.
TEST_F(RtEditor, ExibicaoAvisadaERotulosDoFoco)
{
  QStringList avisos;
  // Set before the editor opens, since the notice comes when the window is shown. The comparison
  // with a list of one also catches a second notice.
  TServicosJanelas::setAvisoExibicao([&](const QString& legenda) { avisos << legenda; });
  TListaDocsRateio lista;
  lista.Add(rtDoc("DOC1", 100));
  rtConta(lista.GetItem(0), "0000012", "1010001", 100);
  abreEditor(lista);
  EXPECT_EQ(avisos, QStringList{"Rateio por Centro de Custo"});
  const auto negritos = [this] {
    QStringList r;
    for (const char* nome : {"LbParcelamento", "LbRateio"})
      if (janela->findChild<QLabel*>(nome)->font().bold()) r << nome;
    return r;
  };
  grade("GridDocumentos")->setFocus();
  EXPECT_EQ(negritos(), QStringList{"LbParcelamento"});
  selecionaRateio(0);
  teste::clica(bt("BtIncluir"));
  teste::clica(bt("BtCancelar")); // fields cleared, the share still selected in the grid
  EXPECT_EQ(ed("VlrParcRateio")->text(), "");
  EXPECT_EQ(negritos(), QStringList{});
  // The selected row has not changed since the fields were cleared, so no selection change can
  // refill them: entering the grid has to do it.
  grade("GridRateio")->setFocus();
  EXPECT_EQ(negritos(), QStringList{"LbRateio"});
  EXPECT_EQ(ed("CodCentroCusto")->text(), "0000012");
  EXPECT_EQ(ed("VlrParcRateio")->text(), "100,00");
  teste::clica(bt("BtAlterar")); // disables the grid, which loses the focus
  EXPECT_EQ(negritos(), QStringList{});
  EXPECT_EQ(foco(), ed("CodCentroCusto"));
  // The callback refers to the local avisos, so it is removed before that variable goes out of
  // scope.
  TServicosJanelas::setAvisoExibicao({});
}

// Large amounts and long descriptions: every value column is seen whole, its
// title and its values, without scrolling; "&Mostrar Documentos Relacionados"
// is shown unless the caller hides it.
TEST_F(RtEditor, ValoresInteirosEDocumentosRelacionadosPeloChamador)
{
  executar("UPDATE PCONTAS SET DESCRICAO = 'DESPESAS GERAIS ADMINISTRATIVAS MATRIZ' "
           "WHERE CONTACX = '1010001'");
  executar("UPDATE CENTROCUSTO SET DESCRICAO = 'ADMINISTRATIVO CENTRAL MATRIZ E FILIAIS' "
           "WHERE CENTROCUSTO = '0000012'");
  for (const bool exibe : {true, false}) {
    SCOPED_TRACE(exibe);
    TListaDocsRateio lista;
    lista.Add(rtDoc("DOC-NUMERO-LONGO", 123456789.01, 12345678.9));
    rtConta(lista.GetItem(0), "0000012", "1010001", 123456789.01);
    // The window is built by hand instead of through abreEditor because the related documents
    // option is set before the list is loaded and the window shown.
    auto* f = new TfrmRateio;
    janela = f;
    f->PMostraDocumentosRelacionados(exibe);
    f->PPreparaEdicao(lista, false);
    mostra(f);
    EXPECT_EQ(bt("BtMostrarTodos")->isVisible(), exibe);
    EXPECT_EQ(teste::problemasDeLayout(f), QStringList{});
    // The value columns of each grid, by index. A new or moved column in the form must be followed
    // here.
    const QList<QPair<const char*, QList<int>>> colunas = {{"GridDocumentos", {2, 3}}, {"GridRateio", {4}}};
    for (const auto& [nome, valores] : colunas) {
      QTableWidget* g = grade(nome);
      for (int c : valores) {
        SCOPED_TRACE(std::string(nome) + " " + std::to_string(c));
        // A negative start would mean the grid is scrolled to the right; an end beyond the
        // viewport would mean the user must scroll to see the column.
        const int inicio = g->columnViewportPosition(c);
        EXPECT_GE(inicio, 0);
        EXPECT_LE(inicio + g->columnWidth(c), g->viewport()->width());
        EXPECT_GE(g->columnWidth(c), g->horizontalHeader()->sectionSizeHint(c));
        // QTableWidget inherits this function as protected, while QAbstractItemView declares it
        // public, hence the cast.
        EXPECT_GE(g->columnWidth(c), static_cast<QAbstractItemView*>(g)->sizeHintForColumn(c));
      }
    }
    EXPECT_EQ(grade("GridRateio")->item(0, 4)->text(), "123.456.789,01");
    delete f;
  }
}

// The editor's buttons and entry fields through a user's steps: the fields
// open only for an inclusion or an alteration, the share buttons exactly when
// they are closed and "&Cancelar" exactly when they are open.
TEST_F(RtEditor, EstadosPeloUsuario)
{
  TListaDocsRateio lista;
  lista.Add(rtDoc("DOC1", 100));
  abreEditor(lista);
  // The lists below name the enabled buttons in this same order, because string lists are compared
  // item by item. "BtConfirma" and "BtVoltar" are in both, as they stay enabled while a share is
  // being edited.
  const QStringList botoes{"BtIncluir", "BtAlterar", "BtExcluir", "BtOk", "BtCancelar", "BtConfirma", "BtVoltar"};
  const QStringList fechado{"BtIncluir", "BtAlterar", "BtExcluir", "BtConfirma", "BtVoltar"};
  const QStringList aberto{"BtOk", "BtCancelar", "BtConfirma", "BtVoltar"};
  const QStringList campos{"CodCentroCusto", "CodContaCaixa", "VlrParcRateio"};
  const auto clica = [this](const char* nome) { return [this, nome] { teste::clica(bt(nome)); }; };
  // A click on the first share of the grid.
  const auto escolhe = [this] { teste::clicaCelula(grade("GridRateio"), 0); };
  const auto teclaF = [this](int t) { return [this, t] { tecla(t); }; };
  // One step and the full state expected after it. The steps share one editor and each starts from
  // what the one before left, so adding or moving one can change the expectations of those that
  // follow.
  struct Passo {
    const char* nome;
    std::function<void()> acao;
    QStringList botoes;
    bool camposAbertos;
    QString valor;     // the share's value in its field
    QStringList mensagens;
    const char* foco;  // nullptr: not checked
  };
  const std::vector<Passo> passos = {
    {"aberto", [] {}, fechado, false, "", {}, nullptr},
    {"F3 sem conta escolhida", teclaF(Qt::Key_F3), fechado, false, "", {"Selecione primeiro o documento a ser alterado."},
     "GridRateio"},
    {"F4 sem conta escolhida", teclaF(Qt::Key_F4), fechado, false, "", {"Selecione primeiro o documento a ser excluído."},
     "GridRateio"},
    {"F2 inclusão", teclaF(Qt::Key_F2), aberto, true, "", {}, "CodCentroCusto"},
    {"Cancelar", clica("BtCancelar"), fechado, false, "", {}, "BtIncluir"},
    {"conta incluída", [this] {
       // After the inclusion the fields are cleared, so the expected value is empty; the next
       // step's click on the share brings 100,00 back.
       teste::clica(bt("BtIncluir"));
       ed("CodCentroCusto")->setText("0000012");
       ed("CodContaCaixa")->setText("1010001");
       ed("VlrParcRateio")->setText("100,00");
       teste::clica(bt("BtOk"));
     }, fechado, false, "", {}, "BtIncluir"},
    {"conta escolhida", escolhe, fechado, false, "100,00", {}, nullptr},
    {"F3 alteração mantém os valores", teclaF(Qt::Key_F3), aberto, true, "100,00", {}, "CodCentroCusto"},
    {"Esc cancela a alteração", teclaF(Qt::Key_Escape), fechado, false, "", {}, "BtIncluir"},
    {"conta escolhida de novo", escolhe, fechado, false, "100,00", {}, nullptr},
    {"Exclusão recusada no Não", [this] {
       // With No as the answer the share stays selected with its value in the field, and the row
       // count after the loop confirms that it was kept.
       mensagens->responder(false);
       teste::clica(bt("BtExcluir"));
     }, fechado, false, "100,00", {"Confirma a exclusão deste registro?"}, nullptr},
  };
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.nome);
    p.acao();
    processa();
    EXPECT_EQ(habilitados(botoes), p.botoes);
    for (const QString& c : campos) EXPECT_EQ(ed(c.toLatin1().constData())->isEnabled(), p.camposAbertos) << c.toStdString();
    // The grid is closed while the fields are open, so the selection cannot move to another share
    // in the middle of an alteration.
    EXPECT_EQ(grade("GridRateio")->isEnabled(), !p.camposAbertos);
    EXPECT_EQ(ed("VlrParcRateio")->text(), p.valor);
    EXPECT_EQ(novasMensagens(), p.mensagens);
    // When no widget has the focus an empty name is compared, so the step fails with a readable
    // difference instead of crashing.
    if (p.foco) EXPECT_EQ(foco() ? foco()->objectName() : QString(), QString::fromLatin1(p.foco));
  }
  EXPECT_EQ(grade("GridRateio")->rowCount(), 1);
  EXPECT_TRUE(janela->isVisible());
}
