// The branch register's accountant, partner, Smart TEF, pre-sale and logo
// pieces driven offscreen: what Ok refuses, what the save writes with the
// branch and which fields the branch on screen may edit.
#include "UApoioCadastrosSimples.h"
#include "core/controles/UExecutorModal.h"
#include "core/sessao/USessao.h"
#include "registers/company/UCadFili.h"
#include "registers/company/UProvisionamentoFilial.h"
#include <QCheckBox>
#include <QImage>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Drives the branch register TCadFili through its own edits and buttons, then judges the outcome
// by the last message, the page in front and the rows in the database. The fixture seeds the city
// and state that the typed address refers to, and preenche fills a set of fields that Ok accepts.
// The tests put one bad value or one extra feature on top of that before pressing BtOk. Modal
// windows opened on the way are answered by lambdas installed in TExecutorModal.
class FiJanelaIntegracao : public TesteJanelaCadastro {
protected:
  void SetUp() override
  {
    TesteJanelaCadastro::SetUp();
    executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('00001', 'SAO PAULO', 'SP')");
    // UPDATE OR INSERT with MATCHING leaves a single SP row whether or not the base fixture
    // already brought one.
    executar("UPDATE OR INSERT INTO ESTADOS (ESTADO) VALUES ('SP') MATCHING (ESTADO)");
    executar("UPDATE FILIAIS SET FILIALATIVA = 'S'");
  }
  void TearDown() override
  {
    // The lambdas set through TExecutorModal capture locals of the test by reference, so they must
    // not stay installed once the test body has ended.
    TExecutorModal::PRestaura();
    TesteJanelaCadastro::TearDown();
  }
  TCadFili* abreFiliais() { return abre<TCadFili>([] { return new TCadFili(); }); }
  // Uses setText, so no keystroke or focus change takes place. The code also goes into both names,
  // which keeps two branches apart. The CNPJ has valid check digits; the accountant case below
  // changes the last one, 81 to 82, to get a refusal.
  void preenche(const QString& codigo)
  {
    ed("CodEmpresa")->setText(codigo);
    ed("NomeEmpresa")->setText("LOJA " + codigo);
    ed("RazaoSocial")->setText("LOJA " + codigo + " LTDA");
    ed("CGC")->setText("11222333000181");
    ed("InscEst")->setText("123456");
    ed("CEP")->setText("01001000");
    ed("Endereco")->setText("RUA A");
    ed("Numero")->setText("10");
    ed("Bairro")->setText("CENTRO");
    ed("Estado")->setText("SP");
    // Typed without leading zeros although the seeded row is '00001'.
    ed("CodCidade")->setText("1");
    ed("mail")->setText("loja@exemplo.com");
    ed("Telefone")->setText("1133334444");
  }
  QString abaAtual() { return janela->findChild<QTabWidget*>("PageControl1")->currentWidget()->objectName(); }
};

TEST_F(FiJanelaIntegracao, OkRecusaContadorESocioNaAbaDoCampo)
{
  auto* j = abreFiliais();
  bt("BtInc")->click();
  preenche("02");
  // Another branch than the logged one: the Smart TEF fields stay disabled.
  EXPECT_FALSE(ed("edtUsuarioSmartTEF")->isEnabled());
  EXPECT_EQ(ed("CodCaps")->text(), "0");
  // One row per refusal: the field, the bad value, the message and the page that must come to the
  // front. In the last row the value F is itself acceptable; what is refused is the partner's
  // document, which was left blank.
  const struct {
    const char* campo;
    const char* valor;
    const char* mensagem;
    const char* aba;
  } casos[] = {
    {"UFContador", "ZZ", "Este estado não foi cadastrado!", "tbDadosContador"},
    {"EMailContador", "sem-arroba", "E-mail do contador inválido.", "tbDadosContador"},
    {"CpfContador", "12345678900", "CPF do contador inválido.", "tbDadosContador"},
    {"CnpjContador", "11222333000182", "CNPJ do contador inválido.", "tbDadosContador"},
    {"edtCodTipoPes", "F", "CNPJ/CPF do sócio principal inválido.", "TbComplemento"},
  };
  for (const auto& c : casos) {
    ed(c.campo)->setText(QString::fromUtf8(c.valor));
    bt("BtOk")->click();
    processa();
    EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(c.mensagem)) << c.campo;
    EXPECT_EQ(abaAtual(), c.aba) << c.campo;
    // Empties the field so that the next message can be put down to the next field alone.
    ed(c.campo)->clear();
  }
  // Five presses of Ok were refused, and none of them may have left a row behind.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM FILIAIS WHERE CODEMPRESA = '02'"), 0);
  Q_UNUSED(j);
}

TEST_F(FiJanelaIntegracao, InclusaoGravaContadorPreVendaELogoComAFilial)
{
  QTemporaryDir pasta;
  QImage img(40, 50, QImage::Format_RGB32);
  img.fill(Qt::blue);
  const QString arquivo = pasta.filePath("logo.png");
  img.save(arquivo, "PNG");
  TExecutorModal::setArquivoAbrir([&](const QString&) { return arquivo; });
  // Stands in for the modal loop: it loads the picture, leaves the window and hands back its
  // result. Buttons are looked up and skipped when absent, so another dialog passing through here
  // does no harm.
  TExecutorModal::setExecutor([&](QDialog* d) {
    d->show();
    processa();
    if (auto* b = d->findChild<QPushButton*>("btnSelecImg")) QTest::mouseClick(b, Qt::LeftButton);
    if (auto* b = d->findChild<QPushButton*>("btnSair")) QTest::mouseClick(b, Qt::LeftButton);
    return d->result();
  });

  auto* j = abreFiliais();
  bt("BtInc")->click();
  preenche("02");
  ed("Contador")->setText("JOAO");
  ed("UFContador")->setText("SP");
  ed("CodCidadeContador")->setText("1");
  ed("edtCodTipoPes")->setText("J");
  ed("edtCGCCPFSocio")->setText("11222333000181");
  j->chkUtilizaDav()->setChecked(true);
  // The logo window opens and closes inside this call, so the holder can be checked on the next
  // line.
  j->btnIncluirLogoClick();
  ASSERT_TRUE(j->logo().temImagem);
  bt("BtOk")->click();
  processa();
  ASSERT_EQ(contagem("SELECT COUNT(*) FROM FILIAIS WHERE CODEMPRESA = '02'"), 1) << ultimaMensagem().toStdString();
  // No separator stands between the last two columns, hence "J11222333000181". The city typed as 1
  // is stored as 00001.
  EXPECT_EQ(lista("SELECT CONTADOR || '|' || CODCIDADECONTADOR || '|' || PESSOASOCIO_FJ || CPFPRINCIPAL AS C "
                  "FROM FILIAIS WHERE CODEMPRESA = '02'"),
            "JOAO|00001|J11222333000181");
  EXPECT_GT(contagem("SELECT OCTET_LENGTH(LOGO_PRINCIPAL) FROM FILIAIS WHERE CODEMPRESA = '02'"), 8);
  EXPECT_EQ(contagem("SELECT CAST(CAMPOINTEGER AS INTEGER) FROM PARADIVEMP WHERE ID_CODEMPRESA = '02' AND "
                     "ID_DESCRICAO = 'UTILIZADAV'"),
            1);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM DAV_RELATORIOS WHERE CODEMPRESA = '02'"), 8);
}

TEST_F(FiJanelaIntegracao, SmartTefSoNaFilialLogadaEObrigatorio)
{
  abreFiliais();
  bt("BtAlt")->click();
  ed("CodEmpresa")->setText("01");
  enter(ed("CodEmpresa"));
  processa();
  // Filled after Enter has loaded the branch, so that Ok judges these values and the blank Smart
  // TEF user is the one thing left to refuse.
  preenche("01");
  ASSERT_TRUE(ed("edtUsuarioSmartTEF")->isEnabled());
  EXPECT_EQ(ed("edtSenhaSmartTEF")->echoMode(), QLineEdit::Password);
  bt("BtOk")->click();
  processa();
  EXPECT_EQ(ultimaMensagem(), "Usuário do Smart TEF não pode ficar em branco.");
  EXPECT_EQ(abaAtual(), "tshIntegracao");
}

TEST_F(FiJanelaIntegracao, PreVendaLigadaNumaAlteracaoPedeReinicio)
{
  abreFiliais();
  bt("BtInc")->click();
  preenche("05");
  bt("BtOk")->click();
  processa();
  ASSERT_EQ(contagem("SELECT COUNT(*) FROM FILIAIS WHERE CODEMPRESA = '05'"), 1) << ultimaMensagem().toStdString();
  // A pre-sale setting for the branch, planted so that its disappearance at the end shows that the
  // reset ran.
  executar("INSERT INTO PARAMDAV (CODEMPRESA) VALUES ('05')");
  bt("BtCancelar")->click();
  bt("BtAlt")->click();
  ed("CodEmpresa")->setText("5");
  enter(ed("CodEmpresa"));
  processa();
  auto* dav = janela->findChild<QCheckBox*>("chkUtilizaDav");
  ASSERT_TRUE(dav->isEnabled());
  EXPECT_FALSE(dav->isChecked());
  dav->setChecked(true);
  bt("BtOk")->click();
  processa();
  QStringList textos;
  // The whole list is searched because the restart notice need not be the last message shown.
  for (const auto& c : mensagens->caixas()) textos << c.texto;
  EXPECT_TRUE(textos.contains("Reinicie o sistema para utilizar a Pré-venda.")) << textos.join(" / ").toStdString();
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM PARAMDAV WHERE CODEMPRESA = '05'"), 0);
  EXPECT_EQ(contagem("SELECT CAST(CAMPOINTEGER AS INTEGER) FROM PARADIVEMP WHERE ID_CODEMPRESA = '05' AND "
                     "ID_DESCRICAO = 'UTILIZADAV'"),
            1);
}

} // namespace
