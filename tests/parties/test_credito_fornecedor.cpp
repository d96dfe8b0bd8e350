// Supplier credits on a real database: the table's generator and triggers,
// the controller's available credit, consumption and undo (with their audit
// rows, inside the caller's transaction) and the "Crédito" tab's rows and
// totals per branch, driven offscreen.
#include "UApoioCadastros.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UConexao.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UGradeDados.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "params/UParametrosBO.h"
#include "parties/creditos/UCreditoFornecedor.h"
#include "parties/creditos/UCreditoFornecedorController.h"
#include "parties/creditos/UFCreditoFornecedor.h"
#include <QComboBox>
#include <gtest/gtest.h>

namespace {

// Exercises supplier credits as rows of one table: kind "C" grants credit, kind "M" consumes it,
// and document, supplier and origin branch tie the two together. credito() inserts C rows by plain
// SQL, while baixa() only builds M rows in a list that a test hands to the controller to save.
// aproveitado() and logs() then read back what the save or delete left in the database. The tests
// share the global logged branch, set to 01 before each one, and the tab tests add a form on top
// of the same data.
class CredFornecedor : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    EmpresaAtual = "01";
    // The parameters singleton is dropped before and after each test, so no instance carries over
    // from one test's database to the next.
    TParametrosBO::DestroyInstancia();
  }
  void TearDown() override
  {
    TParametrosBO::DestroyInstancia();
    TesteCadastro::TearDown();
  }
  // A credit ("C") of a supplier, numbered by the table.
  void credito(const QString& filial, const QString& origem, const QString& documento, const QString& fornec,
               double valor, const QString& data = QStringLiteral("10.01.2024"))
  {
    // ID 0 asks the table to number the row. The amount goes in unquoted with a decimal point
    // whatever the locale (100 becomes 100.00). The consuming document stays blank because only M
    // rows have one.
    executar(QStringLiteral("INSERT INTO CREDITO_FORNECEDOR (ID, CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODFORNEC, "
                            "TIPOREGISTRO, TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, DATA_MOVIMENTO, VALOR_MOVIMENTO, "
                            "CODEMPRESAORIGEM) VALUES (0, '%1', 'NC', '%3', '%4', 'C', '', '', '%6', %5, '%2')")
                 .arg(filial, origem, documento, fornec, QString::number(valor, 'f', 2), data));
  }
  // A consumption ("M") of the credit (origin, document, supplier) by a document.
  static TCreditoFornecedor* baixa(TColCreditoFornecedor& lista, const QString& filial, const QString& origem,
                                   const QString& documento, const QString& fornec, const QString& docBaixa,
                                   double valor)
  {
    // The Id is not set here, so the table assigns it on saving. A caller that needs a given
    // number sets it through the returned pointer, while the list is still alive.
    TCreditoFornecedor* m = lista.Adiciona();
    // CodEmpresa is the branch that records the consumption and CodEmpresaOrigem the branch the
    // credit came from; they differ when one branch spends another's credit.
    m->CodEmpresa = filial;
    m->CodEmpresaOrigem = origem;
    m->TipoDocumento = QStringLiteral("NC");
    m->Documento = documento;
    m->CodFornec = fornec;
    m->TipoRegistro = QStringLiteral("M");
    m->TipoDocumentoBaixa = QStringLiteral("DP");
    m->DocumentoBaixa = docBaixa;
    // A fixed date after the January dates of the credits, so that reading it back can be compared
    // exactly.
    m->Data_Movimento = QDateTime(QDate(2024, 2, 1), QTime(0, 0));
    m->Valor_Movimento = valor;
    m->Usuario_Inclusao = QStringLiteral("ADMIN");
    m->Form_Origem_Registro = QStringLiteral("FLiqLotePagar");
    return m;
  }
  // Reads the consumed amount kept on the C row itself. The M rows carry the same document, hence
  // the filter on kind. The supplier is not in the filter, so document and origin together must
  // name a single credit within a test.
  double aproveitado(const QString& documento, const QString& origem = QStringLiteral("01"))
  {
    return valor(QStringLiteral("SELECT VALOR_APROVEITADO FROM CREDITO_FORNECEDOR WHERE TIPOREGISTRO = 'C' "
                                "AND DOCUMENTO = '%1' AND CODEMPRESAORIGEM = '%2'")
                     .arg(documento, origem))
        .toDouble();
  }
  // Sorted by text, not by insertion: a message with 10,00 comes before an otherwise equal one
  // with 25,50 even when it was written later. Expected lists must follow that order.
  QStringList logs(const QString& acao)
  {
    QStringList r;
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("SELECT OBSERVACAO FROM MOVLOG WHERE NOMETAB = 'CREDITO_FORNECEDOR' AND ACAO = :A "
                            "ORDER BY OBSERVACAO"));
    q.ParamByName(QStringLiteral("A")).setAsString(acao);
    q.Open();
    for (; !q.Eof(); q.Next()) r << q.Fields(0).AsString();
    return r;
  }
  TCreditoFornecedorController* ctl() { return TCreditoFornecedorController::get(); }
};

TEST_F(CredFornecedor, GatilhosNumeramEMantemOAproveitado)
{
  credito("01", "01", "123", "000107", 100);
  credito("01", "01", "124", "000107", 40);
  const int id = valor("SELECT ID FROM CREDITO_FORNECEDOR WHERE DOCUMENTO = '123'").toInt();
  EXPECT_GT(id, 0);
  // Holds only while nothing else draws a number between the two inserts.
  EXPECT_EQ(valor("SELECT ID FROM CREDITO_FORNECEDOR WHERE DOCUMENTO = '124'").toInt(), id + 1);

  const auto consome = [&](const QString& docBaixa, double v) {
    // Plain SQL keeps the controller out, so a change in the consumed amount can only come from
    // the table's triggers. The row is recorded in branch 02 against a credit of origin 01, which
    // shows that the match goes by origin and not by recording branch.
    executar(QStringLiteral("INSERT INTO CREDITO_FORNECEDOR (ID, CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODFORNEC, "
                            "TIPOREGISTRO, TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA, VALOR_MOVIMENTO, CODEMPRESAORIGEM) "
                            "VALUES (0, '02', 'NC', '123', '000107', 'M', 'DP', '%1', %2, '01')")
                 .arg(docBaixa, QString::number(v, 'f', 2)));
  };
  consome("45", 30);
  EXPECT_DOUBLE_EQ(aproveitado("123"), 30);
  EXPECT_DOUBLE_EQ(aproveitado("124"), 0); // another credit is untouched
  consome("46", 20);
  EXPECT_DOUBLE_EQ(aproveitado("123"), 50);
  // Deleting gives the amount back: 50 consumed less the 30 of document 45 leaves 20.
  executar("DELETE FROM CREDITO_FORNECEDOR WHERE TIPOREGISTRO = 'M' AND DOCUMENTOBAIXA = '45'");
  EXPECT_DOUBLE_EQ(aproveitado("123"), 20);
  executar("DELETE FROM CREDITO_FORNECEDOR WHERE TIPOREGISTRO = 'M'");
  EXPECT_DOUBLE_EQ(aproveitado("123"), 0);
  // A credit deleted or inserted changes no other row.
  executar("DELETE FROM CREDITO_FORNECEDOR WHERE DOCUMENTO = '124'");
  EXPECT_DOUBLE_EQ(aproveitado("123"), 0);
  // The controller hands out the generator's next numbers.
  const int proximo = ctl()->getProximoId();
  // The two credits took id and id + 1, and the consumptions were numbered after them.
  EXPECT_GT(proximo, id + 1);
  // Each call advances the generator, so a number asked for and never used is not handed out
  // again.
  EXPECT_EQ(ctl()->getProximoId(), proximo + 1);
}

// Available credit by the PARATLM switch. Supplier 000107 holds 100 (30 used)
// from branch 01 and 50 from branch 02; the logged branch is 01.
struct CasoSaldoCred {
  // Becomes the test's name suffix, where googletest accepts only ASCII letters, digits and
  // underscores.
  const char* nome;
  const char* paratlm; // statements (";" between) on PARATLM before asking, or ""
  const char* fornec;
  double esperado;
};

class CredSaldo : public CredFornecedor, public ::testing::WithParamInterface<CasoSaldoCred> {};

TEST_P(CredSaldo, SaldoDisponivel)
{
  credito("01", "01", "123", "000107", 100);
  credito("02", "02", "200", "000107", 50);
  // Another supplier's credit: the all-branches case would give 127 instead of 120 if the balance
  // ignored the supplier.
  credito("01", "01", "300", "000999", 7);
  TColCreditoFornecedor lista;
  baixa(lista, "01", "01", "123", "000107", "45", 30);
  ASSERT_TRUE(ctl()->gravarCreditos(&lista));
  // The statements run one by one in the order written. The text must not end in ";", since the
  // split would then yield an empty last statement.
  if (*GetParam().paratlm)
    for (const QString& comando : QString::fromUtf8(GetParam().paratlm).split(';')) executar(comando);
  EXPECT_DOUBLE_EQ(ctl()->getSaldoDisponivel(QString::fromUtf8(GetParam().fornec)), GetParam().esperado);
}

// Branch 01 alone leaves 100 - 30 = 70; with branch 02 it is 70 + 50 = 120. Without a PARATLM row
// the balance spans all branches, as with the switch at 1. The trigger is made inactive before the
// DELETE runs. A code of blanks only gives 0.
INSTANTIATE_TEST_SUITE_P(
    Tabela, CredSaldo,
    ::testing::Values(CasoSaldoCred{"SoFilialLogada", "UPDATE PARATLM SET USARCREDITOTODASFILIAISFORNECE = 0", "000107", 70},
                      CasoSaldoCred{"TodasAsFiliais", "UPDATE PARATLM SET USARCREDITOTODASFILIAISFORNECE = 1", "000107", 120},
                      CasoSaldoCred{"SemParatlm", "ALTER TRIGGER PARATLM_BD0 INACTIVE;DELETE FROM PARATLM", "000107", 120},
                      CasoSaldoCred{"FornecedorSemCredito", "ALTER TRIGGER PARATLM_BD0 INACTIVE;DELETE FROM PARATLM", "000500", 0},
                      CasoSaldoCred{"CodigoVazio", "", "   ", 0}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(CredFornecedor, BaixaEEstornoNaTransacaoDoChamadorComAuditoria)
{
  credito("02", "02", "123", "000107", 100);
  credito("01", "01", "124", "000107", 80);

  // A payment rolled back leaves nothing behind.
  TConexao::get()->iniciarTransacao();
  {
    TColCreditoFornecedor lista;
    // Generators stand outside transactions in Firebird, so the rollback below removes the row but
    // does not return this number.
    baixa(lista, "01", "02", "123", "000107", "45", 25.5)->Id = ctl()->getProximoId();
    ASSERT_TRUE(ctl()->gravarCreditos(&lista));
  }
  TConexao::get()->cancelarTransacao();
  // Row, audit entry and consumed amount all vanish with the rollback, which shows that saving
  // does not commit on its own.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CREDITO_FORNECEDOR WHERE TIPOREGISTRO = 'M'"), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVLOG WHERE NOMETAB = 'CREDITO_FORNECEDOR'"), 0);
  EXPECT_DOUBLE_EQ(aproveitado("123", "02"), 0);

  // The payment committed: rows, consumed amounts and one audit row each.
  TConexao::get()->iniciarTransacao();
  {
    TColCreditoFornecedor lista;
    baixa(lista, "01", "02", "123", "000107", "45", 25.5)->Id = ctl()->getProximoId();
    baixa(lista, "01", "01", "124", "000107", "45", 10); // Id 0: numbered by the table
    ASSERT_TRUE(ctl()->gravarCreditos(&lista));
  }
  TConexao::get()->confirmarTransacao();
  EXPECT_DOUBLE_EQ(aproveitado("123", "02"), 25.5);
  EXPECT_DOUBLE_EQ(aproveitado("124", "01"), 10);
  // Both ways of numbering must end in a real Id: the one drawn beforehand and the one left to the
  // table.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CREDITO_FORNECEDOR WHERE TIPOREGISTRO = 'M' AND ID > 0"), 2);
  // The 10,00 entry comes first by text order, though it was saved second. Both mentions of
  // "filial" show the recording branch; the credit's own branch appears only in the closing words,
  // here 02 for document 123.
  EXPECT_EQ(logs("Inclusão"),
            QStringList({"Inclusão da baixa de crédito 45, do fornecedor 000107, no valor de R$ 10,00 na filial 01. "
                         "Baixa referente ao documento 124 da filial 01.Empresa de origem do crédito:01.",
                         "Inclusão da baixa de crédito 45, do fornecedor 000107, no valor de R$ 25,50 na filial 01. "
                         "Baixa referente ao documento 123 da filial 01.Empresa de origem do crédito:02."}));
  // The audit key joins recording branch 01, supplier 000107, NC, 123, DP, 45 and kind M without
  // separators. The origin branch, 02 here, is not part of it.
  EXPECT_EQ(valor("SELECT FIRST 1 CHAVE FROM MOVLOG WHERE NOMETAB = 'CREDITO_FORNECEDOR' AND OBSERVACAO LIKE '%25,50%'")
                .toString(),
            "01000107NC123DP45M");

  // The reversal finds the rows by the consuming document and deletes them.
  TConexao::get()->iniciarTransacao();
  auto achadas = ctl()->listarCreditos(QStringLiteral("Where TipoRegistro = 'M' And DocumentoBaixa = :PDOC Order By Id"),
                                       {{QStringLiteral("PDOC"), QStringLiteral("45")}});
  ASSERT_TRUE(achadas);
  // Document 123 comes first because its Id was drawn before the save, when the table had yet to
  // number the other row.
  ASSERT_EQ(achadas->Count(), 2);
  EXPECT_EQ(achadas->GetItem(0)->Documento, "123");
  EXPECT_DOUBLE_EQ(achadas->GetItem(0)->Valor_Movimento, 25.5);
  EXPECT_EQ(achadas->GetItem(0)->Data_Movimento.date(), QDate(2024, 2, 1));
  EXPECT_EQ(achadas->GetItem(0)->Form_Origem_Registro, "FLiqLotePagar");
  // The test keeps ownership of the list, which has to outlive the call.
  EXPECT_TRUE(ctl()->excluirCreditos(achadas.get()));
  TConexao::get()->confirmarTransacao();
  EXPECT_DOUBLE_EQ(aproveitado("123", "02"), 0);
  EXPECT_DOUBLE_EQ(aproveitado("124", "01"), 0);
  // Only the two credits remain; undoing a consumption never removes the credit itself.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CREDITO_FORNECEDOR"), 2);
  // Unlike the text for an inclusion, this one does not end with the origin branch.
  EXPECT_EQ(logs("Exclusão"),
            QStringList({"Exclusão da baixa de crédito 45, do fornecedor 000107, no valor de R$ 10,00 na filial 01. "
                         "Baixa referente ao documento 124 da filial 01.",
                         "Exclusão da baixa de crédito 45, do fornecedor 000107, no valor de R$ 25,50 na filial 01. "
                         "Baixa referente ao documento 123 da filial 01."}));
  // When nothing matches, the result tests false instead of being an empty list, so callers must
  // check it before using Count().
  EXPECT_FALSE(ctl()->listarCreditos(QStringLiteral("Where DocumentoBaixa = :PDOC"),
                                     {{QStringLiteral("PDOC"), QStringLiteral("45")}}));
}

TEST_F(CredFornecedor, ListasVaziasEFalhas)
{
  TColCreditoFornecedor vazia;
  EXPECT_FALSE(ctl()->gravarCreditos(nullptr));
  EXPECT_FALSE(ctl()->excluirCreditos(nullptr));
  // An empty list counts as failure when deleting but as success when saving, while a null list
  // fails in both. Callers that test the result depend on this difference.
  EXPECT_FALSE(ctl()->excluirCreditos(&vazia));
  EXPECT_TRUE(ctl()->gravarCreditos(&vazia));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVLOG WHERE NOMETAB = 'CREDITO_FORNECEDOR'"), 0);
  EXPECT_FALSE(ctl()->registrarLog(nullptr, TLogBO::alInclusao));

  // The credit's own audit text.
  TCreditoFornecedor c;
  c.TipoRegistro = "C";
  c.Documento = "77";
  c.CodFornec = "000107";
  c.CodEmpresa = "03";
  c.CodEmpresaOrigem = "03";
  c.Valor_Movimento = 1234.5;
  // The flag selects the inclusion wording. The amount has a decimal comma and no thousands
  // separator, so 1234.5 reads 1234,50, and no blank precedes "Empresa".
  EXPECT_EQ(TCreditoFornecedorController::FObservacaoLog(c, true),
            "Inclusão do crédito 77, do fornecedor 000107, no valor de R$ 1234,50 na filial 03."
            "Empresa de origem do crédito:03.");

  // A row that breaks the key: the caller is told what failed and why.
  credito("01", "01", "123", "000107", 100);
  TColCreditoFornecedor lista;
  // Both rows get the same fixed Id, so the first insert passes and the second breaks the primary
  // key.
  baixa(lista, "01", "01", "123", "000107", "45", 5)->Id = 900;
  baixa(lista, "01", "01", "123", "000107", "45", 5)->Id = 900;
  TConexao::get()->iniciarTransacao();
  // The failure arrives as an exception, not as a false result, and mensagemDe returns its text.
  const QString erro = mensagemDe([&] { ctl()->gravarCreditos(&lista); });
  // Undoing is left to the caller. The first row had already gone in, and without this rollback
  // the consumed amount checked at the end would be 5, not 0.
  TConexao::get()->cancelarTransacao();
  EXPECT_TRUE(erro.startsWith("Houve um problema ao salvar a coleção de créditos do fornecedor.\r"
                              "Não foi possível inserir o registro da tabela CREDITO_FORNECEDOR. "))
      << erro.toStdString();
  EXPECT_TRUE(erro.contains("PK_CREDITO_FORNECEDOR")) << erro.toStdString();
  EXPECT_TRUE(erro.endsWith("\rException")) << erro.toStdString(); // the generic DAO's own error
  EXPECT_DOUBLE_EQ(aproveitado("123"), 0);
}

// The "Crédito" tab: supplier 000107 has credits in branches 01 and 02 and
// consumptions recorded in both; a zero credit is never listed.
class CredAba : public CredFornecedor {
protected:
  void SetUp() override
  {
    CredFornecedor::SetUp();
    // Creates branch 02 or renames an existing one, so the combo offers two branches in either
    // case.
    executar("update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL DOIS') matching (CODEMPRESA)");
    credito("01", "01", "100", "000107", 100, "05.01.2024");
    credito("02", "02", "200", "000107", 50, "06.01.2024");
    credito("01", "01", "300", "000107", 0);
    credito("01", "01", "400", "000999", 999);
    TColCreditoFornecedor lista;
    baixa(lista, "01", "01", "100", "000107", "45", 30);
    baixa(lista, "02", "02", "200", "000107", "46", 10);
    ctl()->gravarCreditos(&lista);
    aba = std::make_unique<TFCreditoFornecedor>();
    aba->show();
  }
  void TearDown() override
  {
    // The form goes before the base fixture is torn down, while what it was built on is still in
    // place.
    aba.reset();
    CredFornecedor::TearDown();
  }
  // Generated, consumed and available, in that order, as the text on screen; all three are blank
  // when nothing is loaded.
  QStringList totais() const
  {
    return {aba->totalGerado()->text(), aba->totalAproveitado()->text(), aba->disponivel()->text()};
  }
  std::unique_ptr<TFCreditoFornecedor> aba;
};

TEST_F(CredAba, TotaisPorFilial)
{
  aba->PCarregaFiliaisCredito();
  // The entry for all branches plus branches 01 and 02.
  ASSERT_EQ(aba->comboFiliais()->count(), 3);
  EXPECT_EQ(aba->comboFiliais()->itemText(0), "Todas as filiais");
  EXPECT_EQ(aba->comboFiliais()->itemText(1), "01 - FILIAL UM");
  // Disabled first, so that finding the combo enabled after the load proves that the load did it.
  aba->PHabilitaRodapeCredito(false);
  aba->PCarrega("000107");
  // Two credits and two consumptions; the zero credit 300 and supplier 000999's credit stay out.
  EXPECT_EQ(aba->dados()->RecordCount(), 4);
  EXPECT_TRUE(aba->comboFiliais()->isEnabled()); // rows found enable the footer

  struct Caso {
    int item;
    QStringList totais;
    int linhas;
  };
  // Available is generated less consumed: 100 - 30, 50 - 10 and 150 - 40. The all-branches case
  // comes last because the grid checks below need all four rows.
  for (const Caso& c : {Caso{1, {"100,00", "30,00", "70,00"}, 2}, Caso{2, {"50,00", "10,00", "40,00"}, 2},
                        Caso{0, {"150,00", "40,00", "110,00"}, 4}}) {
    // Choosing an item is enough to refilter rows and totals, with no new load. Each case picks a
    // different item from the one before, as Qt signals only a changed index.
    aba->comboFiliais()->setCurrentIndex(c.item);
    EXPECT_EQ(totais(), c.totais) << c.item;
    EXPECT_EQ(aba->dados()->RecordCount(), c.linhas) << c.item;
  }

  // Rows by document, date and kind; the grid shows days and amounts.
  TGradeDados* g = aba->grade();
  ASSERT_EQ(g->quantidadeColunas(), 9);
  EXPECT_EQ(g->coluna(7).titulo, "Gerado");
  const auto celula = [&](int linha, int coluna) { return g->model()->index(linha, coluna).data().toString(); };
  // A credit shows its amount in column 7 and leaves column 8 blank; a consumption does the
  // reverse and names the consuming document in column 6.
  EXPECT_EQ(QStringList({celula(0, 0), celula(0, 1), celula(0, 3), celula(0, 4), celula(0, 7), celula(0, 8)}),
            QStringList({"01", "05/01/2024", "100", "C", "100,00", ""}));
  EXPECT_EQ(QStringList({celula(1, 0), celula(1, 4), celula(1, 6), celula(1, 7), celula(1, 8)}),
            QStringList({"01", "M", "45", "", "30,00"}));
  // Rows of the logged branch are the green ones.
  EXPECT_TRUE(aba->FLinhaDaFilialAtiva(0));
  // Rows 0 and 1 belong to document 100 of branch 01, so row 2 is the first of branch 02.
  EXPECT_FALSE(aba->FLinhaDaFilialAtiva(2));

  aba->PLimpa();
  EXPECT_EQ(totais(), QStringList({"", "", ""}));
  EXPECT_EQ(aba->comboFiliais()->currentIndex(), 0);
  EXPECT_FALSE(aba->dados()->Active());
}

TEST_F(CredAba, UmaFilialSoListaTudoSemFiltro)
{
  executar("DELETE FROM FILIAIS WHERE CODEMPRESA = '02'");
  aba->PCarregaFiliaisCredito();
  // With a single branch there is no entry for all branches, and the branch itself becomes item 0.
  ASSERT_EQ(aba->comboFiliais()->count(), 1);
  EXPECT_EQ(aba->comboFiliais()->currentText(), "01 - FILIAL UM");
  aba->PCarrega("000107");
  // Although the combo reads branch 01, the rows of branch 02 are still listed and summed: the
  // only item does not filter.
  EXPECT_EQ(aba->dados()->RecordCount(), 4);
  EXPECT_EQ(totais(), QStringList({"150,00", "40,00", "110,00"}));

  // A supplier without credits leaves the footer as the register set it.
  aba->PHabilitaRodapeCredito(false);
  aba->PCarrega("000555");
  EXPECT_TRUE(aba->dados()->IsEmpty());
  // A load that finds nothing does not touch the enabled state, and the totals stay blank instead
  // of showing 0,00.
  EXPECT_FALSE(aba->comboFiliais()->isEnabled());
  EXPECT_EQ(totais(), QStringList({"", "", ""}));
}

} // namespace
