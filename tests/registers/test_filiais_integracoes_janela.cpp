// The branch register's links to other windows and its integration fields,
// driven offscreen on a real database: the accountant's city list, the CAPS
// code's thousands points, the e-mail list, the NFC-e flag's information and
// restart notices, the fiscal-alert button's users, the training video, the
// warning of a deletion and the logo window's place in the main window.
#include "UApoioCadastrosSimples.h"
#include "core/controles/UServicosJanelas.h"
#include "core/email/UCadEmailsNfe.h"
#include "core/sessao/USessao.h"
#include "registers/company/UCadFili.h"
#include "registers/company/UFrmCadLogoFilial.h"
#include "registers/company/ULogoFilial.h"
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QMainWindow>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QGroupBox>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

class FiIntegracoesFilial : public TesteJanelaCadastro {
protected:
  void SetUp() override
  {
    TesteJanelaCadastro::SetUp();
    executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('00001', 'SAO PAULO', 'SP')");
    executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('00002', 'CAMPINAS', 'SP')");
    executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('00003', 'NITEROI', 'RJ')");
    executar("UPDATE OR INSERT INTO ESTADOS (ESTADO) VALUES ('SP') MATCHING (ESTADO)");
    executar("UPDATE OR INSERT INTO ESTADOS (ESTADO) VALUES ('RJ') MATCHING (ESTADO)");
    executar("UPDATE FILIAIS SET FILIALATIVA = 'S', ESTADO = 'SP', CODCIDADE = '00001'");
  }
  void TearDown() override
  {
    delete TFCadEmailsNfe::instanciaExistente();
    TSessao::get()->setUsuarioLogado(QStringLiteral("ADMIN"));
    TesteJanelaCadastro::TearDown();
  }
  TCadFili* abreFiliais() { return abre<TCadFili>([] { return new TCadFili(); }); }
  // A new branch typed whole in Inclusão.
  void novaFilial(const QString& codigo)
  {
    bt("BtInc")->click();
    const std::pair<const char*, QString> campos[] = {
      {"CodEmpresa", codigo},        {"NomeEmpresa", "LOJA " + codigo}, {"RazaoSocial", "LOJA " + codigo + " LTDA"},
      {"CGC", "11222333000181"},     {"CEP", "01001000"},              {"Endereco", "RUA A"},
      {"Bairro", "CENTRO"},          {"Estado", "SP"},                 {"CodCidade", "1"},
      {"mail", "loja@exemplo.com"},  {"InscEst", "123456"},          {"Telefone", "1133334444"},
      {"Numero", "10"},
    };
    for (const auto& [nome, valor] : campos) ed(nome)->setText(valor);
  }
  // Alteration of a code typed in the key field.
  void alteraDigitando(const QString& codigo)
  {
    bt("BtAlt")->click();
    ed("CodEmpresa")->setText(codigo);
    enter(ed("CodEmpresa"));
    processa();
  }
  void mostraAba(const char* nome)
  {
    auto* abas = janela->findChild<QTabWidget*>("PageControl1");
    abas->setCurrentWidget(abas->findChild<QWidget*>(nome));
    processa();
  }
  QString abaAtual() const
  {
    return janela->findChild<QTabWidget*>("PageControl1")->currentWidget()->objectName();
  }
  QComboBox* cidadesContador() const { return janela->findChild<QComboBox*>("MostraCidadeContador"); }
  QStringList itens(QComboBox* c) const
  {
    QStringList r;
    for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
    return r;
  }
};

TEST_F(FiIntegracoesFilial, ListaDeCidadesDoContador)
{
  abreFiliais();
  novaFilial("02");
  mostraAba("tbDadosContador");
  auto* lista = cidadesContador();
  ASSERT_TRUE(lista);
  EXPECT_TRUE(lista->isEnabled());

  // The list offers the cities of the accountant's state and follows the code.
  ed("UFContador")->setText("SP");
  EXPECT_EQ(itens(lista), (QStringList{"CAMPINAS", "SAO PAULO"}));
  ed("CodCidadeContador")->setText("2");
  EXPECT_EQ(lista->currentText(), "CAMPINAS");
  ed("UFContador")->setText("RJ");
  EXPECT_EQ(itens(lista), QStringList{"NITEROI"});
  EXPECT_EQ(lista->currentIndex(), -1);
  ed("UFContador")->setText("SP");
  EXPECT_EQ(lista->currentText(), "CAMPINAS");

  // Entering the list checks the branch's own state, whatever the accountant's.
  const struct {
    const char* estadoFilial;
    const char* mensagem;
    const char* estadoDepois;
  } casos[] = {
    {"", "O Estado da filial não pode ficar em branco!", ""},
    {"ZZ", "O Estado da filial não está cadastrado!", ""},
  };
  for (const auto& c : casos) {
    // The focus leaves the general page before it is hidden.
    janela->findChild<QTabBar*>()->setFocus();
    ed("Estado")->setText(c.estadoFilial);
    mostraAba("tbDadosContador");
    ed("CodCidadeContador")->setFocus();
    novasMensagens();
    tecla(Qt::Key_Return);
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)}) << c.estadoFilial;
    EXPECT_EQ(abaAtual(), "TbDadosGerais") << c.estadoFilial;
    EXPECT_EQ(foco(), ed("Estado")) << c.estadoFilial << " " << (foco() ? foco()->objectName().toStdString() : "");
    EXPECT_EQ(ed("Estado")->text(), c.estadoDepois) << c.estadoFilial;
  }

  // With the branch's state registered, Enter into the list with no city
  // code drops it down; Enter in it takes the city and keeps the focus.
  janela->findChild<QTabBar*>()->setFocus();
  ed("Estado")->setText("SP");
  mostraAba("tbDadosContador");
  ed("CodCidadeContador")->clear();
  novasMensagens();
  enter(ed("CodCidadeContador"));
  processa();
  EXPECT_TRUE(novasMensagens().isEmpty());
  ASSERT_EQ(janela->focusWidget(), lista);
  ASSERT_TRUE(lista->view()->isVisible());
  QAbstractItemView* v = lista->view();
  v->setCurrentIndex(v->model()->index(1, 0));
  QTest::keyClick(v, Qt::Key_Return);
  processa();
  EXPECT_FALSE(v->isVisible());
  EXPECT_EQ(ed("CodCidadeContador")->text(), "00001");
  EXPECT_EQ(janela->focusWidget(), lista);

  // Leaving the list with Enter checks the city against the accountant's state.
  ed("CodCidadeContador")->setText("3");
  novasMensagens();
  teclaEm(lista, Qt::Key_Return);
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{"Código da cidade do contador não cadastrada!"});
  EXPECT_EQ(ed("CodCidadeContador")->text(), "");
  ed("CodCidadeContador")->setText("2");
  lista->setFocus();
  teclaEm(lista, Qt::Key_Return);
  processa();
  EXPECT_TRUE(novasMensagens().isEmpty());
  EXPECT_NE(foco(), lista);

  // Chosen with the mouse, the focus goes on once the list closes.
  lista->setFocus();
  processa();
  lista->showPopup();
  processa();
  ASSERT_TRUE(v->isVisible());
  const QRect r = v->visualRect(v->model()->index(1, 0));
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
  processa();
  EXPECT_EQ(ed("CodCidadeContador")->text(), "00001");
  EXPECT_NE(janela->focusWidget(), lista);

  // The accountant's CRC fields sit in their group.
  auto* crc = janela->findChild<QGroupBox*>("gbDadosCRC");
  ASSERT_NE(crc, nullptr);
  EXPECT_EQ(crc->title(), "Dados CRC");
  EXPECT_TRUE(crc->isVisible());
  for (const char* campo : {"edCRC", "edSequencialCRC", "edValidadeCRC"})
    EXPECT_TRUE(crc->isAncestorOf(ed(campo))) << campo;
}

TEST_F(FiIntegracoesFilial, CodigoCapsComPontosForaDoFoco)
{
  abreFiliais();
  novaFilial("02");
  mostraAba("tshIntegracao");
  auto* caps = ed("CodCaps");
  EXPECT_EQ(caps->text(), "0");
  caps->setFocus();
  caps->setText("123456789");
  ed("edtClientIdCAPS")->setFocus();
  EXPECT_EQ(caps->text(), "123.456.789");
  caps->setFocus();
  EXPECT_EQ(caps->text(), "123456789");
  caps->clear();
  ed("edtClientIdCAPS")->setFocus();
  EXPECT_EQ(caps->text(), "0");
  caps->setFocus();
  caps->setText("1234567");
  ed("edtClientIdCAPS")->setFocus();
  bt("BtOk")->click();
  processa();
  ASSERT_EQ(contagem("SELECT CODCAPS FROM FILIAIS WHERE CODEMPRESA = '02'"), 1234567) << ultimaMensagem().toStdString();
  bt("BtCancelar")->click();
  alteraDigitando("2");
  EXPECT_EQ(ed("CodCaps")->text(), "1.234.567");
}

TEST_F(FiIntegracoesFilial, SmartTefChecadoAoSairComEnter)
{
  abreFiliais();
  alteraDigitando("1");
  mostraAba("tshIntegracao");
  const struct {
    const char* campo;
    const char* valor;
    const char* mensagem;  // empty: passes and the focus goes on
  } casos[] = {
    {"edtUsuarioSmartTEF", "  ", "Usuário do Smart TEF não pode ficar em branco."},
    {"edtUsuarioSmartTEF", "LOJA", ""},
    {"edtSenhaSmartTEF", "", "Senha do Smart TEF não pode ficar em branco."},
    {"edtSenhaSmartTEF", "segredo", ""},
    {"edtChaveSmartTEF", " ", "Chave OCP do Smart TEF não pode ficar em branco."},
    {"edtChaveSmartTEF", "OCP1", ""},
  };
  for (const auto& c : casos) {
    ed(c.campo)->setText(QString::fromUtf8(c.valor));
    novasMensagens();
    enter(ed(c.campo));
    processa();
    const QStringList m = novasMensagens();
    if (*c.mensagem) {
      EXPECT_EQ(m, QStringList{QString::fromUtf8(c.mensagem)}) << c.campo;
      EXPECT_EQ(foco(), ed(c.campo)) << c.campo;
    } else {
      EXPECT_TRUE(m.isEmpty()) << c.campo;
      EXPECT_NE(foco(), ed(c.campo)) << c.campo;
    }
    EXPECT_EQ(abaAtual(), "tshIntegracao") << c.campo;
  }
}

TEST_F(FiIntegracoesFilial, ListaDeEmailsDaFilial)
{
  executar("INSERT INTO FILIAISEMAIL (CODEMPRESA, CODEMAIL, EMAIL) VALUES ('01', 1, 'nfe@loja.com')");
  abreFiliais();
  auto* botao = janela->findChild<QToolButton*>("sbEmails");
  ASSERT_TRUE(botao);
  EXPECT_EQ(botao->toolTip(), "Cadastro de emails para Nfe.");
  // No code: a warning and no window.
  bt("BtInc")->click();
  ed("CodEmpresa")->clear();
  novasMensagens();
  botao->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Informe primeiro o código da empresa!"});
  EXPECT_EQ(TFCadEmailsNfe::instanciaExistente(), nullptr);
  // Nor does the CNAE list open for a code not typed yet.
  int modais = 0;
  TExecutorModal::setExecutor([&](QDialog* d) {
    ++modais;
    return d->result();
  });
  bt("btnCNAEFilial")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Informe primeiro o código da empresa!"});
  EXPECT_EQ(modais, 0);
  bt("BtCancelar")->click();
  // The branch on screen: its addresses, in a window that does not block the register.
  alteraDigitando("1");
  botao->click();
  processa();
  TFCadEmailsNfe* emails = TFCadEmailsNfe::instanciaExistente();
  ASSERT_TRUE(emails);
  EXPECT_TRUE(emails->isVisible());
  EXPECT_FALSE(emails->isModal());
  auto* grade = emails->findChild<QTableWidget*>("SgEmails");
  ASSERT_TRUE(grade && grade->item(0, 2));
  EXPECT_EQ(grade->item(0, 2)->text(), "nfe@loja.com");
  // The same window serves the next click.
  botao->click();
  EXPECT_EQ(TFCadEmailsNfe::instanciaExistente(), emails);
}

TEST_F(FiIntegracoesFilial, UtilizavaNfceInformacaoEAvisosDeReinicio)
{
  abreFiliais();
  novaFilial("02");
  bt("BtOk")->click();
  processa();
  ASSERT_EQ(contagem("SELECT COUNT(*) FROM FILIAIS WHERE CODEMPRESA = '02'"), 1) << ultimaMensagem().toStdString();
  bt("BtCancelar")->click();
  executar("UPDATE FILIAIS SET UTILIZAORVALISCHECKOUT = '1', UTILIZAVAECF = 0 WHERE CODEMPRESA = '02'");
  auto* flag = janela->findChild<QCheckBox*>("chkUtilizavaEcf");
  auto* info = janela->findChild<QToolButton*>("btnInfNfce");
  ASSERT_TRUE(flag && info);
  EXPECT_TRUE(info->isHidden());
  // The typed code: after the save the window goes on to alter another code.
  alteraDigitando("2");
  mostraAba("TbComplemento");
  EXPECT_TRUE(flag->isVisible());
  EXPECT_TRUE(info->isVisible());
  novasMensagens();
  info->click();
  EXPECT_EQ(novasMensagens(), QStringList{TCadFili::FTextoInfNfce()});
  EXPECT_TRUE(TCadFili::FTextoInfNfce().endsWith("Checkout.\r\rAs NFC-es emitidas pelo Checkout devem ser tratadas "
                                                 "pelo próprio Checkout."));
  flag->setChecked(true);
  bt("BtOk")->click();
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{"Reinicie o sistema para utilizar a Pesquisa Status."});
  EXPECT_EQ(contagem("SELECT UTILIZAVAECF FROM FILIAIS WHERE CODEMPRESA = '02'"), 1);

  // A branch chosen in the search and altered stays on display: the other notice.
  // Named to come first in the search.
  executar("UPDATE FILIAIS SET UTILIZAVAECF = 0, NOMEEMPRESA = 'AAA LOJA' WHERE CODEMPRESA = '02'");
  bt("BtCancelar")->click();
  bt("BtPesq")->click();
  processa();
  tecla(Qt::Key_Return, "\r");  // the grid's first row picked with Enter
  processa();
  bt("BtAlt")->click();
  processa();
  ASSERT_TRUE(flag->isEnabled());
  EXPECT_FALSE(flag->isChecked());
  flag->setChecked(true);
  novasMensagens();
  bt("BtOk")->click();
  processa();
  EXPECT_EQ(novasMensagens(),
            QStringList{"Reinicie o sistema para utilizar a rotina 'Pesquisa Status' no módulo Retaguarda ECF."});
  EXPECT_EQ(contagem("SELECT UTILIZAVAECF FROM FILIAIS WHERE CODEMPRESA = '02'"), 1);
}

TEST_F(FiIntegracoesFilial, BotaoDoAlertaFiscalPorUsuario)
{
  executar("UPDATE OR INSERT INTO CADUSUA (USUARIO, GERENTE) VALUES ('MESTRE', 'N') MATCHING (USUARIO)");
  executar("INSERT INTO CADUSUA (USUARIO, GERENTE) VALUES ('CHEFE', 'S')");
  executar("INSERT INTO CADUSUA (USUARIO, GERENTE) VALUES ('CAIXA', 'N')");
  executar("INSERT INTO CADUSUA (USUARIO, GERENTE) VALUES ('admin', 'N')");
  const struct {
    const char* usuario;
    bool habilitado;
  } casos[] = {{"ADMIN", true}, {"MESTRE", true}, {"CHEFE", true}, {"CAIXA", false}, {"admin", false}};
  for (const auto& c : casos) {
    TSessao::get()->setUsuarioLogado(QString::fromLatin1(c.usuario));
    abreFiliais();
    auto* botao = bt("btnConfigAlertaFiscal");
    ASSERT_TRUE(botao);
    EXPECT_FALSE(botao->isEnabled()) << c.usuario;
    alteraDigitando("1");
    EXPECT_EQ(botao->isEnabled(), c.habilitado) << c.usuario;
    bt("BtCancelar")->click();
    EXPECT_FALSE(botao->isEnabled()) << c.usuario;
    delete janela.data();
  }
}

TEST_F(FiIntegracoesFilial, VideoDeTreinamentoDaRotina)
{
  if (!TFuncoesBD::FExisteTabela(conexao(), "VIDEOS_TREINAMENTO"))
    executar("create table VIDEOS_TREINAMENTO (NOME_FORM VARCHAR(50), URL_VIDEO VARCHAR(250))");
  // The test's own link in place of the one the update writes.
  executar("delete from VIDEOS_TREINAMENTO where NOME_FORM = 'CADFIL'");
  executar("insert into VIDEOS_TREINAMENTO (NOME_FORM, URL_VIDEO) values ('CADFIL', 'https://videos.exemplo/filiais')");
  abreFiliais();
  TReceptorUrl receptor;
  QDesktopServices::setUrlHandler("https", &receptor, "abrir");
  auto* botao = janela->findChild<QAbstractButton*>("btnVideoTrei");
  ASSERT_TRUE(botao);
  EXPECT_FALSE(botao->isHidden());
  botao->click();
  QDesktopServices::unsetUrlHandler("https");
  EXPECT_EQ(receptor.abertas, QList<QUrl>{QUrl("https://videos.exemplo/filiais")});
}

TEST_F(FiIntegracoesFilial, ExclusaoMostraOAvisoDoParamecf)
{
  abreFiliais();
  novaFilial("03");
  bt("BtOk")->click();
  processa();
  ASSERT_EQ(contagem("SELECT COUNT(*) FROM PARAMECF WHERE CODEMPRESA = '03'"), 1) << ultimaMensagem().toStdString();
  executar("CREATE EXCEPTION FI_SEM_EXCLUSAO 'PARAMECF preso'");
  executar("CREATE TRIGGER FI_PARAMECF_BD FOR PARAMECF BEFORE DELETE AS BEGIN EXCEPTION FI_SEM_EXCLUSAO; END");
  bt("BtCancelar")->click();
  bt("BtExc")->click();
  ed("CodEmpresa")->setText("3");
  mensagens->responder(true);
  novasMensagens();
  enter(ed("CodEmpresa"));
  processa();
  // The branch goes; the row that could not be removed is reported.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM FILIAIS WHERE CODEMPRESA = '03'"), 0);
  const QStringList avisos = novasMensagens();
  bool achou = false;
  for (const QString& a : avisos) achou = achou || a.startsWith("Problema ao excluir PARAMECF\rMotivo: ");
  EXPECT_TRUE(achou) << avisos.join(" / ").toStdString();
}

// The logo window centred in the main window's client area between the top
// toolbar and the bottom panel, and its caption posted when it is shown.
TEST_F(FiIntegracoesFilial, JanelaDoLogoNaPrincipalERegistroDeUso)
{
  const struct {
    QSize cliente, barra, rodape, janela;
    QPoint esperado;
  } casos[] = {
    // Halvings truncated toward zero: (402-1281)/2 = -439 and (30-57)/2 = -13,
    // so 0 + 439 and 402 - 122 + 13.
    {{1281, 861}, {1281, 57}, {1281, 30}, {402, 302}, {439, 293}},
    // A window larger than the client: negative halvings truncated toward zero.
    {{300, 200}, {300, 40}, {300, 25}, {401, 501}, {-50, -143}},
    // No toolbar nor panel.
    {{800, 600}, {0, 0}, {0, 0}, {200, 100}, {300, 250}},
  };
  for (const auto& c : casos)
    EXPECT_EQ(logofilial::FPosicaoJanela(c.cliente, c.barra, c.rodape, c.janela), c.esperado)
      << c.cliente.width() << "x" << c.cliente.height();

  QMainWindow principal;
  principal.menuBar()->addMenu("C&adastros");
  auto* barra = new QToolBar(&principal);
  barra->setObjectName("ToolBar1");
  barra->setMovable(false);
  barra->setFixedHeight(56);
  principal.addToolBar(Qt::TopToolBarArea, barra);
  auto* centro = new QWidget(&principal);
  auto* coluna = new QVBoxLayout(centro);
  coluna->addStretch();
  auto* rodape = new QWidget(centro);
  rodape->setObjectName("Panel1");
  rodape->setFixedHeight(31);
  coluna->addWidget(rodape);
  principal.setCentralWidget(centro);
  principal.resize(1280, 860);
  principal.show();
  processa();
  QStringList avisos;
  TServicosJanelas::setAvisoExibicao([&](const QString& l) { avisos << l; });
  QPoint onde, esperado;
  TExecutorModal::setExecutor([&](QDialog* d) {
    d->show();
    processa();
    const int menu = principal.menuWidget()->height();
    const QPoint p = logofilial::FPosicaoJanela(QSize(principal.width(), principal.height() - menu), barra->size(),
                                                rodape->size(), d->frameGeometry().size());
    esperado = principal.mapToGlobal(QPoint(p.x(), menu + p.y()));
    onde = d->pos();
    d->reject();
    return d->result();
  });
  logofilial::TLogoFilial logo;
  TfrmCadLogoFilial::PCadastraLogo(&principal, logo, "A");
  TServicosJanelas::setAvisoExibicao({});
  EXPECT_EQ(avisos, QStringList{"Cadastro de Logo da Filial"});
  EXPECT_EQ(onde, esperado);
}

} // namespace
