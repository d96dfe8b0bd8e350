// Access levels of the login: which menu items each kind of user may open,
// and what is recorded for the windows.
#include "UBancoTeste.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "URoteiroMensagens.h"
#include "core/acesso/UTabelaAcessos.h"
#include "core/sessao/UNivelAcesso.h"
#include "core/sessao/USessao.h"
#include "shell/acesso/UHabilitaMenu.h"
#include "shell/principal/UItemMenu.h"
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A small main menu: leaves carry their rights key as hint.
struct TMenuTeste {
  // Owns the whole tree: the menus and actions are children of the bar, so the raw pointers below
  // are valid only while it lives.
  std::unique_ptr<QMenuBar> barra = std::make_unique<QMenuBar>();
  QMenu* consultas = nullptr;
  QMenu* contas = nullptr;
  QMenu* cadastros = nullptr;
  QMenu* utilitarios = nullptr;

  // The name is what ACESSOS rows are matched against, in capitals: CoPagas is found by COPAGAS. A
  // leaf whose item gets examined needs a name of at most 8 characters and a hint that is not
  // empty, or PCarregaOpcoes throws EMenuInvalido.
  QAction* folha(QMenu* menu, const QString& nome, const QString& legenda, const QString& hint)
  {
    QAction* a = menu->addAction(legenda);
    a->setObjectName(nome);
    PDefineHintItem(a, hint);
    return a;
  }

  TMenuTeste()
  {
    consultas = barra->addMenu("&Consultas");
    folha(consultas, "CoCAPAn", "&Analítico", "FCoAPAna");
    folha(consultas, "CoPagas", "Contas &Pagas", "ConsPagos");
    // The separator has neither name nor hint, yet a full-access login must pass over it without
    // the error an ordinary item would raise.
    consultas->addSeparator();
    contas = consultas->addMenu("C&ontas");
    folha(contas, "CoSaldo", "Sal&dos", "FCoSaldo");
    cadastros = barra->addMenu("C&adastros");
    folha(cadastros, "CdForn", "&Fornecedor", "FCdForne");
    folha(cadastros, "MCaCadUs", "&Usuários", "CadUsuarios");
    folha(cadastros, "PreVenda", "Pré-venda", "FPreVenda");
    folha(cadastros, "CdOper", "Operadores", "FCadOper");
    utilitarios = barra->addMenu("&Utilitários");
    folha(utilitarios, "MUtLog", "&Consulta Log", "FCoLog;FLogAux");
    folha(utilitarios, "MUtSair", "&Sair", "Sair");
  }

  // Lists names in the order FFolhas visits the leaves, so comparisons depend on order as well as
  // content.
  QStringList habilitados() const
  {
    QStringList r;
    for (QAction* f : FFolhas(barra.get()))
      if (f->isEnabled()) r << f->objectName();
    return r;
  }
  bool menuHabilitado(QMenu* m) const { return m->menuAction()->isEnabled(); }
};

// Fixture for tests that write users and rights to the test database, run PCarregaOpcoes on a
// menu, and then read the items' state and the recorded levels.
class Niveis : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    roteiro = TRoteiroMensagens::instalar();
    // The table and the session are shared by the whole process, so both are emptied before and
    // after each test to keep levels from leaking into the next one.
    TTabelaAcessos::get()->Clear();
    TSessao::get()->limparNiveisAcesso();
  }
  void TearDown() override
  {
    TTabelaAcessos::get()->Clear();
    TSessao::get()->limparNiveisAcesso();
    TesteComBanco::TearDown();
  }
  void usuario(const QString& nome, const QString& alfa = {})
  {
    executar("INSERT INTO CADUSUA (USUARIO, ALFA) VALUES ('" + nome + "', '" + alfa + "')");
  }
  void acesso(const QString& usuario, const QString& sistema, const QString& opcao, const QString& nivel)
  {
    executar("INSERT INTO ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS) VALUES ('" + usuario + "', '" + sistema +
             "', '" + opcao + "', '" + nivel + "')");
  }
  // As the tests use it, tipo 1 opens every item of that system, while tipo 2 leaves the choice to
  // the ACESSOS rows.
  void modulo(const QString& usuario, const QString& sistema, int tipo)
  {
    executar("INSERT INTO ACESSOMODULO (USUARIO, SISTEMAC, TIPOACESSO) VALUES ('" + usuario + "', '" + sistema + "', " +
             QString::number(tipo) + ")");
  }
  // The legenda and habilitaBotoes callbacks are left unset; a test that needs them fills them in
  // on the returned copy.
  TOpcoesHabilitaMenu opcoes(const QString& usuario, const QString& sistema = "PAG")
  {
    TOpcoesHabilitaMenu o;
    o.conexao = conexao();
    o.usuario = usuario;
    o.sistema = sistema;
    o.empresa = "01";
    return o;
  }
  // Logs the user in on the menu (the session's and the table's levels start empty).
  void entra(TMenuTeste& menu, const QString& usuario, const QString& sistema = "PAG")
  {
    // Only the table is cleared by hand, since PCarregaOpcoes drops the session's previous levels
    // itself. Levels of an earlier login could otherwise be read as the next user's.
    TTabelaAcessos::get()->Clear();
    PCarregaOpcoes(menu.barra.get(), opcoes(usuario, sistema), false);
  }
  std::shared_ptr<TRoteiroMensagens> roteiro;
};

// Follows the menu tree depth first: CoSaldo comes third because its submenu sits inside the first
// menu, ahead of CdForn.
const QStringList kTodas{"CoCAPAn", "CoPagas", "CoSaldo", "CdForn", "MCaCadUs", "PreVenda", "CdOper", "MUtLog", "MUtSair"};

// CUSTOM covers the row rules: levels 1, 2 and 3 all enable an item and 0 does not; the MUTLOG row
// belongs to FAT and is ignored under PAG; the COCAPAN row belongs to "custom", which is a
// different user. PreVenda has no row under its own name and is opened by the DAV row.
TEST_F(Niveis, ItensHabilitadosPorTipoDeUsuario)
{
  usuario("ALFA1", "97386");
  usuario("MODULO");
  modulo("MODULO", "PAG", 1);
  usuario("OUTROMOD");
  modulo("OUTROMOD", "FAT", 1);
  acesso("OUTROMOD", "FAT", "COCAPAN", "3");
  usuario("CUSTOM");
  modulo("CUSTOM", "PAG", 2);
  acesso("CUSTOM", "PAG", "COPAGAS", "1");
  acesso("CUSTOM", "PAG", "COSALDO", "2");
  acesso("CUSTOM", "PAG", "CDFORN", "3");
  acesso("CUSTOM", "PAG", "MCACADUS", "0");
  acesso("CUSTOM", "PAG", "DAV", "2");
  acesso("CUSTOM", "FAT", "MUTLOG", "3");
  acesso("custom", "PAG", "COCAPAN", "3");
  usuario("NINGUEM");

  struct Caso {
    QString usuario;
    QStringList habilitados;
    bool consultas, contas, cadastros, utilitarios;
  };
  // MUtSair is enabled for every user but does not enable its parent menu by itself, hence
  // utilitarios is false for CUSTOM. A level inside a submenu counts for that submenu: CoSaldo
  // enables contas.
  const QList<Caso> casos{
    {"ADMIN", kTodas, true, true, true, true},
    {"MESTRE", kTodas, true, true, true, true},
    {"ALFA1", kTodas, true, true, true, true},
    {"MODULO", kTodas, true, true, true, true},
    {"OUTROMOD", {"MUtSair"}, false, false, false, false},
    {"CUSTOM", {"CoPagas", "CoSaldo", "CdForn", "PreVenda", "MUtSair"}, true, true, true, false},
    {"NINGUEM", {"MUtSair"}, false, false, false, false},
  };
  TMenuTeste menu;
  // One menu for every login, as the program keeps it: each login starts from every item disabled.
  for (const Caso& c : casos) {
    entra(menu, c.usuario);
    EXPECT_EQ(menu.habilitados(), c.habilitados) << c.usuario.toStdString();
    EXPECT_EQ(menu.menuHabilitado(menu.consultas), c.consultas) << c.usuario.toStdString();
    EXPECT_EQ(menu.menuHabilitado(menu.contas), c.contas) << c.usuario.toStdString();
    EXPECT_EQ(menu.menuHabilitado(menu.cadastros), c.cadastros) << c.usuario.toStdString();
    EXPECT_EQ(menu.menuHabilitado(menu.utilitarios), c.utilitarios) << c.usuario.toStdString();
  }
  EXPECT_TRUE(roteiro->caixas().isEmpty());
}

// CUSTOM has no ACESSOMODULO row here, and its ACESSOS rows still count.
TEST_F(Niveis, NiveisGravadosNaTabelaENaSessao)
{
  usuario("CUSTOM");
  acesso("CUSTOM", "PAG", "COPAGAS", "1");
  acesso("CUSTOM", "PAG", "COSALDO", "2x");
  acesso("CUSTOM", "PAG", "MUTLOG", "3");
  acesso("CUSTOM", "PAG", "MUTSAIR", "3");
  TMenuTeste menu;
  entra(menu, "CUSTOM");
  EXPECT_EQ(FNivelForm("ConsPagos"), "1");
  EXPECT_EQ(FNivelForm("FCOSALDO"), "2") << "the first character of the level";
  EXPECT_EQ(FNivelForm("FCoLog"), "3");
  EXPECT_EQ(FNivelForm("FLogAux"), "3");
  EXPECT_EQ(FNivelForm("FCdForne"), "0") << "no row: nothing recorded";
  EXPECT_EQ(FNivelForm("Sair"), "0") << "the exit item records nothing";
  TColNivelAcesso* niveis = TSessao::get()->getNiveisAcesso();
  // Three items give four entries: ConsPagos, FCoSaldo, and the two keys of MUtLog, FCoLog and
  // FLogAux. The MUTSAIR row adds none.
  EXPECT_EQ(niveis->Count(), 4);
  // Keys are found whatever their case. The result is dereferenced without a null check because
  // BuscaNivel answers an object even for an absent key.
  EXPECT_EQ(niveis->BuscaNivel("conspagos")->GetNivel(), 1);
  EXPECT_EQ(niveis->BuscaNivel("FCoSaldo")->GetNivel(), 2);
  EXPECT_EQ(niveis->BuscaNivel("FLOGAUX")->GetNivel(), 3);
  // A key not in the list answers level 0 and leaves the list as it was.
  TNivelAcesso* ausente = niveis->BuscaNivel("CadUsuarios");
  EXPECT_EQ(ausente->GetNivel(), 0);
  EXPECT_FALSE(niveis->Contem(ausente));
  EXPECT_EQ(niveis->Count(), 4);
}

// Items are taken in menu order. Item1 records KEYA=1; Item2 raises KEYA to 3, as a ';' follows
// it, and adds KEYB=3; Item3 ends in KEYB, already recorded, so its 2 is dropped; Item4 adds
// KEYC=1 and leaves KEYA at 3, since there KEYA is the last key.
TEST_F(Niveis, ChaveRepetidaSoEGravadaDeNovoAntesDoPontoEVirgula)
{
  usuario("CUSTOM");
  QMenuBar barra;
  QMenu* m = barra.addMenu("&Menu");
  const auto folha = [&](const QString& nome, const QString& hint) {
    QAction* a = m->addAction(nome);
    a->setObjectName(nome);
    PDefineHintItem(a, hint);
  };
  folha("Item1", "KEYA");
  folha("Item2", "KEYA;KEYB");
  folha("Item3", "KEYB");
  folha("Item4", "KEYC;KEYA");
  acesso("CUSTOM", "PAG", "ITEM1", "1");
  acesso("CUSTOM", "PAG", "ITEM2", "3");
  acesso("CUSTOM", "PAG", "ITEM3", "2");
  acesso("CUSTOM", "PAG", "ITEM4", "1");
  PCarregaOpcoes(&barra, opcoes("CUSTOM"), false);
  EXPECT_EQ(FNivelForm("KEYA"), "3") << "recorded again before a ';'";
  EXPECT_EQ(FNivelForm("KEYB"), "3") << "the last key is kept when already recorded";
  EXPECT_EQ(FNivelForm("KEYC"), "1");
  TColNivelAcesso* n = TSessao::get()->getNiveisAcesso();
  QStringList ordem;
  for (int i = 0; i < n->Count(); ++i) ordem << n->Items(i)->GetTela() + "=" + QString::number(n->Items(i)->GetNivel());
  // Recording a key again changes its level in place: KEYA stays first and no duplicate entry
  // appears.
  EXPECT_EQ(ordem, (QStringList{"KEYA=3", "KEYB=3", "KEYC=1"}));
}

// ADMIN is used because an item is examined only when the user has a level for it. ItemComprido
// has 12 characters and breaks the limit of 8; SemHint has 7, so it passes that check and fails on
// its empty hint.
TEST_F(Niveis, MenuMalDefinidoEncerraOSistema)
{
  struct Caso {
    QString nome, hint, mensagem;
  };
  for (const Caso& c :
       {Caso{"ItemComprido", "FCoisa", "O item de menu ITEMCOMPRIDO: &Item possui mais de 8 caracteres.\rAltere esse item "
                                        "para iniciar o sistema."},
        Caso{"SemHint", "", "O item de menu SemHint: &Item Está sem o hint definido.\r Preencha o campo hint com o nome "
                            "do form."}}) {
    // A new script for each case keeps the previous message out of the count of one below.
    roteiro = TRoteiroMensagens::instalar();
    QMenuBar barra;
    QAction* a = barra.addMenu("&Menu")->addAction("&Item");
    a->setObjectName(c.nome);
    PDefineHintItem(a, c.hint);
    EXPECT_THROW(PCarregaOpcoes(&barra, opcoes("ADMIN"), false), EMenuInvalido);
    ASSERT_EQ(roteiro->caixas().size(), 1);
    EXPECT_EQ(roteiro->caixas()[0].titulo, "Informação");
    EXPECT_EQ(roteiro->caixas()[0].tipo, TTipoMensagem::Erro);
    EXPECT_EQ(roteiro->ultimoTexto(), c.mensagem);
  }
  // Without a level the item is never examined.
  roteiro = TRoteiroMensagens::instalar();
  usuario("NINGUEM");
  QMenuBar barra;
  QAction* a = barra.addMenu("&Menu")->addAction("&Item");
  a->setObjectName("ItemComprido");
  // The name is too long and no hint was set, yet a user without rights loads the menu with
  // neither exception nor message.
  EXPECT_NO_THROW(PCarregaOpcoes(&barra, opcoes("NINGUEM"), false));
  EXPECT_TRUE(roteiro->caixas().isEmpty());
}

// The same leaf, with hint FCadOper, is recorded under another key once the company's flag is 1.
// The second login clears the table first, so FCADOPER reading "0" shows that the new key replaces
// the old one instead of joining it.
TEST_F(Niveis, CadastroDeOperadoresDoCheckout)
{
  TMenuTeste menu;
  entra(menu, "ADMIN");
  EXPECT_EQ(FNivelForm("FCADOPER"), "3");
  // The column is added only when missing, since adding an existing one would fail. The system
  // tables hold names in capitals, so the literals must be in capitals too.
  if (valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'FILIAIS' AND "
            "RDB$FIELD_NAME = 'UTILIZAORVALISCHECKOUT'").toInt() == 0)
    executar("ALTER TABLE FILIAIS ADD UTILIZAORVALISCHECKOUT INTEGER");
  executar("UPDATE FILIAIS SET UTILIZAORVALISCHECKOUT = 1 WHERE CODEMPRESA = '01'");
  entra(menu, "ADMIN");
  EXPECT_EQ(FNivelForm("FRMCADASTROOPERADORES"), "3");
  EXPECT_EQ(FNivelForm("FCADOPER"), "0");
}

// ALFA1 has full access, so the item is hidden because of the RNF rule and not for lack of a
// level. All three loads reuse one action, and the ADMIN load shows that visibility is restored
// after an earlier login hid it.
TEST_F(Niveis, ModuloRnfMostraItensDeAdministracaoSoAoAdmin)
{
  usuario("ALFA1", "97386");
  QMenuBar barra;
  QAction* a = barra.addMenu("&Util")->addAction("&Atualiza");
  a->setObjectName("MAtual");
  PDefineHintItem(a, "FrmAtualizaBD");
  PCarregaOpcoes(&barra, opcoes("ALFA1", "RNF"), false);
  EXPECT_FALSE(a->isVisible());
  PCarregaOpcoes(&barra, opcoes("ADMIN", "RNF"), false);
  EXPECT_TRUE(a->isVisible());
  PCarregaOpcoes(&barra, opcoes("ALFA1", "PAG"), false);
  EXPECT_TRUE(a->isVisible()) << "only under RNF";
}

TEST_F(Niveis, CarregaOpcoesComProgressoEBotoes)
{
  usuario("CUSTOM");
  acesso("CUSTOM", "PAG", "COPAGAS", "1");
  acesso("CUSTOM", "PAG", "CDFORN", "1");
  // A leftover from an earlier login: if loading kept it, the count below would be 3 instead of 2.
  TSessao::get()->setNivelAcesso("3", "VELHA");
  TMenuTeste menu;
  // Starts disabled so that finding the bar enabled afterwards proves that the load enabled it.
  menu.barra->setEnabled(false);
  QStringList legendas;
  int desabilitou = 0, botoes = 0;
  TOpcoesHabilitaMenu o = opcoes("CUSTOM");
  // The callbacks capture local variables by reference, so o must not be used after they go out of
  // scope.
  o.legenda = [&](const QString& l) { legendas << l; };
  o.habilitaBotoes = [&] { ++botoes; };
  PCarregaOpcoes(menu.barra.get(), o, true, [&] { ++desabilitou; });
  EXPECT_EQ(desabilitou, 1);
  EXPECT_EQ(legendas, (QStringList{"Configurando Níveis de Acessos...", "Configurando Níveis de Acessos.",
                                   "Configurando Níveis de Acessos.."}));
  // Four menus, counting the nested one, plus the bar itself make five calls.
  EXPECT_EQ(botoes, 5) << "after the children of every menu";
  EXPECT_TRUE(menu.barra->isEnabled());
  EXPECT_EQ(TSessao::get()->getNiveisAcesso()->Count(), 2) << "the previous levels are gone";
  legendas.clear();
  PCarregaOpcoes(menu.barra.get(), o, false);
  EXPECT_TRUE(legendas.isEmpty()) << "no progress asked";
}

// A module without a row gives type 0, and type 2 is not total access. MESTRE has total access
// with no row added here, but only when the name is written in capitals.
TEST_F(Niveis, TipoDeAcessoAoModulo)
{
  usuario("MODULO");
  modulo("MODULO", "PAG", 2);
  EXPECT_EQ(FTipoAcessoModulo(conexao(), "MODULO", "PAG"), 2);
  EXPECT_EQ(FTipoAcessoModulo(conexao(), "MODULO", "FAT"), 0);
  EXPECT_FALSE(TAcessosUsuario::FCarrega(conexao(), "MODULO", "PAG").acessoTotal());
  EXPECT_TRUE(TAcessosUsuario::FCarrega(conexao(), "MESTRE", "PAG").acessoTotal());
  EXPECT_FALSE(TAcessosUsuario::FCarrega(conexao(), "mestre", "PAG").acessoTotal()) << "as typed, in capitals";
}

} // namespace
