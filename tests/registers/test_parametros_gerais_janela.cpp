// "Parâmetros gerais" driven offscreen on a real database: its tabs and the
// values it shows, the save behind the manager's release with its checks on
// the tab and field they name, and the rules of single controls.
#include "UApoioCadastrosSimples.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/sessao/USessao.h"
#include "params/UParametrosBO.h"
#include "registers/parametros/UFCdPaGe.h"
#include "registers/URegistroJanelasCadastros.h"
#include "core/controles/UCatalogoJanelas.h"
#include "UCliqueUsuario.h"
#include <QPointer>
#include <QStackedWidget>
#include <functional>
#include <QButtonGroup>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include "core/controles/UFuncoesForm.h"

namespace {

class PgJanela : public TesteJanelaCadastro {
protected:
  void SetUp() override
  {
    TesteJanelaCadastro::SetUp();
    TParametrosBO::DestroyInstancia();
    for (const char* t : {"PARACAD", "PARATLM", "PARAFAT", "PARACTB", "PARANF"})
      if (contagem(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))) == 0)
        executar(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QLatin1String(t)));
    executar("UPDATE PARACAD SET SENHALIB = 'GUARDADA', SENHALIBECF = 'ECFGUARD', MODELOLEITORDIGITAL = '1', "
             "USARLOG = 'N', ACESSOFILIALLOCAL = 0");
    executar("UPDATE PARAFAT SET BLOQUEIACPFCGC = '2', CONTROLEGRADE = 'S', CONTROLELOTE = 'N'");
    executar("UPDATE PARATLM SET CONTESTOQUELOCAL = 0, MULTIPLASLOCALIZACOESPRODUTO = 0, CONCATENAR_PRODUTO_GRADE = 0");
    executar("INSERT INTO CADUSUA (USUARIO, ATIVO) VALUES ('ANA', 'S')");
    TSessao::get()->setUsuarioLogado(QStringLiteral("ANA"));
    TSessao::get()->setModulo(QStringLiteral("FAT"));
    UsuarioAtual = QStringLiteral("ANA");
    EmpresaAtual = QStringLiteral("01");
    TFCdPaGe::setLiberaParametros([this](const QString& chave, bool, QWidget*) {
      chaves << chave;
      return libera;
    });
    TFCdPaGe::setSenhaAlcada([this](QWidget*) { return alcada; });
  }
  void TearDown() override
  {
    if (j) j->close();
    delete j;
    TFCdPaGe::setLiberaParametros({});
    TFCdPaGe::setSenhaAlcada({});
    TParametrosBO::DestroyInstancia();
    TesteJanelaCadastro::TearDown();
  }
  TFCdPaGe* abreJanela()
  {
    j = abre<TFCdPaGe>([] { return new TFCdPaGe(); });
    processa();
    return j;
  }
  QCheckBox* caixa(const char* nome) { return filho<QCheckBox>(j, nome); }
  QComboBox* lista(const char* nome) { return filho<QComboBox>(j, nome); }
  QRadioButton* radio(const char* nome) { return filho<QRadioButton>(j, nome); }
  void clica(const char* nome)
  {
    QCheckBox* c = caixa(nome);
    c->setFocus();
    c->click();
    processa();
  }
  void ok()
  {
    j->BtOk->click();
    processa();
  }
  // Enter on the field; its release reaches the control that took the focus, as at the keyboard.
  void enter(QWidget* campo)
  {
    TesteJanelaCadastro::enter(campo);
    QKeyEvent solta(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(foco() ? foco() : campo, &solta);
  }
  void aba(const char* titulo)
  {
    for (int i = 0; i < j->Abas->count(); ++i)
      if (j->Abas->tabText(i) == QString::fromUtf8(titulo)) j->Abas->setCurrentIndex(i);
    processa();
  }
  QString abaAtual() const { return j->Abas->tabText(j->Abas->currentIndex()); }
  TFCdPaGe* j = nullptr;
  bool libera = true;
  bool alcada = true;
  QStringList chaves;
};

TEST_F(PgJanela, AbasEValoresCarregados)
{
  abreJanela();
  EXPECT_EQ(j->windowTitle(), "Parâmetros gerais");
  QStringList abas;
  for (int i = 0; i < j->Abas->count(); ++i) abas << j->Abas->tabText(i);
  EXPECT_EQ(abas, QStringList({"Cadastrais", "Cadastrais (Cont.)", "Movimentações", "Controle de Campos"}));
  // A stored "2" shows "Bloqueia"; reader "1" is the NITGEN with both biometric boxes enabled.
  EXPECT_TRUE(radio("rgCpfRepetidos1")->isChecked());
  EXPECT_EQ(lista("cbLeitorBiometrico")->currentIndex(), 2);
  EXPECT_TRUE(caixa("chkBioConsultaCadCli")->isEnabled());
  // The stored passwords are never loaded.
  EXPECT_EQ(ed("edtSenhaLib")->text(), "");
  EXPECT_EQ(ed("edtSenhaLibEcf")->text(), "");
  // Delivery control only for ADMIN and MESTRE.
  EXPECT_FALSE(caixa("chkUtilizaControleEntrega")->isEnabled());
  // "Nenhum" disables and unchecks the biometric boxes.
  caixa("chkBioConsultaCadCli")->setChecked(true);
  lista("cbLeitorBiometrico")->setCurrentIndex(0);
  EXPECT_FALSE(caixa("chkBioConsultaCadCli")->isEnabled());
  EXPECT_FALSE(caixa("chkBioConsultaCadCli")->isChecked());
}

// Opened from its menu item as the user does, one step after the other: the
// controls each step makes usable (enabled and shown on their tab) and those
// it takes away, the buttons below the tabs always there.
TEST_F(PgJanela, EstadosPeloUsuarioDesdeOMenu)
{
  executar("UPDATE PARAFAT SET CONTROLELOTE = 'S'");
  PRegistraJanelasCadastros();
  j = qobject_cast<TFCdPaGe*>(TCatalogoJanelas::abrir(QStringLiteral("FCadPaGe")));
  ASSERT_NE(j, nullptr);
  janela = j;
  mostra(j);
  EXPECT_EQ(TCatalogoJanelas::abrir(QStringLiteral("FCadPaGe")), j) << "one window at a time";
  const QStringList nomes = {"BtnAnterior", "BtnProximo", "BtOk", "BtSair", "chkBioConsultaCadCli",
                             "chkBioLiberaFatCli", "btnEscolherGrupos", "chkAlteraItemABaixar", "btnInfoItensBaixar",
                             "cbPrecoEcom", "rdgComissaoProf", "edtVlrBonus", "edtFilialLocal", "DBlcbFilial",
                             "edtReSenhaLib", "chkMultiLocalProduto", "btnInfoMultiLocal",
                             "ChkControlaEstoqueLocalizacao", "btnLimparCodLocalProduto", "chkCompLoteSerie",
                             "edtDiasComplemento", "chkUtilizaControleEntrega", "chkConsideraDescontoIPI"};
  // Usable: enabled and shown, its tab aside.
  auto usaveis = [&] {
    QStringList r;
    for (const QString& n : nomes) {
      QWidget* w = j->findChild<QWidget*>(n);
      if (!w) {
        ADD_FAILURE() << n.toStdString();
        continue;
      }
      QWidget* pagina = w;
      while (pagina->parentWidget() && !qobject_cast<QStackedWidget*>(pagina->parentWidget())) pagina = pagina->parentWidget();
      if (w->isEnabled() && w->isVisibleTo(pagina)) r << n;
    }
    return r;
  };
  auto menos = [](QStringList l, const QStringList& tirar) {
    for (const QString& t : tirar) l.removeAll(t);
    return l;
  };
  auto mais = [&](const QStringList& l, const QStringList& por) {
    QStringList r;
    for (const QString& n : nomes)
      if (l.contains(n) || por.contains(n)) r << n;
    return r;
  };
  const QStringList aberta = {"BtnAnterior", "BtnProximo", "BtOk", "BtSair", "chkBioConsultaCadCli", "chkBioLiberaFatCli",
                              "chkMultiLocalProduto", "btnInfoMultiLocal", "ChkControlaEstoqueLocalizacao",
                              "chkCompLoteSerie"};
  struct Passo {
    const char* nome;
    std::function<void()> faz;
    QStringList esperado;
  };
  const QStringList semLeitor = menos(aberta, {"chkBioConsultaCadCli", "chkBioLiberaFatCli"});
  const QStringList comVeiculos = mais(semLeitor, {"btnEscolherGrupos"});
  const QStringList comAcougue = mais(comVeiculos, {"chkAlteraItemABaixar", "btnInfoItensBaixar"});
  const QStringList comEcommerce = mais(comAcougue, {"cbPrecoEcom"});
  const QStringList comProfissional = mais(comEcommerce, {"rdgComissaoProf", "edtVlrBonus"});
  const QStringList percentual = menos(comProfissional, {"edtVlrBonus"});
  const QStringList filialLocal = mais(percentual, {"edtFilialLocal", "DBlcbFilial"});
  const QStringList senha = mais(filialLocal, {"edtReSenhaLib"});
  const QStringList multiplas = menos(senha, {"ChkControlaEstoqueLocalizacao"});
  const QStringList complemento = mais(multiplas, {"edtDiasComplemento"});
  const QList<Passo> passos = {
    {"aberta", [] {}, aberta},
    {"leitor Nenhum",
     [&] {
       aba("Cadastrais (Cont.)");
       lista("cbLeitorBiometrico")->setFocus();
       tecla(Qt::Key_Home);
     },
     semLeitor},
    {"notas para veículos", [&] { teste::clica(caixa("chkNotasVeiculos")); }, comVeiculos},
    {"controle de açougue",
     [&] {
       aba("Movimentações");
       teste::clica(caixa("chkControleAcougue"));
     },
     comAcougue},
    {"e-commerce", [&] { teste::clica(caixa("chkHabilitaEcom")); }, comEcommerce},
    {"usa profissional", [&] { teste::clica(caixa("chkUsaProfissional")); }, comProfissional},
    {"comissão por percentual", [&] { teste::clica(radio("rdgComissaoProf1")); }, percentual},
    {"filial local",
     [&] {
       aba("Cadastrais (Cont.)");
       teste::clica(caixa("CbPermitirFilialLocal"));
     },
     filialLocal},
    {"senha digitada",
     [&] {
       aba("Movimentações");
       ed("edtSenhaLib")->setFocus();
       digita("NOVA");
     },
     senha},
    {"múltiplas localizações confirmadas",
     [&] {
       mensagens->responder(true);
       teste::clica(caixa("chkMultiLocalProduto"));
     },
     multiplas},
    {"complemento de lotes confirmado",
     [&] {
       mensagens->responder(true);
       teste::clica(caixa("chkCompLoteSerie"));
     },
     complemento},
    {"comissão por pontuação", [&] { teste::clica(radio("rdgComissaoProf0")); }, mais(complemento, {"edtVlrBonus"})},
    {"profissional desmarcado", [&] { teste::clica(caixa("chkUsaProfissional")); },
     menos(complemento, {"rdgComissaoProf"})},
  };
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.nome);
    p.faz();
    processa();
    EXPECT_EQ(usaveis(), p.esperado);
  }
  EXPECT_FALSE(caixa("ChkControlaEstoqueLocalizacao")->isChecked());
  EXPECT_EQ(ed("edtVlrBonus")->text().toDouble(), 0.0);
  // Esc closes it; the menu then builds a new one with what is stored.
  QPointer<TFCdPaGe> fechada(j);
  tecla(Qt::Key_Escape);
  processa();
  EXPECT_FALSE(fechada);
  j = qobject_cast<TFCdPaGe*>(TCatalogoJanelas::abrir(QStringLiteral("FCadPaGe")));
  ASSERT_NE(j, nullptr);
  janela = j;
  mostra(j);
  EXPECT_EQ(usaveis(), aberta);
}

TEST_F(PgJanela, GravaAtrasDaLiberacao)
{
  abreJanela();
  lista("cbLeitorBiometrico")->setCurrentIndex(0);
  libera = false;
  ok();
  EXPECT_EQ(chaves, QStringList{"FCadPaGe"});
  EXPECT_EQ(valor("SELECT MODELOLEITORDIGITAL FROM PARACAD").toString(), "1");
  EXPECT_TRUE(mensagens->caixas().isEmpty());
  libera = true;
  ok();
  EXPECT_EQ(ultimaMensagem(), "Parâmetros salvos com sucesso.\rReinicie o sistema para que as alterações sejam efetuadas!");
  EXPECT_EQ(valor("SELECT COALESCE(MODELOLEITORDIGITAL, '') FROM PARACAD").toString(), "");
  EXPECT_EQ(valor("SELECT BLOQUEIACPFCGC FROM PARAFAT").toString(), "0");
  EXPECT_EQ(valor("SELECT SENHALIB FROM PARACAD").toString(), "GUARDADA");
}

TEST_F(PgJanela, ChecagemMostraAbaEFocaOCampo)
{
  executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('02', 'FILIAL DOIS')");
  abreJanela();
  clica("CbPermitirFilialLocal");
  EXPECT_TRUE(ed("edtFilialLocal")->isEnabled());
  ok();
  EXPECT_EQ(ultimaMensagem(), "Filial não pode ficar em branco.");
  EXPECT_EQ(j->Abas->tabText(j->Abas->currentIndex()), "Cadastrais (Cont.)");
  EXPECT_EQ(j->focusWidget(), ed("edtFilialLocal"));
  EXPECT_EQ(valor("SELECT ACESSOFILIALLOCAL FROM PARACAD").toInt(), 0);
  ed("edtFilialLocal")->setText("02");
  ok();
  EXPECT_EQ(valor("SELECT ACESSOFILIALLOCAL || FILIALLOCAL FROM PARACAD").toString(), "102");
  EXPECT_EQ(abaAtual(), "Cadastrais");
  // Turned off again: the save ends on "&Sair".
  aba("Cadastrais (Cont.)");
  clica("CbPermitirFilialLocal");
  ok();
  EXPECT_EQ(valor("SELECT ACESSOFILIALLOCAL FROM PARACAD").toInt(), 0);
  EXPECT_EQ(abaAtual(), "Cadastrais");
  EXPECT_EQ(foco(), j->BtSair);
  // A new password needs its confirmation: both emptied on a mismatch.
  ed("edtSenhaLib")->setText("NOVA");
  EXPECT_FALSE(ed("edtReSenhaLib")->isHidden());
  ed("edtReSenhaLib")->setText("OUTRA");
  ok();
  EXPECT_EQ(ultimaMensagem(), "Senhas incompatíveis ! A sua senha não será gravada nesta condição !");
  EXPECT_EQ(ed("edtSenhaLib")->text(), "");
  EXPECT_TRUE(ed("edtReSenhaLib")->isHidden());
  EXPECT_EQ(j->Abas->tabText(j->Abas->currentIndex()), "Movimentações");
  EXPECT_EQ(valor("SELECT SENHALIB FROM PARACAD").toString(), "GUARDADA");
}

TEST_F(PgJanela, RegrasDasOpcoes)
{
  executar("INSERT INTO PRODUTO (CODPROD, DESCRICAO, CONTROLELOTE, PRINCIPALFORNEC) VALUES ('000001', 'X', 'S', '')");
  abreJanela();
  // Stock by location is refused while a product controls batches.
  clica("ChkControlaEstoqueLocalizacao");
  EXPECT_EQ(ultimaMensagem(), "Não é permitido controlar estoque por local para produtos \rque controlam série ou lote.");
  EXPECT_FALSE(caixa("ChkControlaEstoqueLocalizacao")->isChecked());
  // No to the multiple-locations question: unchecked, stock by location still enabled.
  ASSERT_TRUE(caixa("chkMultiLocalProduto")->isEnabled());
  mensagens->responder(false);
  clica("chkMultiLocalProduto");
  EXPECT_TRUE(ultimaMensagem().endsWith("Confirma?"));
  EXPECT_FALSE(caixa("chkMultiLocalProduto")->isChecked());
  EXPECT_TRUE(caixa("ChkControlaEstoqueLocalizacao")->isEnabled());
  // The junction: refused "Senha Alçada" unchecks it; granted, the date goes
  // into the caption and the branch's fiscal detail of grades is on at once.
  executar("INSERT INTO PARAMSPED (CODEMPRESA, SPEDDETALHAMENTODEGRADE) VALUES ('01', 'N')");
  alcada = false;
  mensagens->responder(true);
  clica("chkProdGrade");
  EXPECT_FALSE(caixa("chkProdGrade")->isChecked());
  EXPECT_EQ(valor("SELECT SPEDDETALHAMENTODEGRADE FROM PARAMSPED").toString(), "N");
  alcada = true;
  mensagens->responder(true);
  clica("chkProdGrade");
  EXPECT_TRUE(caixa("chkProdGrade")->isChecked());
  const QDate data = TSessao::get()->getDataMovimento().isValid() ? TSessao::get()->getDataMovimento() : QDate::currentDate();
  EXPECT_TRUE(caixa("chkProdGrade")->text().endsWith(data.toString("dd/MM/yyyy")));
  EXPECT_EQ(valor("SELECT SPEDDETALHAMENTODEGRADE FROM PARAMSPED").toString(), "S");
  ok();
  EXPECT_EQ(valor("SELECT SPEDDETALHAMENTODEGRADE FROM PARAMSPED").toString(), "S");
  EXPECT_EQ(valor("SELECT CONCATENAR_PRODUTO_GRADE FROM PARATLM").toInt(), 1);
  EXPECT_EQ(valor("SELECT CAST(DATA_CONCATENAR_PRODUTO_GRADE AS DATE) FROM PARATLM").toDate(), data);
  EXPECT_FALSE(caixa("chkProdGrade")->isEnabled());
  // Butchery: the item box follows "Usa Controle de Açougue:".
  EXPECT_FALSE(caixa("chkAlteraItemABaixar")->isEnabled());
  clica("chkControleAcougue");
  EXPECT_TRUE(caixa("chkAlteraItemABaixar")->isEnabled());
  mensagens->responder(false);
  clica("chkAlteraItemABaixar");
  EXPECT_FALSE(caixa("chkAlteraItemABaixar")->isChecked());
}

TEST_F(PgJanela, CatalogoLocalizacoesBonusEComplemento)
{
  executar("UPDATE PARATLM SET MULTIPLASLOCALIZACOESPRODUTO = 1");
  executar("UPDATE PARAFAT SET CONTROLELOTE = 'S'");
  executar("UPDATE PARACAD SET USAINTEGRACAOCOMCATALOGODIGITAL = 1");
  executar("INSERT INTO GRUPROD (CODGRUPO, DESCRICAO, INTEGRACATALOGODIGITAL) VALUES ('001', 'G', 1)");
  executar("INSERT INTO PRODUTO (CODPROD, DESCRICAO, CODLOCAL, PRINCIPALFORNEC) VALUES ('000001', 'X', 'A1', '')");
  abreJanela();
  // A group marked for the catalogue keeps the integration on.
  clica("chkUsaIntegCatalogoDigital");
  EXPECT_EQ(ultimaMensagem(), "Existem grupos e/ou produtos que estão configurados para uso no Catálogo Digital.\r"
                              "Não será possível desmarcar esse parâmetro.");
  EXPECT_TRUE(caixa("chkUsaIntegCatalogoDigital")->isChecked());
  // Multiple locations already on: the box is locked and the unlink button offered.
  EXPECT_TRUE(caixa("chkMultiLocalProduto")->isChecked());
  EXPECT_FALSE(caixa("chkMultiLocalProduto")->isEnabled());
  EXPECT_FALSE(caixa("ChkControlaEstoqueLocalizacao")->isEnabled());
  QPushButton* desassocia = bt("btnLimparCodLocalProduto");
  ASSERT_NE(desassocia, nullptr);
  EXPECT_FALSE(desassocia->isHidden());
  mensagens->responder(false);
  desassocia->click();
  EXPECT_TRUE(mensagens->ultimaPadraoNao());
  EXPECT_EQ(valor("SELECT CODLOCAL FROM PRODUTO").toString(), "A1");
  mensagens->responder(true);
  desassocia->click();
  EXPECT_EQ(ultimaMensagem(), "Localizações desassociadas com sucesso!");
  EXPECT_EQ(valor("SELECT CODLOCAL FROM PRODUTO").toString(), "");
  // A negative bonus is refused on leaving the field.
  clica("chkUsaProfissional");
  QLineEdit* bonus = ed("edtVlrBonus");
  bonus->setText("-1");
  bonus->setFocus();
  emit bonus->editingFinished();
  EXPECT_EQ(ultimaMensagem(), "Valor da pontuação deve ser maior ou igual a zero.");
  EXPECT_EQ(bonus->text(), "");
  // The batch complement asks before it is turned on; No leaves it off and its days disabled.
  EXPECT_FALSE(caixa("chkCompLoteSerie")->isHidden());
  mensagens->responder(false);
  clica("chkCompLoteSerie");
  EXPECT_TRUE(ultimaMensagem().endsWith("Deseja prosseguir com a marcação?"));
  EXPECT_FALSE(caixa("chkCompLoteSerie")->isChecked());
  EXPECT_FALSE(ed("edtDiasComplemento")->isEnabled());
  // Saved under module FAT with the box locked on: it stays 1.
  ok();
  EXPECT_EQ(valor("SELECT MULTIPLASLOCALIZACOESPRODUTO FROM PARATLM").toInt(), 1);
  EXPECT_EQ(valor("SELECT CAST(CAMPOINTEGER AS INTEGER) FROM PARADIV WHERE ID_DESCRICAO = 'DIASCONSULTACOMPLEMENTOLOTESERIE'").toInt(), 30);
}

TEST_F(PgJanela, ParceiroEOperacaoDeVenda)
{
  executar("INSERT INTO CDOPERC (CODOPER, NOP, DESCRICAO, TPOPERACAO) VALUES ('007', '5102', 'VENDA', '2')");
  executar("INSERT INTO CDOPERC (CODOPER, NOP, DESCRICAO, TPOPERACAO) VALUES ('123', '5405', 'VENDA ST', '3')");
  abreJanela();
  aba("Cadastrais (Cont.)");
  QComboBox* parceiro = lista("cmbParceiros");
  QComboBox* operacoes = lista("cbxOperacaoPadrao");
  QLineEdit* codigo = ed("edtOperPadrao");
  // Entering the blank partner drops it down; leaving it always warns.
  parceiro->setFocus();
  processa();
  EXPECT_TRUE(FListaAberta(parceiro));
  parceiro->hidePopup();
  parceiro->setCurrentIndex(1);
  codigo->setFocus();
  EXPECT_EQ(ultimaMensagem(), "É obrigatório desmarcar todas as tabelas relacionadas a perfil de imposto \rna "
                              "Integração Offline ao configurar a Integração Tributária.");
  // A full code shows its operation; Enter pads a short one to three digits.
  codigo->setText("123");
  EXPECT_EQ(operacoes->currentData().toString(), "123");
  codigo->setText("7");
  enter(codigo);
  EXPECT_EQ(codigo->text(), "007");
  EXPECT_EQ(operacoes->currentData().toString(), "007");
  // Emptied, the list is cleared; Enter on the empty field opens the list.
  codigo->clear();
  EXPECT_EQ(operacoes->currentIndex(), -1);
  enter(codigo);
  EXPECT_EQ(foco(), operacoes);
  EXPECT_TRUE(FListaAberta(operacoes));
  operacoes->hidePopup();
  // Moving in the list copies its code into the field.
  operacoes->setCurrentIndex(operacoes->findData("123"));
  EXPECT_EQ(codigo->text(), "123");
  // Leaving the list with Enter while a partner has no operation refuses.
  codigo->clear();
  enter(operacoes);
  EXPECT_EQ(ultimaMensagem(), "Operação de venda padrão não pode ficar em branco.");
  EXPECT_EQ(foco(), operacoes);
  // The empty partner clears the operation.
  codigo->setText("007");
  parceiro->setCurrentIndex(0);
  EXPECT_EQ(codigo->text(), "");
  EXPECT_EQ(operacoes->currentIndex(), -1);
}

TEST_F(PgJanela, FilialLocalDigitadaEEsc)
{
  executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('02', 'FILIAL DOIS')");
  abreJanela();
  aba("Cadastrais (Cont.)");
  clica("CbPermitirFilialLocal");
  QLineEdit* filial = ed("edtFilialLocal");
  QComboBox* filiais = lista("DBlcbFilial");
  // Only digits, "," and "." are typed.
  filial->setFocus();
  digita("A5");
  EXPECT_EQ(filial->text(), "5");
  // "5" becomes "05", and there is no branch "05".
  enter(filial);
  EXPECT_EQ(ultimaMensagem(), "Filial inválida.");
  EXPECT_EQ(filial->text(), "");
  EXPECT_EQ(foco(), filial);
  EXPECT_EQ(filiais->currentIndex(), -1);
  // A branch code shows the branch and passes.
  const int antes = mensagens->caixas().size();
  filial->setText("2");
  EXPECT_EQ(filiais->currentIndex(), -1);
  enter(filial);
  EXPECT_EQ(filial->text(), "02");
  EXPECT_EQ(filiais->currentText(), "FILIAL DOIS");
  EXPECT_EQ(mensagens->caixas().size(), antes);
  // Esc on the open list empties the field and keeps the window open.
  filiais->setFocus();
  filiais->showPopup();
  processa();
  ASSERT_TRUE(FListaAberta(filiais));
  teclaEm(filiais->view(), Qt::Key_Escape);
  processa();
  EXPECT_EQ(filial->text(), "");
  EXPECT_EQ(filiais->currentIndex(), -1);
  EXPECT_EQ(foco(), filiais);
  EXPECT_TRUE(j->isVisible());
  // Enter into the list with the field empty drops it down.
  enter(filial);
  EXPECT_TRUE(FListaAberta(filiais));
  filiais->hidePopup();
}

TEST_F(PgJanela, SenhasConferidasAoSairComEnter)
{
  struct Caso {
    const char *senha, *confirmacao, *rotulo, *vazia;
  };
  const Caso casos[] = {
    {"edtSenhaLib", "edtReSenhaLib", "SENHALIB", "A senha não pode ficar em Branco !"},
    {"edtSenhaLibEcf", "edtReSenhaLibEcf", "SENHALIBECF", "A senha não pode ficar em Branco."},
  };
  abreJanela();
  aba("Movimentações");
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.senha);
    QLineEdit* senha = ed(caso.senha);
    QLineEdit* confirmacao = ed(caso.confirmacao);
    // Empty keeps the stored password: nothing to say, nothing to confirm.
    const int antes = mensagens->caixas().size();
    enter(senha);
    EXPECT_EQ(mensagens->caixas().size(), antes) << ultimaMensagem().toStdString();
    EXPECT_TRUE(confirmacao->isHidden());
    // With none stored the empty field is refused.
    executar(QStringLiteral("UPDATE PARACAD SET %1 = NULL").arg(QLatin1String(caso.rotulo)));
    enter(senha);
    EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(caso.vazia));
    EXPECT_EQ(foco(), senha);
    // A new password shows and focuses its confirmation; a different one empties both.
    senha->setText("NOVA");
    enter(senha);
    EXPECT_FALSE(confirmacao->isHidden());
    EXPECT_EQ(foco(), confirmacao);
    confirmacao->setText("OUTRA");
    enter(confirmacao);
    EXPECT_EQ(ultimaMensagem(), "Senhas incompatíveis ! A sua senha não será gravada nesta condição !");
    EXPECT_EQ(senha->text(), "");
    EXPECT_EQ(confirmacao->text(), "");
    EXPECT_TRUE(confirmacao->isHidden());
    EXPECT_EQ(foco(), senha);
  }
}

TEST_F(PgJanela, ComplementoDeLotesPendentesEDias)
{
  executar("UPDATE PARAFAT SET CONTROLELOTE = 'S'");
  executar("UPDATE OR INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPOINTEGER) VALUES ('UTILIZACOMPLEMENTOLOTESERIE', 'I', 1) "
           "MATCHING (ID_DESCRICAO)");
  executar("UPDATE OR INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPOINTEGER) VALUES ('DIASCONSULTACOMPLEMENTOLOTESERIE', 'I', 15) "
           "MATCHING (ID_DESCRICAO)");
  executar("INSERT INTO PRODUTO (CODPROD, DESCRICAO, ATIVO, CONTROLELOTE, PRINCIPALFORNEC) VALUES ('000009', 'LOTE', 'S', 'S', '')");
  // Ordered today, with the time of day.
  executar("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, DATAPEDIDO) VALUES ('01', '55', '000123', 'NOW')");
  executar("INSERT INTO PEDIDOI (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPROD, CODGRADE, SEQUENCIA, ID_ITEM, CODCLIENTE) "
           "VALUES ('01', '55', '000123', '000009', '', 1, 1, '')");
  abreJanela();
  aba("Movimentações");
  QLineEdit* dias = ed("edtDiasComplemento");
  EXPECT_EQ(dias->text(), "15");
  // The day field sits inside its caption, over the blank run.
  auto* rotulo = janela->findChild<QLabel*>("lblDiasComplemento");
  ASSERT_NE(rotulo, nullptr);
  EXPECT_EQ(rotulo->text(), QString::fromUtf8("emitidos em até            dias (de 1 a 120)"));
  EXPECT_EQ(dias->parentWidget(), rotulo);
  EXPECT_TRUE(dias->isVisible());
  // Pending complements keep the option on.
  clica("chkCompLoteSerie");
  EXPECT_TRUE(ultimaMensagem().startsWith("Atenção. Existem documentos gerados no sistema para os quais não foi efetuada"));
  EXPECT_TRUE(caixa("chkCompLoteSerie")->isChecked());
  EXPECT_TRUE(dias->isEnabled());
  // The days: the minus key is ignored, and Enter checks 1 to 120.
  struct Caso {
    const char *texto, *mensagem;
  };
  const Caso casos[] = {{"0", "Quantidade de dias não pode ser menor que 1."},
                        {"121", "Quantidade de dias não pode ser maior que 120."}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.texto);
    dias->clear();
    dias->setFocus();
    digita("-");
    digita(QString::fromUtf8(caso.texto));
    EXPECT_EQ(dias->text(), caso.texto);
    enter(dias);
    EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(caso.mensagem));
    EXPECT_EQ(foco(), dias);
  }
  // With the batch written off it may be turned off, and back on without the question.
  executar("INSERT INTO LOTEMOVBAIXA (CODEMPRESA, TIPOMOV, DOCUMENTO, CODPROD, CODLOTE) VALUES ('01', '55', '000123', '000009', 'L1')");
  const int antes = mensagens->caixas().size();
  clica("chkCompLoteSerie");
  EXPECT_FALSE(caixa("chkCompLoteSerie")->isChecked());
  EXPECT_FALSE(dias->isEnabled());
  clica("chkCompLoteSerie");
  EXPECT_TRUE(caixa("chkCompLoteSerie")->isChecked());
  EXPECT_EQ(mensagens->caixas().size(), antes);
}

TEST_F(PgJanela, SaidasTeclasEInformacoes)
{
  abreJanela();
  // Leaving "Bloquear data..." other than with Enter shows "Movimentações".
  aba("Cadastrais");
  caixa("chkBloqDataSupSistema")->setFocus();
  enter(caixa("chkBloqDataSupSistema"));
  EXPECT_EQ(abaAtual(), "Cadastrais");
  caixa("chkBloqDataSupSistema")->setFocus();
  ed("edtAnoBase")->setFocus();
  processa();
  EXPECT_EQ(abaAtual(), "Movimentações");
  // The information buttons of the credit options.
  struct Caso {
    const char *botao, *inicio;
  };
  const Caso casos[] = {
    {"btnUsarCreditoTodasFiliais", "A opção \"Utilizar crédito em todas as filiais - CLIENTES\" é utilizada nas "
                                   "seguintes rotinas:\r  - PDV;"},
    {"btnUsarCreditoTodasFiliaisFornec", "A opção \"Utilizar crédito em todas as filiais - FORNECEDORES\" é utilizada "
                                         "nas seguintes rotinas:\r\r  - Digitação e Emissão de NF-e;"},
    {"btnInfoAuditoria", "Ao ativar a auditoria em cancelamento de Vendas"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.botao);
    ASSERT_NE(bt(caso.botao), nullptr);
    bt(caso.botao)->click();
    EXPECT_TRUE(ultimaMensagem().startsWith(QString::fromUtf8(caso.inicio))) << ultimaMensagem().toStdString();
  }
  // Up stays with the control while the tax integration group is enabled.
  aba("Cadastrais");
  QLineEdit* ano = ed("edtAnoBase");
  ano->setFocus();
  teclaEm(ano, Qt::Key_Up);
  EXPECT_EQ(foco(), ano);
  filho<QGroupBox>(j, "gbIntegracaoTributaria")->setEnabled(false);
  teclaEm(ano, Qt::Key_Up);
  EXPECT_NE(foco(), ano);
  // Esc closes the window.
  QPointer<TFCdPaGe> janelaAberta(j);
  teclaEm(foco(), Qt::Key_Escape);
  processa();
  EXPECT_TRUE(janelaAberta.isNull() || !janelaAberta->isVisible());
  j = janelaAberta.data();
}

TEST_F(PgJanela, PlanoDeContasPorFilialAvisaAoAbrirEAoClicar)
{
  const QString aviso = "Na geração de arquivo do SPED Contribuições unificado (matriz e filiais), o PVA não aceitará "
                        "contas contábeis de mesma numeração em filiais diferentes com descrições diferentes.";
  executar("UPDATE PARACTB SET CONTASPORFILIAL = 'S'");
  abreJanela();
  EXPECT_EQ(textos(), QStringList{aviso});
  // "Utiliza endereço único" shares the handler: the notice while the plan is per branch.
  aba("Cadastrais");
  clica("chkEnderecoUnico");
  EXPECT_EQ(textos().size(), 2);
  aba("Movimentações");
  clica("chkPlanoContas");
  aba("Cadastrais");
  clica("chkEnderecoUnico");
  EXPECT_EQ(textos().size(), 2);
  // Saved and loaded again unchanged: no notice.
  clica("chkEnderecoUnico");
  aba("Movimentações");
  clica("chkPlanoContas");
  EXPECT_EQ(textos().size(), 3);
  ok();
  EXPECT_EQ(textos().size(), 4);
  EXPECT_EQ(textos().last(), "Parâmetros salvos com sucesso.\rReinicie o sistema para que as alterações sejam efetuadas!");
}

} // namespace
