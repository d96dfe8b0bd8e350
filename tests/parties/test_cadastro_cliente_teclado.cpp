// The customer register's keyboard, driven offscreen on a real database:
// what Esc does first, the Up arrow and Enter, the walk from tab to tab while
// editing, the mouse wheel over a data grid, the bold captions of the
// mandatory fields, the yellow status bar over a CPF/CNPJ with movements,
// the pre-sale operation type group, the look-up lists and the opener "OS".
#include "UCadClieTeste.h"
#include "core/consultas/UFiltroCep.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UGradeDados.h"
#include "core/sessao/USessao.h"
#include "parties/clientes/UFCadClie.h"
#include "core/controles/UServicosJanelas.h"
#include "registers/URegistroJanelasCadastros.h"
#include "registers/operadoras/UFCdOpCel.h"
#include "shell/supervisor/USenhaBiometricaCliente.h"
#include <QAbstractItemView>
#include <QPointer>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>

namespace {

QStringList itensCadClie(const QComboBox* c)
{
  QStringList r;
  for (int i = 0; i < c->count(); ++i) r << c->itemData(i).toString() + "=" + c->itemText(i);
  return r;
}

class TecladoCadClie : public CadastroCliente {
protected:
  // The program installs the fingerprint windows at start; with them the
  // enrolment button is on the walk between the tabs.
  void SetUp() override
  {
    CadastroCliente::SetUp();
    PRegistraBiometriaClientes();
  }
  void TearDown() override
  {
    CadastroCliente::TearDown();
    TFCadClie::setCadastroDigitais({});
    TFCadClie::setIdentificacaoDigital({});
  }
  // An inclusion started with F2 (the code is given by the program).
  void inclui()
  {
    j()->setFocus();
    tecla(Qt::Key_F2);
    ASSERT_EQ(j()->Opcao(), "I");
  }
  void abandona()
  {
    if (j()->Opcao() == "I" || j()->Opcao() == "A") mensagens->responder(true);
    bt("BtCancelar")->click();
  }
  QWidget* abaAtual() const { return u()->PageCliente->currentWidget(); }
  // Tab pressed until the focus leaves the tab it starts on (at most 80 times).
  void tabulaAteSairDaAba()
  {
    QWidget* inicio = abaAtual();
    for (int i = 0; i < 80 && abaAtual() == inicio && inicio->isAncestorOf(foco()); ++i) tecla(Qt::Key_Tab, "\t");
  }
  void gira(QWidget* alvo, int delta)
  {
    QWheelEvent roda(QPointF(5, 5), alvo->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(alvo, &roda);
  }
  static bool negrito(const QWidget* w) { return w->font().bold(); }
  QStatusBar* barra() const { return j()->findChild<QStatusBar*>("BarraStatus"); }
  // A list of a tab dropped down; its view gets the keys.
  QWidget* abreLista(QWidget* aba, TComboLookup* lista)
  {
    u()->PageCliente->setCurrentWidget(aba);
    lista->setFocus();
    lista->showPopup();
    return lista->view();
  }
};

// Esc deals first with what is open (a dropped-down list, the accounts list,
// the enlarged notes), and only then abandons the operation, closes a window
// opened by "OS" or, idle, closes the window.
TEST_F(TecladoCadClie, EscNaOrdemDoQueEstaAberto)
{
  executar("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00001', 'UBERABA', 'MG')");
  executar("insert into CADSEGM (CODSEGMENTO, DESCRICAO) values ('001', 'VAREJO')");
  struct TCaso {
    const char* nome;
    const char* nivel;
    const char* origem;
    // Prepares the window; returns the control that gets the Esc.
    std::function<QWidget*()> prepara;
    int perguntas;  // questions answered Yes
    const char* opcao;
    bool aberta;
    std::function<void()> confere;
  };
  const TCaso casos[] = {
    {"ListaDeCidadeLimpaEFocaOCodigo", "3", "",
     [this]() -> QWidget* {
       executar("update or insert into ESTADOS (ESTADO) values ('MG') matching (ESTADO)");
       inclui();
       u()->Estado->setText("MG");
       u()->CodCidade->setText("1");
       EXPECT_EQ(u()->MostraCidade->currentText(), "UBERABA");
       return abreLista(u()->DadInic, u()->MostraCidade);
     },
     0, "I", true,
     [this] {
       EXPECT_EQ(u()->CodCidade->text(), "");
       EXPECT_EQ(j()->focusWidget(), u()->CodCidade);
     }},
    {"ListaDeSegmentoLimpaESegue", "3", "",
     [this]() -> QWidget* {
       inclui();
       u()->CodSegmento->setText("001");
       return abreLista(u()->Complet, u()->MostraSegmento);
     },
     0, "I", true,
     [this] {
       EXPECT_EQ(u()->CodSegmento->text(), "");
       EXPECT_EQ(j()->focusWidget(), u()->CodRota);
       EXPECT_FALSE(u()->MostraSegmento->ListVisible());
     }},
    {"ListaDeContasAbertaSegura", "3", "",
     [this]() -> QWidget* {
       inclui();
       u()->PageCliente->setCurrentWidget(u()->Complet);
       u()->gbContas->show();
       u()->GridContas->setFocus();
       return u()->GridContas;
     },
     0, "I", true, [] {}},
    {"ObservacaoAmpliadaVoltaAoLugar", "3", "",
     [this]() -> QWidget* {
       inclui();
       u()->PageCliente->setCurrentWidget(u()->Complet);
       u()->Observacao->setMaximumHeight(QWIDGETSIZE_MAX);
       u()->Observacao->setMinimumHeight(200);
       processa();
       u()->Observacao->setFocus();
       return u()->Observacao;
     },
     0, "I", true,
     [this] {
       processa();
       EXPECT_LE(u()->Observacao->height(), 50);
     }},
    {"PainelDePrazosEFormasCancelado", "3", "",
     [this]() -> QWidget* {
       inclui();
       u()->PageCliente->setCurrentWidget(u()->Complet);
       u()->BtIncPrazoForma->click();
       EXPECT_TRUE(janela->findChild<QGroupBox*>("GbPrazoForma")->isVisible());
       return foco();
     },
     0, "I", true,
     [this] { EXPECT_FALSE(janela->findChild<QGroupBox*>("GbPrazoForma")->isVisible()); }},
    {"InclusaoAbandonada", "3", "",
     [this]() -> QWidget* {
       inclui();
       return foco();
     },
     1, "", true, [] {}},
    {"AbertaPorOSFecha", "3", "OS", [this]() -> QWidget* { return foco(); }, 1, "", false, [] {}},
    {"OciosaComConsultaFecha", "1", "", [this]() -> QWidget* { return j(); }, 0, "", false, [] {}},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    nivel = c.nivel;
    auto* criada = FJanelaUnica<TFCadClie>();
    criada->setChamadaOrigem(c.origem);
    abre<TFCadClie>([criada] { return criada; });
    if (QByteArray(c.origem) == "OS") EXPECT_EQ(j()->Opcao(), "I");
    QWidget* alvo = c.prepara();
    novasMensagens();
    for (int i = 0; i < c.perguntas; ++i) mensagens->responder(true);
    teclaEm(alvo, Qt::Key_Escape);
    processa();
    EXPECT_EQ(novasMensagens().size(), c.perguntas);
    EXPECT_EQ(!janela.isNull() && janela->isVisible(), c.aberta);
    if (c.aberta) {
      EXPECT_EQ(j()->Opcao(), c.opcao);
      c.confere();
      abandona();
      fecha();
    }
  }
}

// The opener "OS" gets an inclusion as the window shows; cancelling it
// closes the window.
TEST_F(TecladoCadClie, AbertaPorOSCancelaFechando)
{
  auto* criada = FJanelaUnica<TFCadClie>();
  criada->setChamadaOrigem("OS");
  abre<TFCadClie>([criada] { return criada; });
  EXPECT_EQ(j()->Opcao(), "I");
  mensagens->responder(true);
  bt("BtCancelar")->click();
  processa();
  EXPECT_TRUE(janela.isNull() || !janela->isVisible());
}

// Up moves back, showing the tab before when it leaves the first field of
// a tab; the tax group's lists keep it. Enter moves on, except while the
// accounts list is open.
TEST_F(TecladoCadClie, SetaAcimaEEnter)
{
  executar("update PARACAD set CAMPOLIVRECLIE1 = 'Time'");
  abreClie();
  inclui();
  struct TCaso {
    QWidget* campo;
    QWidget* aba;  // tab shown after the Up
    QWidget* foco; // null: any control of that tab other than the field
  };
  const TCaso casos[] = {{u()->Nome, u()->DadInic, u()->Dt_ValCad},
                         {u()->CodClasCli, u()->DadInic, nullptr},
                         {u()->EnderecoCob, u()->Complet, nullptr},
                         {u()->EdCampoLivre1, u()->CobEnt, nullptr},
                         {u()->cmbRegime, u()->Complet, u()->cmbRegime}};
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.campo->objectName().toStdString());
    for (QWidget* w = c.campo; w != u()->PageCliente; w = w->parentWidget())
      if (w->parentWidget() && w->parentWidget()->parentWidget() == u()->PageCliente) u()->PageCliente->setCurrentWidget(w);
    c.campo->setFocus();
    ASSERT_EQ(foco(), c.campo);
    tecla(Qt::Key_Up);
    EXPECT_EQ(abaAtual(), c.aba);
    if (c.foco) EXPECT_EQ(foco(), c.foco);
    else EXPECT_TRUE(c.aba->isAncestorOf(foco()) && foco() != c.campo);
  }
  u()->PageCliente->setCurrentWidget(u()->DadInic);
  u()->Nome->setText("MARIA DA SILVA");
  u()->Nome->setFocus();
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(foco(), u()->NomeFantasia) << foco()->objectName().toStdString();
  u()->PageCliente->setCurrentWidget(u()->Complet);
  u()->gbContas->show();
  u()->CodPrazo->setFocus();
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(foco(), u()->CodPrazo);
}

// Tab or Enter past the last field of a tab goes on in the next one while
// editing: the cards, the personal fields, the rural producer and the
// contacts when the parameters show them. Leaving by the mouse, or outside
// an edition, stays where the focus went.
TEST_F(TecladoCadClie, CaminhoEntreAsAbas)
{
  using TControle = std::function<QWidget*()>;
  struct TCaso {
    const char* nome;
    const char* parametros;  // PARACAD and PARAFAT
    TControle inicio;
    int teclaUsada;
    TControle aba;
    TControle foco;
  };
  const char* pessoais = "update PARACAD set CAMPOLIVRECLIE3 = 'Time'";
  const TCaso casos[] = {
    {"DadosIniciaisParaStatus", "", [this] { return u()->Nome; }, Qt::Key_Tab, [this] { return u()->Complet; },
     [this] { return u()->CodClasCli; }},
    {"DigitaisParaStatus", "", [this] { return u()->BtCadDigitais; }, Qt::Key_Return, [this] { return u()->Complet; },
     [this] { return u()->CodClasCli; }},
    {"ComplementaresParaCobranca", "", [this] { return u()->CodClasCli; }, Qt::Key_Tab, [this] { return u()->CobEnt; },
     [this] { return u()->EnderecoCob; }},
    {"CepDeEntregaParaContatos", "", [this] { return u()->CepEnt; }, Qt::Key_Return, [this] { return u()->Contatos; },
     [this] { return u()->GridContatos; }},
    {"CepDeEntregaParaCamposPessoais", pessoais, [this] { return u()->CepEnt; }, Qt::Key_Return,
     [this] { return u()->CampPes; }, [this] { return u()->EdCampoLivre3; }},
    {"CamposPessoaisParaContatos", pessoais, [this] { return u()->EdCampoLivre3; }, Qt::Key_Tab,
     [this] { return u()->Contatos; }, [this] { return u()->GridContatos; }},
    {"CamposPessoaisParaProdutorRural", "update PARACAD set CAMPOLIVRECLIE3 = 'Time'; update PARAFAT set VENDEAGROTOXICOS = 'S'",
     [this] { return u()->EdCampoLivre3; }, Qt::Key_Return, [this] { return u()->TabProdRural; },
     [this] { return u()->EnderecoPR; }},
  };
  executar("update or insert into ESTADOS (ESTADO) values ('SP') matching (ESTADO)");
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    executar("update PARACAD set CAMPOLIVRECLIE3 = null");
    executar("delete from PARAFAT");
    executar("insert into PARAFAT (VENDEAGROTOXICOS) values ('N')");
    for (const QString& sql : QString(c.parametros).split(';', Qt::SkipEmptyParts)) executar(sql.trimmed());
    abreClie();
    inclui();
    // The number, the state and the delivery postal code are required on the way.
    u()->edtNumero->setText("10");
    u()->Estado->setText("SP");
    u()->CepEnt->setText("13045210");
    QWidget* inicio = c.inicio();
    for (QWidget* w = inicio; w != u()->PageCliente; w = w->parentWidget())
      if (w->parentWidget() && w->parentWidget()->parentWidget() == u()->PageCliente) u()->PageCliente->setCurrentWidget(w);
    inicio->setFocus();
    ASSERT_EQ(foco(), inicio);
    if (c.teclaUsada == Qt::Key_Tab) tabulaAteSairDaAba();
    else tecla(c.teclaUsada, "\r");
    EXPECT_EQ(abaAtual(), c.aba());
    EXPECT_EQ(foco(), c.foco());
    abandona();
    fecha();
  }
}

TEST_F(TecladoCadClie, SemCaminhoPeloMouseOuForaDaEdicao)
{
  abreClie();
  inclui();
  u()->BtIncluirFoto->setFocus();
  u()->BtOk->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(foco(), u()->BtOk);
  EXPECT_EQ(abaAtual(), u()->DadInic);
  abandona();
  // In consultation only the code and the CPF/CNPJ take the focus: Tab from
  // the last of them goes to the buttons.
  bt("BtCons")->click();
  u()->CGCCPF->setFocus();
  tecla(Qt::Key_Tab, "\t");
  EXPECT_EQ(abaAtual(), u()->DadInic);
  EXPECT_FALSE(u()->PageCliente->isAncestorOf(foco()));
}

// Entering the code fields tells how to include a new code.
TEST_F(TecladoCadClie, DicasDosCodigos)
{
  abreClie();
  inclui();
  u()->PageCliente->setCurrentWidget(u()->Complet);
  const std::pair<QWidget*, const char*> casos[] = {
    {u()->CodClasCli, "uma classificação."}, {u()->CodSegmento, "um segmento."},  {u()->CodVendend1, "um vendedor."},
    {u()->CodTranspt, "uma transportadora."}, {u()->CodPrazo, "um prazo."},    {u()->CtCtBred, "uma conta contábil."}};
  for (const auto& [campo, fim] : casos) {
    campo->setFocus();
    EXPECT_EQ(j()->dicaTexto(), QString::fromUtf8("Clique no botão ao lado ou tecle F2 para incluir ") + QString::fromUtf8(fim))
      << campo->objectName().toStdString();
  }
}

// Entered with Enter while empty, the status list and the customer type's
// list drop down.
TEST_F(TecladoCadClie, ListasAbremComEnter)
{
  executar("insert into CLASCLI (CODCLASCLI, DESCRICAO) values ('001', 'OURO')");
  abreClie();
  inclui();
  u()->PageCliente->setCurrentWidget(u()->Complet);
  const std::pair<QLineEdit*, QComboBox*> casos[] = {{u()->CodClasCli, u()->MostraStatus},
                                                     {u()->TipoCliente, u()->MostraTipoCliente}};
  for (const auto& [codigo, lista] : casos) {
    codigo->setFocus();
    tecla(Qt::Key_Return, "\r");
    processa();
    EXPECT_EQ(j()->focusWidget(), lista);
    EXPECT_TRUE(lista->view()->isVisible()) << lista->objectName().toStdString();
    lista->hidePopup();
  }
}

// The wheel over the window's data grid moves its row; over a list it does
// not drop it down.
TEST_F(TecladoCadClie, RodaDoMouseNaGrade)
{
  executar("insert into CLASCLI (CODCLASCLI, DESCRICAO) values ('001', 'OURO')");
  executar("insert into CLASCLI (CODCLASCLI, DESCRICAO) values ('002', 'PRATA')");
  abreClie();
  auto* dados = new TDadosMemoria(j());
  dados->adicionaCampo("NOME");
  for (const char* n : {"ANA", "BETO", "CARLA"}) dados->adiciona({{"NOME", n}});
  TGradeDados* g = u()->GridCliente;
  g->setDados(dados);
  g->show();
  g->setFocus();
  g->setCurrentIndex(g->model()->index(0, 0));
  gira(g->viewport(), -120);
  EXPECT_EQ(g->currentIndex().row(), 1);
  gira(g->viewport(), -120);
  gira(g->viewport(), 120);
  EXPECT_EQ(g->currentIndex().row(), 1);
  g->hide();

  inclui();
  u()->PageCliente->setCurrentWidget(u()->Complet);
  u()->MostraStatus->setFocus();
  gira(u()->MostraStatus, -120);
  EXPECT_FALSE(u()->MostraStatus->ListVisible());
}

// Captions of the mandatory fields: the fixed ones always, the others as
// CAMPOSOBRIGATORIOS marks them; the birth date for people only; the NF-e
// address or the main address.
TEST_F(TecladoCadClie, LegendasDosObrigatorios)
{
  for (const char* campo : {"EMAIL", "ROTA", "DATANASCIMENTO", "TPOPADRAOPREVENDA"})
    TParametrosBO::get()->setCamposObrigatorios("CLIENTE", campo, 1);
  TParametrosBO::get()->setCamposObrigatorios("CLIENTE", "TELEFONE", 0);
  TParametrosBO::DestroyInstancia();
  abreClie();
  const std::pair<QWidget*, bool> casos[] = {
    {u()->lblCodigo, true},         {u()->lblCpfCnpj, true},          {u()->lblCidade, true},
    {u()->lblEmail, true},          {u()->lblRota, true},             {u()->grpTPOPadraoPrevenda, true},
    {u()->lblTelefone, false},      {u()->lblNomeFantasia, false},    {u()->lbLimiteCredito, false},
    {u()->lblVendedor, false},      {u()->edtTPOPadraoPrevenda, false}, {u()->lblDataNascimento, false},
    {u()->lblEnderecoPrincipal, true}, {u()->lblEnderecoNfe, false}, {u()->lblTipoCliente, false}};
  for (const auto& [rotulo, esperado] : casos) EXPECT_EQ(negrito(rotulo), esperado) << rotulo->objectName().toStdString();
  inclui();
  u()->CodTipoPes->setText("F");
  EXPECT_TRUE(negrito(u()->lblDataNascimento));
  u()->CodTipoPes->setText("J");
  EXPECT_FALSE(negrito(u()->lblDataNascimento));
  abandona();
  fecha();

  // With an NF-e environment the NF-e address is the mandatory one.
  executar("recreate table PARANFSE (CODEMPRESA varchar(2), TIPOAMBIENTE varchar(1))");
  executar("insert into PARANFSE values ('01', '2')");
  abreClie();
  EXPECT_TRUE(negrito(u()->lblEnderecoNfe));
  EXPECT_TRUE(negrito(u()->lblTipoCliente));
  EXPECT_FALSE(negrito(u()->lblEnderecoPrincipal));
}

// In an alteration, a CPF/CNPJ that cannot change turns the status bar
// yellow with the reason while it has the focus.
TEST_F(TecladoCadClie, StatusAmareloNoCpfCnpjTravado)
{
  executar("update PARACAD set BLOQALTCNPJCPFCLIENTE = 1");
  executar("insert into CLIENTE (CODCLIENTE, NOME, CGCCPF, PESSOA_FJ) values ('00000060', 'CARLA', '12345678909', 'F')");
  executar("insert into CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, TIPODOCUMENTOBAIXA, "
           "DOCUMENTOBAIXA) values ('01', 'CR', '1', '00000060', 'C', '', '')");
  abreClie();
  const QColor normal = barra()->palette().color(barra()->backgroundRole());
  bt("BtAlt")->click();
  digita("60");
  tecla(Qt::Key_Return, "\r");
  ASSERT_TRUE(u()->CGCCPF->isReadOnly());
  const QString antes = j()->dicaTexto();
  u()->CGCCPF->setFocus();
  EXPECT_EQ(barra()->palette().color(barra()->backgroundRole()), QColor(Qt::yellow));
  EXPECT_EQ(j()->dicaTexto(), QString::fromUtf8("O CNPJ/CPF não pode ser alterado, pois exitem movimentações (conforme "
                                                "consta na aba \"Histórico\") para este cliente."));
  u()->Nome->setFocus();
  EXPECT_EQ(barra()->palette().color(barra()->backgroundRole()), normal);
  EXPECT_EQ(j()->dicaTexto(), antes);
}

// The look-up lists come from their tables (active entries only where the
// table has a flag) and follow the code beside them both ways.
TEST_F(TecladoCadClie, ListasDosCodigos)
{
  executar("insert into CLASCLI (CODCLASCLI, DESCRICAO) values ('001', 'OURO')");
  executar("insert into VENDEND (CODVENDEDOR, NOME, ATIVO) values ('0001', 'ZECA', 'S')");
  executar("insert into VENDEND (CODVENDEDOR, NOME, ATIVO) values ('0002', 'ANTIGO', 'N')");
  executar("insert into VENDEND (CODVENDEDOR, NOME, ATIVO) values ('0003', 'BIA', 'S')");
  executar("insert into CONDPAG (CODPRAZO, DESCRICAO, DESATIVADO) values ('030', '30 DIAS', 'N')");
  executar("insert into CONDPAG (CODPRAZO, DESCRICAO, DESATIVADO) values ('060', '60 DIAS', 'S')");
  executar("insert into TIPOVENDA (CODTVENDA, DESCRICAO, ATIVO) values ('0001', 'ATACADO', 1)");
  executar("insert into TIPOVENDA (CODTVENDA, DESCRICAO, ATIVO) values ('0002', 'VELHO', 0)");
  executar("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00002', 'UBERLANDIA', 'MG')");
  executar("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00001', 'ARAXA', 'MG')");
  executar("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00009', 'SANTOS', 'SP')");
  abreClie();
  EXPECT_EQ(itensCadClie(u()->MostraStatus), QStringList{"001=OURO"});
  EXPECT_EQ(itensCadClie(u()->MostraVendedor), (QStringList{"0003=BIA", "0001=ZECA"}));
  EXPECT_EQ(itensCadClie(u()->MostraVendedorLandix), (QStringList{"0003=BIA", "0001=ZECA"}));
  EXPECT_EQ(itensCadClie(u()->MostraPrazo), QStringList{"030=30 DIAS"});
  EXPECT_EQ(itensCadClie(u()->MostraTVenda), QStringList{"0001=ATACADO"});
  EXPECT_EQ(u()->MostraRota->count(), 0);  // no routes table in this database

  inclui();
  u()->Estado->setText("MG");
  EXPECT_EQ(itensCadClie(u()->MostraCidade), (QStringList{"00001=ARAXA", "00002=UBERLANDIA"}));
  u()->CodCidade->setText("2");
  EXPECT_EQ(u()->MostraCidade->currentText(), "UBERLANDIA");
  u()->CodVendend1->setText("3");
  EXPECT_EQ(u()->MostraVendedor->currentText(), "BIA");
  u()->CodVendend1->setText("2");
  EXPECT_EQ(u()->MostraVendedor->currentIndex(), -1);
  // A choice in the list writes its code.
  u()->PageCliente->setCurrentWidget(u()->Complet);
  u()->MostraPrazo->setFocus();
  u()->MostraPrazo->setCurrentIndex(0);
  emit u()->MostraPrazo->activated(0);
  EXPECT_EQ(u()->CodPrazo->text(), "030");
  // A new entry of a table shows on the next activation, the choice kept.
  executar("insert into CLASCLI (CODCLASCLI, DESCRICAO) values ('002', 'PRATA')");
  u()->CodClasCli->setText("1");
  QEvent ativa(QEvent::ActivationChange);
  QApplication::sendEvent(j(), &ativa);
  EXPECT_EQ(u()->MostraStatus->count(), 2);
  EXPECT_EQ(u()->MostraStatus->currentText(), "OURO");
}

// The pre-sale operation type group: always under FAT and LIT with the
// longer title; elsewhere for a branch with DAV, without PAF-ECF, computing
// the pre-sale taxes.
TEST_F(TecladoCadClie, GrupoDoTipoDeOperacaoDaPreVenda)
{
  struct TCaso {
    const char* modulo;
    int utilizaDav;
    const char* pafEcf;
    int calculaImpostos;
    bool visivel;
    bool tituloLongo;
  };
  const TCaso casos[] = {{"FAT", 0, "S", 0, true, true},   {"LIT", 0, "N", 0, true, true},
                         {"PAG", 1, "N", 1, true, false},  {"PAG", 1, "S", 1, false, false},
                         {"PAG", 0, "N", 1, false, false}, {"PAG", 1, "N", 0, false, false}};
  for (const TCaso& c : casos) {
    SCOPED_TRACE(std::string(c.modulo) + " " + std::to_string(c.utilizaDav) + c.pafEcf + std::to_string(c.calculaImpostos));
    executar("delete from PARADIVEMP");
    executar("delete from PARAMECF");
    executar("delete from PARAMDAV");
    executar(QString("insert into PARADIVEMP (ID_CODEMPRESA, ID_DESCRICAO, TIPO, CAMPOINTEGER) values ('01', 'UTILIZADAV', "
                     "'I', %1)")
               .arg(c.utilizaDav));
    executar(QString("insert into PARAMECF (CODEMPRESA, UTILIZAPAFECF) values ('01', '%1')").arg(c.pafEcf));
    executar(QString("insert into PARAMDAV (CODEMPRESA, USACALCULOIMPOSTOSNAPREVENDA) values ('01', %1)").arg(c.calculaImpostos));
    TSessao::get()->setModulo(c.modulo);
    TParametrosBO::DestroyInstancia();
    abreClie();
    EXPECT_EQ(u()->grpTPOPadraoPrevenda->isVisibleTo(u()->Complet), c.visivel);
    EXPECT_EQ(u()->grpTPOPadraoPrevenda->title().endsWith(QString::fromUtf8("e emissão de nota em lote")), c.tituloLongo);
    fecha();
  }
  TSessao::get()->setModulo("PAG");
}

// F9 goes to the postal code in an inclusion, F12 shows the complementary
// tab, F2 in a code field opens the register of that code.
TEST_F(TecladoCadClie, TeclasDeFuncao)
{
  QList<QPointer<QWidget>> abertas;
  TCatalogoJanelas::PLimpa();
  TCatalogoJanelas::registrar("CdSegm", [&abertas](QWidget*) {
    abertas << new QWidget;
    return abertas.last().data();
  });
  abreClie();
  EXPECT_FALSE(u()->BtIncluiSeg->isHidden());
  EXPECT_TRUE(u()->BtIncluiTransp->isHidden());
  inclui();
  u()->Nome->setFocus();
  tecla(Qt::Key_F9);
  EXPECT_EQ(foco(), u()->Cep);
  tecla(Qt::Key_F12);
  EXPECT_EQ(abaAtual(), u()->Complet);
  u()->CodSegmento->setFocus();
  tecla(Qt::Key_F2);
  EXPECT_EQ(abertas.size(), 1);
  EXPECT_EQ(j()->Opcao(), "I");
  u()->CodPrazo->setFocus();
  tecla(Qt::Key_F2);  // no payment-term register here
  EXPECT_EQ(abertas.size(), 1);
  for (const QPointer<QWidget>& w : abertas) delete w.data();
  TCatalogoJanelas::PLimpa();
}

// The cell phone's fields, and the operators register opened by "Inclui
// Operadora de Cel." and by F2 on the operator code: one register, which
// tells nobody it was shown.
TEST_F(TecladoCadClie, OperadoraDeCelularPeloBotaoEPeloF2)
{
  TCatalogoJanelas::PLimpa();
  PRegistraJanelasCadastros();
  QStringList exibidas;
  TServicosJanelas::setAvisoExibicao([&exibidas](const QString& legenda) { exibidas << legenda; });
  abreClie();
  EXPECT_EQ(u()->PrefixCelular->maxLength(), 4);
  EXPECT_EQ(u()->Celular->maxLength(), 14);
  EXPECT_EQ(u()->Celular->toolTip(), QString::fromUtf8("Preencha o celular sem o \"DDD\"."));
  EXPECT_EQ(u()->BtIncluiOpCel->toolTip(), QString::fromUtf8("Inclui Operadora de Cel."));
  inclui();
  exibidas.clear();
  const auto operadoras = [] {
    QList<TFCdOpCel*> r;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* o = qobject_cast<TFCdOpCel*>(w); o && o->isVisible()) r << o;
    return r;
  };
  ASSERT_TRUE(teste::podeClicar(u()->BtIncluiOpCel));
  teste::clica(u()->BtIncluiOpCel);
  processa();
  ASSERT_EQ(operadoras().size(), 1);
  EXPECT_EQ(operadoras().first()->windowTitle(), "Operadoras de Telefonia Celular");
  operadoras().first()->close();
  processa();
  EXPECT_TRUE(operadoras().isEmpty());
  j()->activateWindow();
  u()->PageCliente->setCurrentWidget(u()->DadInic);
  u()->CodOpCel->setFocus();
  tecla(Qt::Key_F2);
  processa();
  ASSERT_EQ(operadoras().size(), 1);
  EXPECT_EQ(j()->Opcao(), "I");
  EXPECT_FALSE(exibidas.contains("Operadoras de Telefonia Celular")) << exibidas.join('|').toStdString();
  operadoras().first()->close();
  processa();
  TServicosJanelas::setAvisoExibicao({});
  TCatalogoJanelas::PLimpa();
}

// F11 while the address can be typed: the postal-code search fills the main
// address with the chosen one; otherwise no search opens.
TEST_F(TecladoCadClie, F11BuscaOEnderecoPeloCep)
{
  executar("insert into CEP (CEP, RUA, BAIRRO1, CIDADE, UF) values ('38010000', 'RUA ALFA', 'CENTRO', 'UBERABA', 'MG')");
  executar("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00007', 'UBERABA', 'MG')");
  executar("update or insert into ESTADOS (ESTADO) values ('MG') matching (ESTADO)");
  int buscas = 0;
  TExecutorModal::setExecutor([&buscas](QDialog* d) {
    ++buscas;
    d->show();
    d->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(d));
    d->findChild<QLineEdit*>("EdtEstado")->setText("MG");
    QTest::mouseClick(d->findChild<QPushButton*>("BtOk"), Qt::LeftButton);
    QTest::keyClick(d->findChild<TGradeDados*>("DBGradeCEP"), Qt::Key_Return);
    if (d->isVisible()) d->reject();
    return d->result();
  });
  abreClie();
  tecla(Qt::Key_F11);
  EXPECT_EQ(buscas, 0);
  inclui();
  tecla(Qt::Key_F11);
  EXPECT_EQ(buscas, 1);
  EXPECT_EQ(QStringList({u()->Endereco->text(), u()->Bairro->text(), u()->Estado->text(), u()->Cep->text(),
                         u()->CodCidade->text()})
              .join('|'),
            "RUA ALFA|CENTRO|MG|38010000|00007");
  EXPECT_EQ(u()->MostraCidade->currentText(), "UBERABA");
}

} // namespace
