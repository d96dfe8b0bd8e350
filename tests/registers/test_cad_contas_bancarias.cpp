// Bank accounts: the field checks with their messages, the digital-wallet
// link that keeps an account's branch, the deletion guards, and the saves,
// each with its MVINTEG row in one transaction, on a real database.
#include "UApoioCadastrosSimples.h"
#include "UFalhaEmCadaComando.h"
#include "UCliqueUsuario.h"
#include "UEstadosJanelaCadastro.h"
#include "core/controles/UCatalogoJanelas.h"
#include "registers/URegistroJanelasCadastros.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "registers/contasbancarias/UContaBancariaBO.h"

namespace {

// Fixture for the cases that call TContaBancariaBO directly, with no window. It seeds two banks
// with one agency each, and a single stored account, 1234-5 at 0001/00012. Several cases read
// CONTAS with no WHERE, so another account added here would break them.
class CbContasBancarias : public TesteCadastroSimples {
protected:
  void SetUp() override
  {
    TesteCadastroSimples::SetUp();
    // IntegracaoAtiva is a global, so its old value is kept for TearDown to put back. Otherwise
    // the setting would leak into later cases of the same run.
    m_integracaoAntes = IntegracaoAtiva;
    // The cases expect one MVINTEG row for each save that succeeds.
    IntegracaoAtiva = true;
    executar("INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0001', 'BANCO UM')");
    executar("INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0237', 'BANCO DOIS')");
    executar("INSERT INTO AGENCIA (CODBANCO, CODAGEN, CODCIDADE, NOMEAGEN) VALUES ('0001', '00012', '00001', 'CENTRO')");
    executar("INSERT INTO AGENCIA (CODBANCO, CODAGEN, CODCIDADE, NOMEAGEN) VALUES ('0237', '00300', '00001', 'SUL')");
    // UPDATE OR INSERT, since the branch may already be in the database: a row with the same
    // CODEMPRESA is updated and not added twice.
    executar("UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('01', 'MATRIZ') MATCHING (CODEMPRESA)");
    executar("UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('02', 'FILIAL') MATCHING (CODEMPRESA)");
    // Branch 09 must be absent: the field checks type "9", which becomes "09" and has to be
    // refused as unknown.
    executar("DELETE FROM FILIAIS WHERE CODEMPRESA = '09'");
    // Account 10 is analytic (A) and can be used; account 11 below is synthetic (S) and exists
    // only to be refused. Account 77, used in the checks, is not seeded here.
    executar("INSERT INTO CONTACT (CONTAREDU, CODEMPRESA, ANALSINT, DESCRICAO) VALUES (10, '01', 'A', 'BANCO CONTA')");
    executar("INSERT INTO CONTACT (CONTAREDU, CODEMPRESA, ANALSINT, DESCRICAO) VALUES (11, '01', 'S', 'DISPONIVEL')");
    // This row and contaGravada() must agree field by field, because PAltera is given
    // contaGravada() as what the user saw and refuses when the stored row differs.
    executar("INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, LIMITE_ESP, CODEMPRESA, CONTAREDU, ENVIAMOVIMENTOREG1601) "
             "VALUES ('0001', '00012', '1234-5', 500, '01', 10, 1)");
  }
  void TearDown() override
  {
    IntegracaoAtiva = m_integracaoAntes;
    TesteCadastroSimples::TearDown();
  }
  // The connection the register works on (the reading one is conexao()).
  static TContaBancariaBO bo() { return TContaBancariaBO(TConexao::get()->getConexao()); }
  // The seeded account as the register would read it. The cases pass it as the "before" side of
  // PAltera, or copy it and change one field for the "after" side.
  static TContaBancaria contaGravada()
  {
    TContaBancaria c;
    c.codBanco = "0001";
    c.codAgen = "00012";
    c.conta = "1234-5";
    c.limiteEsp = 500;
    c.codEmpresa = "01";
    c.contaRedu = 10;
    c.enviaReg1601 = true;
    return c;
  }
  void criaCarteiras()
  {
    garanteTabela("CONFIGCARTEIRADIGITAL", {{"CODEMPRESA", "VARCHAR(2)"}, {"BANCO", "VARCHAR(4)"},
                                            {"AGENCIA", "VARCHAR(5)"}, {"CONTA", "VARCHAR(15)"}});
  }
  // A null result counts as 0, as QVariant::toInt gives 0 for it.
  int contagem(const QString& sql) { return valor(sql).toInt(); }
  bool m_integracaoAntes = false;
};

TEST_F(CbContasBancarias, ChecagensDosCampos)
{
  // One row for each check. campo picks the method and modo depends on it: for "conta" it is the
  // operation letter, for "contabil" it says whether the code is required, and the other fields
  // ignore it. An empty mensagem means the value is accepted.
  struct Caso {
    const char* campo;
    const char* modo;
    const char* entrada;
    const char* mensagem;
    const char* saida;  // the code as it comes back
  } casos[] = {
    {"banco", "", "", "Banco não pode ficar em branco!", ""},
    {"banco", "", "  ", "Banco não pode ficar em branco!", "  "},
    {"banco", "", "1", "", "0001"},
    {"banco", "", "1a", "Código inválido!", "001a"},
    {"banco", "", "999", "Código não cadastrado!", "0999"},
    {"agencia", "", "", "Agência não pode ficar em branco!", ""},
    {"agencia", "", "12", "", "00012"},
    {"agencia", "", "x", "Código inválido!", "0000x"},
    {"agencia", "", "300", "Agência não cadastrada para este banco!", "00300"},
    {"conta", "I", "", "Conta não pode ficar em branco!", ""},
    {"conta", "I", "1234-5", "Conta já cadastrada para este banco e agência!", "1234-5"},
    {"conta", "I", "9999", "", "9999"},
    {"conta", "A", "9999", "Conta não cadastrada para este banco e agência!", "9999"},
    {"conta", "E", "1234-5", "", "1234-5"},
    {"conta", "C", "1234-5", "", "1234-5"},
    {"empresa", "", "", "", ""},
    {"empresa", "", "2", "", "02"},
    {"empresa", "", "9", "Código de filial ou empresa inválida!", "09"},
    {"contabil", "obrigatoria", "", "Conta contábil não pode ficar em branco!", ""},
    {"contabil", "", "", "", ""},
    {"contabil", "", "1x", "Conta contábil inválida!", "1x"},
    {"contabil", "", "77", "Conta contábil não cadastrada!", "77"},
    {"contabil", "", "11", "Conta sintética/título. Use apenas contas analíticas!", "11"},
    {"contabil", "obrigatoria", "10", "", "10"},
  };
  TContaBancariaBO regras = bo();
  for (const Caso& c : casos) {
    // The checks rewrite this string in place, so each case gets its own copy: "1" goes in as a
    // bank and comes out as "0001". Within the loop the name hides the fixture's valor() method.
    QString valor = QString::fromUtf8(c.entrada);
    const QString campo = QString::fromLatin1(c.campo);
    QString msg;
    // An unknown campo would fall to the last branch and be checked as a ledger account. The
    // agency check has bank 0001 fixed, which is why "300" is refused: agency 00300 exists, but
    // under bank 0237.
    if (campo == "banco") msg = regras.FValidaBanco(valor);
    else if (campo == "agencia") msg = regras.FValidaAgencia("0001", valor);
    else if (campo == "conta") msg = regras.FValidaConta(QString::fromLatin1(c.modo), "0001", "00012", valor);
    else if (campo == "empresa") msg = regras.FValidaEmpresa(valor);
    else msg = regras.FValidaContaRedu(valor, QString::fromLatin1(c.modo) == "obrigatoria");
    EXPECT_EQ(msg, QString::fromUtf8(c.mensagem)) << c.campo << " '" << c.entrada << "'";
    // The code is compared for refused input as well: "1a" is padded to "001a" before it is
    // rejected, while a blank of two spaces comes back unpadded.
    EXPECT_EQ(valor, QString::fromUtf8(c.saida)) << c.campo << " '" << c.entrada << "'";
  }
}

TEST_F(CbContasBancarias, EmpresaVaziaGravadaComoZZ)
{
  // An empty branch is stored as ZZ and shown as empty again; real codes pass through both ways
  // unchanged.
  EXPECT_EQ(TContaBancariaBO::FEmpresaGravada(""), "ZZ");
  EXPECT_EQ(TContaBancariaBO::FEmpresaGravada("02"), "02");
  EXPECT_EQ(TContaBancariaBO::FEmpresaExibida("ZZ"), "");
  EXPECT_EQ(TContaBancariaBO::FEmpresaExibida("01"), "01");
  // Each part of the key ends with a semicolon, the last one too. The MVINTEG rows checked further
  // down carry this same form in CHAVE.
  EXPECT_EQ(TContaBancariaBO::FChaveIntegracao("0001", "00012", "1234-5"), "0001;00012;1234-5;");
}

TEST_F(CbContasBancarias, CarteiraDigitalImpedeTrocaDeEmpresa)
{
  TContaBancaria nova = contaGravada();
  nova.codEmpresa = "02";
  // No wallet table, or no wallet of the account: the branch changes.
  QString erro;
  // False with an empty erro means that nothing ties the account to its branch.
  EXPECT_FALSE(bo().VerificaCarteiraDigital(contaGravada(), &erro));
  EXPECT_EQ(erro, "");
  criaCarteiras();
  // Bank, agency and account match, but the wallet belongs to branch 02 and the account is stored
  // under 01, so it does not count as a link.
  executar("INSERT INTO CONFIGCARTEIRADIGITAL (CODEMPRESA, BANCO, AGENCIA, CONTA) VALUES ('02', '0001', '00012', '1234-5')");
  EXPECT_FALSE(bo().VerificaCarteiraDigital(contaGravada(), &erro));
  // A wallet of the stored branch keeps it.
  executar("INSERT INTO CONFIGCARTEIRADIGITAL (CODEMPRESA, BANCO, AGENCIA, CONTA) VALUES ('01', '0001', '00012', '1234-5')");
  // True has two meanings, told apart by erro: empty, as here, means that a wallet was found;
  // filled means that the query failed.
  EXPECT_TRUE(bo().VerificaCarteiraDigital(contaGravada(), &erro));
  EXPECT_EQ(erro, "");
  EXPECT_EQ(mensagemDe([&] { bo().PAltera(contaGravada(), nova); }), msgcontabancaria::kCarteiraDigitalVinculada);
  // The refusal must come before the write, so the stored branch is still 01.
  EXPECT_EQ(valor("SELECT CODEMPRESA FROM CONTAS").toString(), "01");
  // The same branch (only the limit changes) is never checked.
  TContaBancaria limite = contaGravada();
  // Branch 01 stays on both sides, so the save goes through although the wallet row inserted above
  // is still there.
  limite.limiteEsp = 900;
  bo().PAltera(contaGravada(), limite);
  EXPECT_DOUBLE_EQ(valor("SELECT LIMITE_ESP FROM CONTAS").toDouble(), 900);
}

TEST_F(CbContasBancarias, CarteiraDigitalComErroRecusaATroca)
{
  // A wallet table the query cannot read (its column BANCO missing) in place of the dictionary's.
  executar("DROP TABLE CONFIGCARTEIRADIGITAL");
  // The table exists but lacks BANCO, so the check fails on the query itself and not on a missing
  // table.
  executar("CREATE TABLE CONFIGCARTEIRADIGITAL (CODEMPRESA VARCHAR(2), AGENCIA VARCHAR(5), CONTA VARCHAR(15))");
  QString erro;
  // A failed check answers true, as if there were a link: when the wallets cannot be read, the
  // branch may not change.
  EXPECT_TRUE(bo().VerificaCarteiraDigital(contaGravada(), &erro));
  EXPECT_TRUE(erro.startsWith("Ocorreu um erro ao verificar vínculo com carteiras digitais.\r")) << erro.toStdString();
  // The fixed text is followed by one \r and then the detail of the error. A size above the
  // constant plus 1 shows that there is some detail after the break.
  EXPECT_GT(erro.size(), msgcontabancaria::kErroCarteiraDigital.size() + 1);
  TContaBancaria nova = contaGravada();
  // An empty branch also counts as a change, since it would be stored as ZZ in place of 01.
  nova.codEmpresa = "";
  // PAltera passes on the whole text, detail included, and not just the fixed part.
  EXPECT_EQ(mensagemDe([&] { bo().PAltera(contaGravada(), nova); }), erro);
  EXPECT_EQ(valor("SELECT CODEMPRESA FROM CONTAS").toString(), "01");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG"), 0);
}

// The dependents are added in the reverse of the order in which the guards answer: contract, then
// cheque, then bank movement. Each new row must take over the message while the earlier ones
// remain, which proves that movement comes before cheque and cheque before contract.
TEST_F(CbContasBancarias, GuardasDeExclusaoEmOrdem)
{
  garanteTabela("CONTRATOOPERADORACARTAOCREDITO",
                {{"CODBANCO", "VARCHAR(4)"}, {"CODAGENCIA", "VARCHAR(5)"}, {"CONTA", "VARCHAR(15)"}});
  executar("INSERT INTO CONTRATOOPERADORACARTAOCREDITO (CODEMPRESA, CODOPERADORA, CONTRATO, CODBANCO, CODAGENCIA, "
           "CONTA) VALUES ('01', '01', '1', '0001', '00012', '1234-5')");
  EXPECT_EQ(bo().FMotivoNaoExcluir("0001", "00012", "1234-5"), msgcontabancaria::kComContrato);
  executar("INSERT INTO CHEMITI (NUMORD, CODBANCO, CODAGEN, CONTA) VALUES ('1', '0001', '00012', '1234-5')");
  EXPECT_EQ(bo().FMotivoNaoExcluir("0001", "00012", "1234-5"), msgcontabancaria::kComCheque);
  executar("INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC) "
           "VALUES ('01', '0001', '00012', '1234-5', '2024-01-02', '1', 'DEP')");
  EXPECT_EQ(bo().FMotivoNaoExcluir("0001", "00012", "1234-5"), msgcontabancaria::kComMovimento);
  // PExclui applies the same guards itself, so a caller that skips FMotivoNaoExcluir is refused
  // with the same message.
  EXPECT_EQ(mensagemDe([&] { bo().PExclui("0001", "00012", "1234-5"); }), msgcontabancaria::kComMovimento);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONTAS"), 1);
  // A refused deletion leaves no integration row behind.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG"), 0);
  // Another account of the same bank and agency is free.
  EXPECT_EQ(bo().FMotivoNaoExcluir("0001", "00012", "9999"), "");
  // Pins the literal wording, with its \r in the middle, so that a change to the constant shows up
  // here.
  EXPECT_EQ(msgcontabancaria::kComMovimento,
            QString::fromUtf8("Existe uma movimentação efetuada com esta conta, \rnão será possível excluí-la!"));
}

TEST_F(CbContasBancarias, GuardaDeContratoComErroRecusa)
{
  // A contract table the guard cannot read (no CODAGENCIA column): the
  // database's own, made by the update, less that column.
  garanteTabela("CONTRATOOPERADORACARTAOCREDITO",
                {{"CODBANCO", "VARCHAR(4)"}, {"CODAGENCIA", "VARCHAR(5)"}, {"CONTA", "VARCHAR(15)"}});
  // No contract is inserted in this case, so the refusal expected below can come only from the
  // failed query: a guard that cannot be read blocks the deletion as if it had found a contract.
  executar("ALTER TABLE CONTRATOOPERADORACARTAOCREDITO DROP CODAGENCIA");
  EXPECT_EQ(bo().FMotivoNaoExcluir("0001", "00012", "1234-5"), msgcontabancaria::kComContrato);
}

TEST_F(CbContasBancarias, InclusaoAlteracaoEExclusaoComIntegracao)
{
  // codEmpresa and contaRedu are left unset to see how an empty branch and an empty ledger account
  // are stored.
  TContaBancaria nova;
  nova.codBanco = "0237";
  nova.codAgen = "00300";
  nova.conta = "777";
  nova.limiteEsp = 1234.5;
  nova.enviaReg1601 = false;
  bo().PInclui(nova);
  // COALESCE is needed because joining a NULL with || makes the whole result NULL. "ZZ|-1|0"
  // therefore reads as branch ZZ, ledger account null and flag 0.
  EXPECT_EQ(valor("SELECT CODEMPRESA || '|' || COALESCE(CONTAREDU, -1) || '|' || ENVIAMOVIMENTOREG1601 FROM CONTAS "
                  "WHERE CONTA = '777'").toString(), "ZZ|-1|0");
  EXPECT_EQ(lista("SELECT ACAO || ':' || CHAVE AS C FROM MVINTEG"), "I:0237;00300;777;");
  // The bank, agency and account are the same as in the save above, so the second one is refused.
  EXPECT_EQ(mensagemDe([&] { bo().PInclui(nova); }), msgcontabancaria::kContaJaCadastrada);

  // An emptied ledger account keeps the stored one.
  TContaBancaria vista = *bo().FBusca("0001", "00012", "1234-5");
  // The whole record is compared, so a field that FBusca reads wrongly fails here before it can
  // confuse the optimistic check in PAltera.
  EXPECT_EQ(vista, contaGravada());
  TContaBancaria alterada = vista;
  // An unset ledger account does not clear the column: the row keeps 10, as the "02|10|0" below
  // shows, while branch and flag do change.
  alterada.contaRedu.reset();
  alterada.codEmpresa = "02";
  alterada.enviaReg1601 = false;
  bo().PAltera(vista, alterada);
  EXPECT_EQ(valor("SELECT CODEMPRESA || '|' || CONTAREDU || '|' || ENVIAMOVIMENTOREG1601 FROM CONTAS "
                  "WHERE CONTA = '1234-5'").toString(), "02|10|0");
  // What the user saw changed meanwhile: refused, nothing written.
  EXPECT_EQ(mensagemDe([&] { bo().PAltera(vista, alterada); }), msgcontabancaria::kContaAlteradaPorOutro);

  bo().PExclui("0237", "00300", "777");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONTAS WHERE CONTA = '777'"), 0);
  // ORDER BY ACAO makes the list predictable: A, E, I. There are just three rows because the
  // repeated inclusion and the stale change were refused and wrote nothing.
  EXPECT_EQ(lista("SELECT ACAO || ':' || CHAVE AS C FROM MVINTEG ORDER BY ACAO"), "A:0001;00012;1234-5;,E:0237;00300;777;,I:0237;00300;777;");
  // The row is already gone, which is reported as a deletion by someone else and does not pass
  // silently.
  EXPECT_EQ(mensagemDe([&] { bo().PExclui("0237", "00300", "777"); }), msgcontabancaria::kContaExcluidaPorOutro);
}

TEST_F(CbContasBancarias, CadaGravacaoNumaSoTransacao)
{
  // Both tables belong to one save: a failure at either write must undo the two together.
  const QStringList tabelas{"CONTAS", "MVINTEG"};
  TContaBancaria nova;
  nova.codBanco = "0237";
  nova.codAgen = "00300";
  nova.conta = "777";
  nova.contaRedu = 10;
  // The three calls depend on their order. This one has to end with account 777 stored, since the
  // deletion further down removes it.
  teste::verificaFalhaEmCadaComando(conexao(), tabelas, [&] { bo().PInclui(nova); });
  // The "before" side is still the seeded account, since no call has changed it yet; only the
  // limit goes from 500 to 10.
  TContaBancaria alterada = contaGravada();
  alterada.limiteEsp = 10;
  teste::verificaFalhaEmCadaComando(conexao(), tabelas, [&] { bo().PAltera(contaGravada(), alterada); });
  teste::verificaFalhaEmCadaComando(conexao(), tabelas, [&] { bo().PExclui("0237", "00300", "777"); });
  // One row each for the inclusion, the change and the deletion. More than three would mean that a
  // failed attempt had left its integration row behind.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG"), 3);
}

} // namespace

#include "core/controles/UNumEdit.h"
#include "registers/contasbancarias/UCadConta.h"
#include <QCheckBox>
#include <QTest>

namespace {

// Fixture for the cases that drive the window. It has one bank, one agency and one analytic ledger
// account but no bank account, so each case inserts the accounts it needs. CbListasContas builds
// on it.
class CbJanelaContas : public TesteJanelaCadastro {
protected:
  void SetUp() override
  {
    TesteJanelaCadastro::SetUp();
    // The bank the update registers: these cases start from banks of their own.
    executar("DELETE FROM BANCOS WHERE CODBANCO = '0097'");
    executar("INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0001', 'BANCO UM')");
    executar("INSERT INTO AGENCIA (CODBANCO, CODAGEN, CODCIDADE, NOMEAGEN) VALUES ('0001', '00012', '00001', 'CENTRO')");
    executar("UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('01', 'MATRIZ') MATCHING (CODEMPRESA)");
    executar("INSERT INTO CONTACT (CONTAREDU, CODEMPRESA, ANALSINT, DESCRICAO) VALUES (10, '01', 'A', 'BANCO CONTA')");
  }
  // The cases reach the window through janela after this call; the returned pointer is for those
  // that need TCadConta's own methods.
  TCadConta* abreCb() { return abre<TCadConta>([] { return new TCadConta(); }); }
  // Replaces the text in one go and then presses Enter, which runs the field's check. No single
  // keystrokes are sent; a case that depends on them uses cbDigita.
  void digitaEm(const char* campo, const QString& texto)
  {
    ed(campo)->setText(texto);
    enter(ed(campo));
  }
};

TEST_F(CbJanelaContas, ModosRecusamSemContaEInclusaoGravaComIntegracao)
{
  abreCb();
  // CONTAS is still empty here, so the query mode is refused before any field opens.
  bt("BtCons")->click();
  EXPECT_EQ(ultimaMensagem(), "Não existe nenhuma conta cadastrada!");
  bt("BtInc")->click();
  EXPECT_EQ(foco(), ed("CodBanco"));
  EXPECT_TRUE(janela->findChild<QCheckBox*>("ckbEnviaMovimentoReg1601")->isChecked());
  // The checks of the key, with their messages, on leaving each field.
  digitaEm("CodBanco", "9");
  EXPECT_EQ(ultimaMensagem(), "Código não cadastrado!");
  // A code that is not registered is wiped from the field. A good one is kept and padded, as "1"
  // becoming "0001" shows below.
  EXPECT_EQ(ed("CodBanco")->text(), "");
  digitaEm("CodBanco", "1");
  EXPECT_EQ(ed("CodBanco")->text(), "0001");
  digitaEm("CodAgen", "13");
  EXPECT_EQ(ultimaMensagem(), "Agência não cadastrada para este banco!");
  digitaEm("CodAgen", "12");
  // The focus moving on to the next field is the sign that the agency was accepted.
  EXPECT_EQ(foco(), ed("Conta"));
  ed("Conta")->setText("55-1");
  janela->findChild<TNumEdit*>("Limite_Esp")->setValue(250);
  // PARABAN has no row: INTEGRACONTABIL 0, the ledger account is required.
  bt("BtOk")->click();
  EXPECT_EQ(ultimaMensagem(), "Conta contábil não pode ficar em branco!");
  // The refusal over the ledger account stops Ok before anything is written.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONTAS"), 0);
  ed("ContaRedu")->setText("10");
  bt("BtOk")->click();
  // left(11) keeps just "ZZ|10|1|250", which is 11 characters long, and drops whatever decimals
  // the database prints after the limit. ZZ comes from the branch left empty and 1 from the check
  // box, ticked by default.
  EXPECT_EQ(valor("SELECT CODEMPRESA || '|' || CONTAREDU || '|' || ENVIAMOVIMENTOREG1601 || '|' || LIMITE_ESP "
                  "FROM CONTAS WHERE CONTA = '55-1'").toString().left(11), "ZZ|10|1|250");
  EXPECT_EQ(lista("SELECT ACAO || ':' || CHAVE AS C FROM MVINTEG"), "I:0001;00012;55-1;");
  // The same account again is refused.
  bt("BtCancelar")->click();
  // The inclusion is started afresh, so the key is typed again; the duplicate is caught on leaving
  // Conta, before Ok.
  bt("BtInc")->click();
  digitaEm("CodBanco", "1");
  digitaEm("CodAgen", "12");
  digitaEm("Conta", "55-1");
  EXPECT_EQ(ultimaMensagem(), "Conta já cadastrada para este banco e agência!");
}

// The window opened by its menu item's rights key and driven by the user from
// state to state: buttons enabled and visible, edits open, the status word and
// the focus after each step.
TEST_F(CbJanelaContas, EstadosPorModoPeloUsuario)
{
  executar("INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, LIMITE_ESP, CODEMPRESA, CONTAREDU, ENVIAMOVIMENTOREG1601) "
           "VALUES ('0001', '00012', '1234-5', 500, '01', 10, 1)");
  const QStringList& botoes = kBotoesCadastro;
  const QStringList edits = {"CodBanco", "CodAgen", "Conta", "CodEmpresa", "Limite_Esp", "ContaRedu"};
  // Returns an action and does not click at once, so that the table of steps can hold it and run
  // it in its turn.
  const auto clica = [this](const char* nome) { return [this, nome] { teste::clica(bt(nome)); processa(); }; };
  // Types the three parts of the key as a user would, with Enter after each. The ASSERT inside
  // leaves only this lambda, not the test, so the loop over the steps carries on after a failure.
  const auto chave = [this] {
    for (auto [campo, texto] : {std::pair{"CodBanco", "1"}, std::pair{"CodAgen", "12"}, std::pair{"Conta", "1234-5"}}) {
      // The focus must have come here by itself, from the mode's start or from the previous Enter;
      // the lambda never sets it.
      ASSERT_TRUE(ed(campo)->hasFocus()) << campo;
      QTest::keyClicks(ed(campo), QString::fromLatin1(texto));
      tecla(Qt::Key_Return, "\r");
      processa();
    }
  };
  const auto esc = [this] { tecla(Qt::Key_Escape); processa(); };
  const QStringList& ocioso = kOciosoCadastro;
  const QStringList& operando = kOperandoCadastro;
  const QStringList& navegando = kNavegandoCadastro;
  const QStringList chaveAberta = {"CodBanco", "CodAgen", "Conta"};
  const QStringList dados = {"CodEmpresa", "Limite_Esp", "ContaRedu"};
  // A step is an action plus the full state expected after it: status word, enabled buttons, open
  // edits and focus.
  struct Passo {
    const char* nome;
    std::function<void()> acao;
    QString status;
    QStringList habilitados, abertos;
    const char* foco;
  };
  // Each step starts from the state left by the one before, so the rows cannot be reordered or
  // removed alone. For example, BtAlt opens the data fields at once while an account is on screen,
  // but after Esc it opens the key first, and the data only once the key has been entered.
  const Passo passos[] = {
    {"aberta", [] {}, "", ocioso, {}, "BtInc"},
    {"Inclusão", clica("BtInc"), "Inclusão", operando, edits, "CodBanco"},
    {"Cancelar", clica("BtCancelar"), "", ocioso, {}, "BtInc"},
    {"Consulta", clica("BtCons"), "Consulta", operando, chaveAberta, "CodBanco"},
    {"chave com Enter na Consulta", chave, "Consulta", navegando, {}, "BtProximo"},
    {"Alteração da conta em tela", clica("BtAlt"), "Alteração", operando, dados, "Limite_Esp"},
    {"Esc cancela", esc, "", ocioso, {}, "BtInc"},
    {"Alteração sem conta em tela", clica("BtAlt"), "Alteração", operando, chaveAberta, "CodBanco"},
    {"chave com Enter abre a conta", chave, "Alteração", operando, dados, "Limite_Esp"},
    {"Cancelar a alteração", clica("BtCancelar"), "", ocioso, {}, "BtInc"},
    {"Exclusão", clica("BtExc"), "Exclusão", operando, chaveAberta, "CodBanco"},
    {"Esc cancela a exclusão", esc, "", ocioso, {}, "BtInc"},
    // The open grid leaves Voltar alone: Ok is hidden with the other buttons.
    {"Pesquisa", clica("BtPesq"), "Pesquisa", {"BtVoltar"}, {}, "GridContas"},
    {"Enter na grade", [this] { tecla(Qt::Key_Return, "\r"); processa(); }, "Consulta", navegando, {}, "BtProximo"},
    {"Esc na conta em tela", esc, "", ocioso, {}, ""},
    {"Inclusão de novo", clica("BtInc"), "Inclusão", operando, edits, "CodBanco"},
    // Activated again, the window always brings its idle buttons, an
    // operation under way or not; the edits stay as they were.
    {"outra janela ativada e esta de novo",
     [this] { PReativaJanela(janela); },
     "", ocioso, edits, "BtInc"},
    {"Esc cancela a inclusão", esc, "", ocioso, {}, "BtInc"},
  };
  // Must run before the window is created by its name "CadConta", as the catalogue is filled here.
  PRegistraJanelasCadastros();
  abre<QWidget>([] { return TCatalogoJanelas::criar(QStringLiteral("CadConta"), nullptr); });
  // The catalogue hands back a plain QWidget; the cast gives access to statusTexto() and also
  // proves that the name led to the right window.
  auto* cadastro = qobject_cast<TCadConta*>(janela.data());
  ASSERT_NE(cadastro, nullptr);
  for (const Passo& p : passos) {
    // Puts the step's name into any failure message, since all the steps share the same check
    // line.
    SCOPED_TRACE(p.nome);
    p.acao();
    PConfereEstadoCadastro(janela, cadastro->statusTexto(), botoes, edits, {p.status, p.habilitados, p.abertos, p.foco});
  }
  // The whole walk, cancellations included, must raise no message.
  EXPECT_EQ(novasMensagens(), QStringList());
}

TEST_F(CbJanelaContas, OkDaInclusaoNumaSoTransacao)
{
  abreCb();
  // Brings the window back to a filled inclusion before Ok is tried. After a failed Ok the
  // operation may still be open, so it is cancelled first; when idle, Opcao() is empty and there
  // is nothing to cancel.
  const auto prepara = [this] {
    if (!qobject_cast<TCadConta*>(janela)->Opcao().isEmpty()) bt("BtCancelar")->click();
    bt("BtInc")->click();
    // setText with no Enter skips the checks made on leaving a field, so the codes must be given
    // here already padded.
    ed("CodBanco")->setText("0001");
    ed("CodAgen")->setText("00012");
    ed("Conta")->setText("88");
    ed("ContaRedu")->setText("10");
    novasMensagens();
  };
  teste::verificaFalhaEmCadaComando(conexao(), {"CONTAS", "MVINTEG"}, [this] { bt("BtOk")->click(); }, prepara);
  // A single row after all the attempts: only the Ok that went through left its integration
  // record.
  EXPECT_EQ(lista("SELECT ACAO || ':' || CHAVE AS C FROM MVINTEG"), "I:0001;00012;88;");
}

TEST_F(CbJanelaContas, ExclusaoRecusadaComMovimento)
{
  executar("INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, LIMITE_ESP, CODEMPRESA, ENVIAMOVIMENTOREG1601) "
           "VALUES ('0001', '00012', '77', 0, 'ZZ', 1)");
  executar("INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC) "
           "VALUES ('01', '0001', '00012', '77', '2024-01-02', '1', 'DEP')");
  abreCb();
  bt("BtExc")->click();
  digitaEm("CodBanco", "1");
  digitaEm("CodAgen", "12");
  digitaEm("Conta", "77");
  // The refusal comes as soon as the key is complete, on leaving Conta.
  EXPECT_EQ(ultimaMensagem(),
            QString::fromUtf8("Existe uma movimentação efetuada com esta conta, \rnão será possível excluí-la!"));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONTAS"), 1);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG"), 0);
  executar("DELETE FROM MOVIBAN");
  // The answer has to be set before the key is typed, because the Enter on Conta leads straight to
  // the deletion.
  mensagens->responder(true);
  // BtExc is not clicked again: after the refusal the window is still in its deletion mode and
  // takes the key anew.
  digitaEm("CodBanco", "1");
  digitaEm("CodAgen", "12");
  digitaEm("Conta", "77");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONTAS"), 0);
  EXPECT_EQ(lista("SELECT ACAO || ':' || CHAVE AS C FROM MVINTEG"), "E:0001;00012;77;");
}

} // namespace

#include "core/controles/UComboLookup.h"
#include "core/controles/UGradeDados.h"
#include <QAbstractItemView>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// The lookup lists beside the codes, the search grid's names and the printed
// list of the bank accounts window.
class CbListasContas : public CbJanelaContas {
protected:
  // Adds what the lists need to show filtering: a second bank with its own agency, and a second
  // agency for bank 0001. Bank 0001 now has 00012 and 00020, bank 0237 only 00300, and ledger
  // account 20 joins 10.
  void SetUp() override
  {
    CbJanelaContas::SetUp();
    executar("INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0237', 'BANCO DOIS')");
    executar("INSERT INTO AGENCIA (CODBANCO, CODAGEN, CODCIDADE, NOMEAGEN) VALUES ('0001', '00020', '00001', 'NORTE')");
    executar("INSERT INTO AGENCIA (CODBANCO, CODAGEN, CODCIDADE, NOMEAGEN) VALUES ('0237', '00300', '00001', 'SUL')");
    executar("UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('02', 'FILIAL') MATCHING (CODEMPRESA)");
    executar("INSERT INTO CONTACT (CONTAREDU, CODEMPRESA, ANALSINT, DESCRICAO, CONTAANAL) "
             "VALUES (20, '01', 'A', 'APLICACAO', '1.1.02')");
  }
  TComboLookup* cbLista(const char* nome) const { return janela->findChild<TComboLookup*>(QString::fromLatin1(nome)); }
  // The keys in the order the list shows them, so a comparison covers both the contents and the
  // sorting.
  static QStringList cbChaves(const TComboLookup* l)
  {
    QStringList r;
    for (int i = 0; i < l->count(); ++i) r << l->itemData(i).toString();
    return r;
  }
  // Types the text into the edit as the user does.
  void cbDigita(const char* campo, const QString& texto)
  {
    // The focus goes first, since digita() is given no target field. Real keystrokes are used
    // because the list must follow the typing before Enter or a change of focus.
    ed(campo)->setFocus();
    ed(campo)->clear();
    digita(texto);
  }
  // A click on the entry of that key in the dropped-down list.
  void cbClicaNaLista(TComboLookup* l, const QString& chave)
  {
    l->setFocus();
    // The list must be open and its events processed before visualRect() can give the place of the
    // entry to click.
    l->showPopup();
    processa();
    QAbstractItemView* v = l->view();
    const QRect r = v->visualRect(v->model()->index(l->findData(chave), 0));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    processa();
  }
  // The accounts are inserted against the order of their keys, 0237 before 0001, so that browsing,
  // grid and printout have to sort them. Account 9 has no ledger account, which covers the empty
  // columns.
  void cbContas()
  {
    executar("INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, LIMITE_ESP, CODEMPRESA, CONTAREDU, ENVIAMOVIMENTOREG1601) "
             "VALUES ('0237', '00300', '9', 1234.5, 'ZZ', NULL, 1)");
    executar("INSERT INTO CONTAS (CODBANCO, CODAGEN, CONTA, LIMITE_ESP, CODEMPRESA, CONTAREDU, ENVIAMOVIMENTOREG1601) "
             "VALUES ('0001', '00012', '1234-5', 500, '01', 10, 1)");
  }
};

TEST_F(CbListasContas, DigitarUmCodigoMoveSuaLista)
{
  abreCb();
  bt("BtInc")->click();
  EXPECT_EQ(cbChaves(cbLista("MostraBanco")), (QStringList{"0001", "0237"}));
  // Only the first two are compared, as the database may hold further branches.
  EXPECT_EQ(cbChaves(cbLista("MostraEmpresa")).mid(0, 2), (QStringList{"01", "02"}));
  EXPECT_EQ(cbChaves(cbLista("MostraCContabil")), (QStringList{"10", "20"}));
  EXPECT_TRUE(cbLista("MostraCContabil")->itemText(1).contains("APLICACAO")) << cbLista("MostraCContabil")->itemText(1).toStdString();
  // The rows run in order on the same window. The fourth leaves the bank at 0001, and the agency
  // rows rely on it: "20" finds 00020, while "300" finds nothing because 00300 belongs to bank
  // 0237.
  struct Caso {
    const char* campo;
    const char* lista;
    const char* digitado;
    const char* chave;  // the key the list stands on ("" none)
  } casos[] = {
    {"CodBanco", "MostraBanco", "237", "0237"},
    {"CodBanco", "MostraBanco", "1", "0001"},
    {"CodBanco", "MostraBanco", "9", ""},
    {"CodBanco", "MostraBanco", "0001", "0001"},
    {"CodAgen", "MostraAgen", "20", "00020"},
    {"CodAgen", "MostraAgen", "300", ""},  // an agency of another bank
    {"CodEmpresa", "MostraEmpresa", "2", "02"},
    {"CodEmpresa", "MostraEmpresa", "7", ""},
    {"ContaRedu", "MostraCContabil", "20", "20"},
    {"ContaRedu", "MostraCContabil", "020", "20"},
  };
  for (const Caso& c : casos) {
    cbDigita(c.campo, QString::fromLatin1(c.digitado));
    // The list matches the padded form of a short code, "237" giving 0237. The ledger account is
    // matched as a number, so "020" gives 20.
    EXPECT_EQ(cbLista(c.lista)->KeyValue().toString(), QString::fromLatin1(c.chave)) << c.campo << " " << c.digitado;
  }
  // Codes that match nothing, such as "9", "300" and "7", only leave the list without a key here;
  // typing them brings no complaint.
  EXPECT_EQ(novasMensagens(), QStringList());
}

TEST_F(CbListasContas, AgenciasDoBancoDigitadoEOutroBancoLimpaOsCampos)
{
  auto* j = abreCb();
  bt("BtInc")->click();
  cbDigita("CodBanco", "1");
  EXPECT_EQ(cbChaves(cbLista("MostraAgen")), (QStringList{"00012", "00020"}));
  // These fields are filled so that the change of bank below has something to clear; the branch is
  // filled to show that it is spared.
  ed("CodAgen")->setText("00012");
  ed("Conta")->setText("55");
  janela->findChild<TNumEdit*>("Limite_Esp")->setValue(10);
  ed("ContaRedu")->setText("10");
  ed("CodEmpresa")->setText("01");
  cbDigita("CodBanco", "237");
  EXPECT_EQ(cbChaves(cbLista("MostraAgen")), QStringList{"00300"});
  // The filter holds the padded code, although only "237" was typed.
  EXPECT_EQ(j->filtroAgencia(), "0237");
  // Another bank: agency, account, limit and ledger account go; the branch stays.
  EXPECT_EQ(ed("CodAgen")->text(), "");
  EXPECT_EQ(ed("Conta")->text(), "");
  EXPECT_EQ(janela->findChild<TNumEdit*>("Limite_Esp")->Value(), 0);
  EXPECT_EQ(ed("ContaRedu")->text(), "");
  EXPECT_EQ(ed("CodEmpresa")->text(), "01");

  // Closing the agency list lifts the filter; leaving the bank code sets it again.
  TComboLookup* agencias = cbLista("MostraAgen");
  agencias->setFocus();
  agencias->showPopup();
  processa();
  agencias->hidePopup();
  processa();
  EXPECT_FALSE(j->agenciasFiltradas());
  // With the filter lifted the list shows the agencies of both banks, although CodBanco still
  // holds 237.
  EXPECT_EQ(cbChaves(agencias), (QStringList{"00012", "00020", "00300"}));
  // Nothing is typed: entering the bank code and leaving it is enough to set the filter again.
  ed("CodBanco")->setFocus();
  ed("Conta")->setFocus();
  EXPECT_TRUE(j->agenciasFiltradas());
  EXPECT_EQ(cbChaves(agencias), QStringList{"00300"});
}

TEST_F(CbListasContas, EscolherNaListaCopiaOCodigo)
{
  abreCb();
  bt("BtInc")->click();
  // Moving along the list while it has the focus copies its key.
  TComboLookup* bancos = cbLista("MostraBanco");
  bancos->setFocus();
  // Unlike a click, this only moves the list's position; the code is copied all the same.
  bancos->setCurrentIndex(bancos->findData(QStringLiteral("0237")));
  EXPECT_EQ(ed("CodBanco")->text(), "0237");
  // A click on an entry copies it and moves on to the next control.
  cbClicaNaLista(cbLista("MostraAgen"), QStringLiteral("00300"));
  EXPECT_EQ(ed("CodAgen")->text(), "00300");
  EXPECT_FALSE(cbLista("MostraAgen")->ListVisible());
  EXPECT_EQ(foco(), ed("Conta"));
  cbClicaNaLista(cbLista("MostraEmpresa"), QStringLiteral("02"));
  EXPECT_EQ(ed("CodEmpresa")->text(), "02");
  // The branch is followed by the limit, so that is where the focus lands after the click.
  EXPECT_EQ(foco(), janela->findChild<TNumEdit*>("Limite_Esp"));
  cbClicaNaLista(cbLista("MostraCContabil"), QStringLiteral("20"));
  EXPECT_EQ(ed("ContaRedu")->text(), "20");
  EXPECT_EQ(novasMensagens(), QStringList());
}

TEST_F(CbListasContas, EnterNaListaVaziaAbreEEscEsvaziaOCodigo)
{
  abreCb();
  bt("BtInc")->click();
  TComboLookup* bancos = cbLista("MostraBanco");
  // Enter on an empty bank code: no complaint, the list drops down.
  enter(ed("CodBanco"));
  processa();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_TRUE(bancos->ListVisible());
  // Esc on the dropped-down list empties the code and focuses it.
  ed("CodBanco")->setText("0237");
  // The key goes to the list's view and not to the combo, because the view is what is open at this
  // point.
  QTest::keyClick(bancos->view(), Qt::Key_Escape);
  processa();
  EXPECT_FALSE(bancos->ListVisible());
  // The code was set to 0237 just before, so an empty field here shows that Esc really cleared it.
  EXPECT_EQ(ed("CodBanco")->text(), "");
  EXPECT_EQ(foco(), ed("CodBanco"));
  // Enter on the list itself with the code still empty: the bank check refuses.
  bancos->setFocus();
  teclaEm(bancos, Qt::Key_Return);
  // Enter on the code field opens the list without a word, but Enter on the list itself makes the
  // full check and sends the focus back to the code.
  EXPECT_EQ(novasMensagens(), QStringList{"Banco não pode ficar em branco!"});
  EXPECT_EQ(foco(), ed("CodBanco"));
  // Enter on a filled code moves on without dropping the list down.
  ed("CodBanco")->setText("1");
  enter(ed("CodBanco"));
  processa();
  EXPECT_FALSE(bancos->ListVisible());
  EXPECT_EQ(foco(), ed("CodAgen"));
  EXPECT_EQ(bancos->KeyValue().toString(), "0001");
}

TEST_F(CbListasContas, InclusaoPedeBancoEAgencia)
{
  auto* j = abreCb();
  // The rows build on each other: the agencies go first, so by the second row both tables are
  // empty. Getting the bank message there shows that banks are checked before agencies.
  struct Caso {
    const char* limpa;
    const char* mensagem;
  } casos[] = {
    {"DELETE FROM AGENCIA", "Não existe nenhuma agência cadastrada!"},
    {"DELETE FROM BANCOS", "Não existe nenhum banco cadastrado!"},
  };
  for (const Caso& c : casos) {
    executar(QString::fromLatin1(c.limpa));
    bt("BtInc")->click();
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)}) << c.limpa;
    // An empty Opcao() means that the refused inclusion left the window idle.
    EXPECT_EQ(j->Opcao(), "") << c.limpa;
  }
}

TEST_F(CbListasContas, NavegacaoDaVoltaNasPontas)
{
  cbContas();
  abreCb();
  bt("BtCons")->click();
  EXPECT_TRUE(bt("BtOk")->isEnabled());
  ed("CodBanco")->setText("0001");
  ed("CodAgen")->setText("00012");
  // Only the last part of the key needs Enter; that is what loads the account and brings up the
  // browsing buttons.
  digitaEm("Conta", "1234-5");
  ASSERT_TRUE(bt("BtProximo")->isVisible());
  // Joins the three codes with the keys of the two lists, so that a list left behind on the
  // previous account fails the comparison.
  const auto tela = [this] {
    return ed("CodBanco")->text() + '/' + ed("CodAgen")->text() + '/' + ed("Conta")->text() + '/' +
           cbLista("MostraBanco")->KeyValue().toString() + '/' + cbLista("MostraAgen")->KeyValue().toString();
  };
  EXPECT_EQ(tela(), "0001/00012/1234-5/0001/00012");
  // With just two accounts, the second BtProximo has to wrap from the last to the first, and the
  // BtAnterior after it wraps from the first back to the last.
  const struct {
    const char* botao;
    const char* esperado;
  } passos[] = {{"BtProximo", "0237/00300/9/0237/00300"},
                {"BtProximo", "0001/00012/1234-5/0001/00012"},
                {"BtAnterior", "0237/00300/9/0237/00300"},
                {"BtAnterior", "0001/00012/1234-5/0001/00012"}};
  for (const auto& p : passos) {
    bt(p.botao)->click();
    EXPECT_EQ(tela(), p.esperado) << p.botao;
  }
  EXPECT_EQ(novasMensagens(), QStringList());
}

TEST_F(CbListasContas, GradeComNomesDasOutrasTabelas)
{
  cbContas();
  abreCb();
  bt("BtPesq")->click();
  auto* g = janela->findChild<TGradeDados*>("GridContas");
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(g->isVisible());
  QStringList titulos;
  for (int c = 0; c < g->model()->columnCount(); ++c) titulos << g->model()->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(titulos, (QStringList{"Código do Banco", "Nome do Banco", "Código da Agência", "Nome da Agência", "CONTA",
                                  "Limite", "Código da Conta Contábil", "DESCRICAO"}));
  QStringList linhas;
  for (int r = 0; r < g->model()->rowCount(); ++r) {
    QStringList celulas;
    for (int c = 0; c < g->model()->columnCount(); ++c)
      celulas << g->model()->data(g->model()->index(r, c)).toString();
    linhas << celulas.join('|');
  }
  // The rows come out in key order whatever the order of insertion. The limit shows a decimal
  // comma and no padding, and the missing ledger account gives two empty cells without dropping
  // the row.
  EXPECT_EQ(linhas, (QStringList{"0001|BANCO UM|00012|CENTRO|1234-5|500|10|BANCO CONTA",
                                 "0237|BANCO DOIS|00300|SUL|9|1234,5||"}));
  // The grid's rows are the table's: Enter shows the row under the cursor.
  g->setFocus();
  // The second row is chosen because the first might already be the current one, which would prove
  // nothing.
  g->setCurrentIndex(g->model()->index(1, 0));
  tecla(Qt::Key_Return, "\r");
  EXPECT_FALSE(g->isVisible());
  EXPECT_EQ(ed("CodBanco")->text(), "0237");
  EXPECT_EQ(ed("CodAgen")->text(), "00300");
  EXPECT_EQ(ed("Conta")->text(), "9");
  EXPECT_EQ(cbLista("MostraBanco")->KeyValue().toString(), "0237");
  EXPECT_EQ(cbLista("MostraAgen")->KeyValue().toString(), "00300");
}

TEST_F(CbListasContas, ListaImpressaComNomesEContaContabil)
{
  cbContas();
  // INTEGRACONTABIL decides the layout: with 0 the ledger account and its name are printed from
  // column 85 on, with 1 they are left out. The heading of the limit moves from column 74 to 76,
  // but the amounts stay at 72, ten characters wide and aligned to the right.
  struct Caso {
    int integraContabil;
    QStringList linhas;
    int colunaLimite;
    bool temContabil;
  } casos[] = {
    {0,
     {linha({{0, "0001"}, {5, "BANCO UM"}, {27, "00012"}, {33, "CENTRO"}, {55, "1234-5"}, {72, "    500,00"},
             {85, "10"}, {93, "BANCO CONTA"}}),
      linha({{0, "0237"}, {5, "BANCO DOIS"}, {27, "00300"}, {33, "SUL"}, {55, "9"}, {72, "  1.234,50"}})},
     74, true},
    {1,
     {linha({{0, "0001"}, {5, "BANCO UM"}, {27, "00012"}, {33, "CENTRO"}, {55, "1234-5"}, {72, "    500,00"}}),
      linha({{0, "0237"}, {5, "BANCO DOIS"}, {27, "00300"}, {33, "SUL"}, {55, "9"}, {72, "  1.234,50"}})},
     76, false},
  };
  for (const Caso& c : casos) {
    // The parameter is replaced before the window opens, so each pass gets a new window that reads
    // its own value.
    executar("DELETE FROM PARABAN");
    executar(QStringLiteral("INSERT INTO PARABAN (RECRIAREGCONCILIACAO, INTEGRACONTABIL) VALUES ('N', %1)")
               .arg(c.integraContabil));
    executar("DELETE FROM RELATORP");
    const QString arquivo = listaEmArquivo(QStringLiteral("CadConta"));
    // A file left by the previous pass must not be taken for the new printout.
    QFile::remove(arquivo);
    abreCb();
    bt("BtLista")->click();
    const QStringList impresso = conteudo(arquivo).split(QRegularExpression("[\r\n]+"));
    QStringList contas;
    QString cabecalho;
    for (const QString& l : impresso) {
      // Account lines are recognised by their bank code at the start of the line. Trailing spaces
      // are cut so that the padding at the end does not matter.
      if (l.startsWith("0001") || l.startsWith("0237")) contas << QString(l).remove(QRegularExpression(" +$"));
      if (l.contains("Banco") && l.contains("Conta") && l.contains("Limite")) cabecalho = l;
    }
    EXPECT_EQ(contas, c.linhas) << c.integraContabil << "\n" << conteudo(arquivo).toStdString();
    EXPECT_TRUE(conteudo(arquivo).contains("Relatorio Contas"));
    EXPECT_EQ(cabecalho.indexOf("Banco"), 2) << cabecalho.toStdString();
    EXPECT_EQ(cabecalho.indexOf("Conta"), 55) << cabecalho.toStdString();
    EXPECT_EQ(cabecalho.indexOf("Limite"), c.colunaLimite) << cabecalho.toStdString();
    // indexOf() gives -1 when the heading is absent, so the comparison with 85 is false, which is
    // what temContabil expects for the layout without ledger accounts.
    EXPECT_EQ(cabecalho.indexOf("C. Cont") == 85, c.temContabil) << cabecalho.toStdString();
    // The same parameter also hides the ledger account field in the window.
    EXPECT_EQ(ed("ContaRedu")->isVisible(), c.temContabil);
    janela->close();
    processa();
    // Deferred deletions normally wait for the event loop, so they are forced here to have the
    // closed window gone before the next pass opens another.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

} // namespace
