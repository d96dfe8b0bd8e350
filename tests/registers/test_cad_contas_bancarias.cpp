// Bank accounts: the field checks with their messages, the digital-wallet
// link that keeps an account's branch, the deletion guards, and the saves,
// each with its MVINTEG row in one transaction, on a real database.
#include "UApoioCadastrosSimples.h"
#include "UFalhaEmCadaComando.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "registers/contasbancarias/UContaBancariaBO.h"

namespace {

class CbContasBancarias : public TesteCadastroSimples {
protected:
  void SetUp() override
  {
    TesteCadastroSimples::SetUp();
    m_integracaoAntes = IntegracaoAtiva;
    IntegracaoAtiva = true;
    executar("INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0001', 'BANCO UM')");
    executar("INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0237', 'BANCO DOIS')");
    executar("INSERT INTO AGENCIA (CODBANCO, CODAGEN, CODCIDADE, NOMEAGEN) VALUES ('0001', '00012', '00001', 'CENTRO')");
    executar("INSERT INTO AGENCIA (CODBANCO, CODAGEN, CODCIDADE, NOMEAGEN) VALUES ('0237', '00300', '00001', 'SUL')");
    executar("UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('01', 'MATRIZ') MATCHING (CODEMPRESA)");
    executar("UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('02', 'FILIAL') MATCHING (CODEMPRESA)");
    executar("DELETE FROM FILIAIS WHERE CODEMPRESA = '09'");
    executar("INSERT INTO CONTACT (CONTAREDU, CODEMPRESA, ANALSINT, DESCRICAO) VALUES (10, '01', 'A', 'BANCO CONTA')");
    executar("INSERT INTO CONTACT (CONTAREDU, CODEMPRESA, ANALSINT, DESCRICAO) VALUES (11, '01', 'S', 'DISPONIVEL')");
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
  int contagem(const QString& sql) { return valor(sql).toInt(); }
  bool m_integracaoAntes = false;
};

TEST_F(CbContasBancarias, ChecagensDosCampos)
{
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
    QString valor = QString::fromUtf8(c.entrada);
    const QString campo = QString::fromLatin1(c.campo);
    QString msg;
    if (campo == "banco") msg = regras.FValidaBanco(valor);
    else if (campo == "agencia") msg = regras.FValidaAgencia("0001", valor);
    else if (campo == "conta") msg = regras.FValidaConta(QString::fromLatin1(c.modo), "0001", "00012", valor);
    else if (campo == "empresa") msg = regras.FValidaEmpresa(valor);
    else msg = regras.FValidaContaRedu(valor, QString::fromLatin1(c.modo) == "obrigatoria");
    EXPECT_EQ(msg, QString::fromUtf8(c.mensagem)) << c.campo << " '" << c.entrada << "'";
    EXPECT_EQ(valor, QString::fromUtf8(c.saida)) << c.campo << " '" << c.entrada << "'";
  }
}

TEST_F(CbContasBancarias, EmpresaVaziaGravadaComoZZ)
{
  EXPECT_EQ(TContaBancariaBO::FEmpresaGravada(""), "ZZ");
  EXPECT_EQ(TContaBancariaBO::FEmpresaGravada("02"), "02");
  EXPECT_EQ(TContaBancariaBO::FEmpresaExibida("ZZ"), "");
  EXPECT_EQ(TContaBancariaBO::FEmpresaExibida("01"), "01");
  EXPECT_EQ(TContaBancariaBO::FChaveIntegracao("0001", "00012", "1234-5"), "0001;00012;1234-5;");
}

TEST_F(CbContasBancarias, CarteiraDigitalImpedeTrocaDeEmpresa)
{
  TContaBancaria nova = contaGravada();
  nova.codEmpresa = "02";
  // No wallet table, or no wallet of the account: the branch changes.
  QString erro;
  EXPECT_FALSE(bo().VerificaCarteiraDigital(contaGravada(), &erro));
  EXPECT_EQ(erro, "");
  criaCarteiras();
  executar("INSERT INTO CONFIGCARTEIRADIGITAL (CODEMPRESA, BANCO, AGENCIA, CONTA) VALUES ('02', '0001', '00012', '1234-5')");
  EXPECT_FALSE(bo().VerificaCarteiraDigital(contaGravada(), &erro));
  // A wallet of the stored branch keeps it.
  executar("INSERT INTO CONFIGCARTEIRADIGITAL (CODEMPRESA, BANCO, AGENCIA, CONTA) VALUES ('01', '0001', '00012', '1234-5')");
  EXPECT_TRUE(bo().VerificaCarteiraDigital(contaGravada(), &erro));
  EXPECT_EQ(erro, "");
  EXPECT_EQ(mensagemDe([&] { bo().PAltera(contaGravada(), nova); }), msgcontabancaria::kCarteiraDigitalVinculada);
  EXPECT_EQ(valor("SELECT CODEMPRESA FROM CONTAS").toString(), "01");
  // The same branch (only the limit changes) is never checked.
  TContaBancaria limite = contaGravada();
  limite.limiteEsp = 900;
  bo().PAltera(contaGravada(), limite);
  EXPECT_DOUBLE_EQ(valor("SELECT LIMITE_ESP FROM CONTAS").toDouble(), 900);
}

TEST_F(CbContasBancarias, CarteiraDigitalComErroRecusaATroca)
{
  // A wallet table the query cannot read (its column BANCO missing).
  executar("CREATE TABLE CONFIGCARTEIRADIGITAL (CODEMPRESA VARCHAR(2), AGENCIA VARCHAR(5), CONTA VARCHAR(15))");
  QString erro;
  EXPECT_TRUE(bo().VerificaCarteiraDigital(contaGravada(), &erro));
  EXPECT_TRUE(erro.startsWith("Ocorreu um erro ao verificar vínculo com carteiras digitais.\r")) << erro.toStdString();
  EXPECT_GT(erro.size(), msgcontabancaria::kErroCarteiraDigital.size() + 1);
  TContaBancaria nova = contaGravada();
  nova.codEmpresa = "";
  EXPECT_EQ(mensagemDe([&] { bo().PAltera(contaGravada(), nova); }), erro);
  EXPECT_EQ(valor("SELECT CODEMPRESA FROM CONTAS").toString(), "01");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG"), 0);
}

TEST_F(CbContasBancarias, GuardasDeExclusaoEmOrdem)
{
  garanteTabela("CONTRATOOPERADORACARTAOCREDITO",
                {{"CODBANCO", "VARCHAR(4)"}, {"CODAGENCIA", "VARCHAR(5)"}, {"CONTA", "VARCHAR(15)"}});
  executar("INSERT INTO CONTRATOOPERADORACARTAOCREDITO (CODBANCO, CODAGENCIA, CONTA) VALUES ('0001', '00012', '1234-5')");
  EXPECT_EQ(bo().FMotivoNaoExcluir("0001", "00012", "1234-5"), msgcontabancaria::kComContrato);
  executar("INSERT INTO CHEMITI (NUMORD, CODBANCO, CODAGEN, CONTA) VALUES ('1', '0001', '00012', '1234-5')");
  EXPECT_EQ(bo().FMotivoNaoExcluir("0001", "00012", "1234-5"), msgcontabancaria::kComCheque);
  executar("INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC) "
           "VALUES ('01', '0001', '00012', '1234-5', '2024-01-02', '1', 'DEP')");
  EXPECT_EQ(bo().FMotivoNaoExcluir("0001", "00012", "1234-5"), msgcontabancaria::kComMovimento);
  EXPECT_EQ(mensagemDe([&] { bo().PExclui("0001", "00012", "1234-5"); }), msgcontabancaria::kComMovimento);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONTAS"), 1);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG"), 0);
  // Another account of the same bank and agency is free.
  EXPECT_EQ(bo().FMotivoNaoExcluir("0001", "00012", "9999"), "");
  EXPECT_EQ(msgcontabancaria::kComMovimento,
            QString::fromUtf8("Existe uma movimentação efetuada com esta conta, \rnão será possível excluí-la!"));
}

TEST_F(CbContasBancarias, GuardaDeContratoComErroRecusa)
{
  // A contract table the guard cannot read (no CODAGENCIA column).
  executar("CREATE TABLE CONTRATOOPERADORACARTAOCREDITO (CODBANCO VARCHAR(4), CONTA VARCHAR(15))");
  EXPECT_EQ(bo().FMotivoNaoExcluir("0001", "00012", "1234-5"), msgcontabancaria::kComContrato);
}

TEST_F(CbContasBancarias, InclusaoAlteracaoEExclusaoComIntegracao)
{
  TContaBancaria nova;
  nova.codBanco = "0237";
  nova.codAgen = "00300";
  nova.conta = "777";
  nova.limiteEsp = 1234.5;
  nova.enviaReg1601 = false;
  bo().PInclui(nova);
  EXPECT_EQ(valor("SELECT CODEMPRESA || '|' || COALESCE(CONTAREDU, -1) || '|' || ENVIAMOVIMENTOREG1601 FROM CONTAS "
                  "WHERE CONTA = '777'").toString(), "ZZ|-1|0");
  EXPECT_EQ(lista("SELECT ACAO || ':' || CHAVE AS C FROM MVINTEG"), "I:0237;00300;777;");
  EXPECT_EQ(mensagemDe([&] { bo().PInclui(nova); }), msgcontabancaria::kContaJaCadastrada);

  // An emptied ledger account keeps the stored one.
  TContaBancaria vista = *bo().FBusca("0001", "00012", "1234-5");
  EXPECT_EQ(vista, contaGravada());
  TContaBancaria alterada = vista;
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
  EXPECT_EQ(lista("SELECT ACAO || ':' || CHAVE AS C FROM MVINTEG ORDER BY ACAO"), "A:0001;00012;1234-5;,E:0237;00300;777;,I:0237;00300;777;");
  EXPECT_EQ(mensagemDe([&] { bo().PExclui("0237", "00300", "777"); }), msgcontabancaria::kContaExcluidaPorOutro);
}

TEST_F(CbContasBancarias, CadaGravacaoNumaSoTransacao)
{
  const QStringList tabelas{"CONTAS", "MVINTEG"};
  TContaBancaria nova;
  nova.codBanco = "0237";
  nova.codAgen = "00300";
  nova.conta = "777";
  nova.contaRedu = 10;
  teste::verificaFalhaEmCadaComando(conexao(), tabelas, [&] { bo().PInclui(nova); });
  TContaBancaria alterada = contaGravada();
  alterada.limiteEsp = 10;
  teste::verificaFalhaEmCadaComando(conexao(), tabelas, [&] { bo().PAltera(contaGravada(), alterada); });
  teste::verificaFalhaEmCadaComando(conexao(), tabelas, [&] { bo().PExclui("0237", "00300", "777"); });
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG"), 3);
}

} // namespace

#include "core/controles/UNumEdit.h"
#include "registers/contasbancarias/UCadConta.h"
#include <QCheckBox>

namespace {

class CbJanelaContas : public TesteJanelaCadastro {
protected:
  void SetUp() override
  {
    TesteJanelaCadastro::SetUp();
    executar("INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0001', 'BANCO UM')");
    executar("INSERT INTO AGENCIA (CODBANCO, CODAGEN, CODCIDADE, NOMEAGEN) VALUES ('0001', '00012', '00001', 'CENTRO')");
    executar("UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('01', 'MATRIZ') MATCHING (CODEMPRESA)");
    executar("INSERT INTO CONTACT (CONTAREDU, CODEMPRESA, ANALSINT, DESCRICAO) VALUES (10, '01', 'A', 'BANCO CONTA')");
  }
  TCadConta* abreCb() { return abre<TCadConta>([] { return new TCadConta(); }); }
  void digitaEm(const char* campo, const QString& texto)
  {
    ed(campo)->setText(texto);
    enter(ed(campo));
  }
};

TEST_F(CbJanelaContas, ModosRecusamSemContaEInclusaoGravaComIntegracao)
{
  abreCb();
  bt("BtCons")->click();
  EXPECT_EQ(ultimaMensagem(), "Não existe nenhuma conta cadastrada!");
  bt("BtInc")->click();
  EXPECT_EQ(foco(), ed("CodBanco"));
  EXPECT_TRUE(janela->findChild<QCheckBox*>("ckbEnviaMovimentoReg1601")->isChecked());
  // The checks of the key, with their messages, on leaving each field.
  digitaEm("CodBanco", "9");
  EXPECT_EQ(ultimaMensagem(), "Código não cadastrado!");
  EXPECT_EQ(ed("CodBanco")->text(), "");
  digitaEm("CodBanco", "1");
  EXPECT_EQ(ed("CodBanco")->text(), "0001");
  digitaEm("CodAgen", "13");
  EXPECT_EQ(ultimaMensagem(), "Agência não cadastrada para este banco!");
  digitaEm("CodAgen", "12");
  EXPECT_EQ(foco(), ed("Conta"));
  ed("Conta")->setText("55-1");
  janela->findChild<TNumEdit*>("Limite_Esp")->setValue(250);
  // PARABAN has no row: INTEGRACONTABIL 0, the ledger account is required.
  bt("BtOk")->click();
  EXPECT_EQ(ultimaMensagem(), "Conta contábil não pode ficar em branco!");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONTAS"), 0);
  ed("ContaRedu")->setText("10");
  bt("BtOk")->click();
  EXPECT_EQ(valor("SELECT CODEMPRESA || '|' || CONTAREDU || '|' || ENVIAMOVIMENTOREG1601 || '|' || LIMITE_ESP "
                  "FROM CONTAS WHERE CONTA = '55-1'").toString().left(11), "ZZ|10|1|250");
  EXPECT_EQ(lista("SELECT ACAO || ':' || CHAVE AS C FROM MVINTEG"), "I:0001;00012;55-1;");
  // The same account again is refused.
  bt("BtCancelar")->click();
  bt("BtInc")->click();
  digitaEm("CodBanco", "1");
  digitaEm("CodAgen", "12");
  digitaEm("Conta", "55-1");
  EXPECT_EQ(ultimaMensagem(), "Conta já cadastrada para este banco e agência!");
}

TEST_F(CbJanelaContas, OkDaInclusaoNumaSoTransacao)
{
  abreCb();
  const auto prepara = [this] {
    if (!qobject_cast<TCadConta*>(janela)->Opcao().isEmpty()) bt("BtCancelar")->click();
    bt("BtInc")->click();
    ed("CodBanco")->setText("0001");
    ed("CodAgen")->setText("00012");
    ed("Conta")->setText("88");
    ed("ContaRedu")->setText("10");
    novasMensagens();
  };
  teste::verificaFalhaEmCadaComando(conexao(), {"CONTAS", "MVINTEG"}, [this] { bt("BtOk")->click(); }, prepara);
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
  EXPECT_EQ(ultimaMensagem(),
            QString::fromUtf8("Existe uma movimentação efetuada com esta conta, \rnão será possível excluí-la!"));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONTAS"), 1);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG"), 0);
  executar("DELETE FROM MOVIBAN");
  mensagens->responder(true);
  digitaEm("CodBanco", "1");
  digitaEm("CodAgen", "12");
  digitaEm("Conta", "77");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONTAS"), 0);
  EXPECT_EQ(lista("SELECT ACAO || ':' || CHAVE AS C FROM MVINTEG"), "E:0001;00012;77;");
}

} // namespace
