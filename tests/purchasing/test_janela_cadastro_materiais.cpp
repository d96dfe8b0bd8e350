// The materials register window driven as the user does: the levels, the
// inclusion with its box after the commit, a failed save keeping what was
// typed, the deletion refused for movements with the deactivation offer, the
// search mode (pick then delete, the grid's Delete key by level), the S.T.
// boxes and the other suppliers window.
#include "UApoioCadastros.h"
#include "ULinhasLegiveis.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UGradeDados.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "purchasing/janelas/UCadMatFor.h"
#include "purchasing/janelas/UCadMateriais.h"
#include "purchasing/janelas/UEtqMat.h"
#include "parties/pesquisas/UPesqFornece.h"
#include "UCliqueUsuario.h"
#include "UGestosUsuario.h"
#include <QTest>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <tuple>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

const QStringList kOpcoes = {"BtInc", "BtAlt", "BtExc", "BtCons", "BtLista", "BtEtiqueta", "BtPesq"};

class JanelaMateriais : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    EmpresaAtual = QStringLiteral("01");
    UsuarioAtual = QStringLiteral("ADMIN");
    const char* dados[] = {
      "update or insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL DOIS')",
      "insert into FORNECE (CODFORNEC, NOME) values ('000010', 'BETA INSUMOS')",
      "insert into FORNECE (CODFORNEC, NOME) values ('000012', 'ALFA PAPEIS')",
      "insert into MATERIAIS (CODMAT, DESCRICAO, UNIDADEENT, UNIDADESAIDA, ATIVO, CODFORNEC1) "
      "values ('000100', 'CHAPA', 'UN', 'UN', 'S', '000010')",
      "insert into RELMATERIAISFORNEC (CODMAT, CODFORNEC, PRINCIPAL) values ('000100', '000010', 'S')",
      "insert into COMPMATERIAL (CODMAT, CODEMPRESA, PRECOCUSTO) values ('000100', '01', 3)",
      "update PARAMAT set CODMATERIALEMP = '', MASCARACUSTO = '#,##0.00'",
    };
    for (const char* s : dados) executar(QString::fromUtf8(s));
  }
  TMateriais* abreMateriais()
  {
    return abre<TMateriais>([] { return TMateriais::FJanela(); });
  }
  TMateriais* mat() const { return static_cast<TMateriais*>(janela.data()); }
  void enterEm(QWidget* w)
  {
    w->setFocus();
    processa();
    teclaEm(w, Qt::Key_Return, QStringLiteral("\r"));
    processa();
  }
  // Shows a material as "&Alterar" does: the code and Enter.
  void alteraMaterial(const QString& codigo)
  {
    bt("BtAlt")->click();
    ed("CodMat")->setText(codigo);
    enterEm(ed("CodMat"));
  }
  int conta(const QString& sql) { return valor(sql).toInt(); }
  QStringList linhas(const QString& sql) { return teste::linhasLegiveis(conexao(), sql); }
};

TEST_F(JanelaMateriais, NiveisDeAcesso)
{
  struct Caso {
    const char* nivel;
    QStringList habilitados;
    bool unidadesNaAlteracao;
  };
  const Caso casos[] = {
    {"3", kOpcoes, true},
    {"2", {"BtInc", "BtAlt", "BtCons", "BtLista", "BtEtiqueta", "BtPesq"}, false},
    {"1", {"BtCons", "BtPesq"}, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nivel);
    nivel = QString::fromLatin1(c.nivel);
    abreMateriais();
    EXPECT_EQ(habilitados(kOpcoes), c.habilitados);
    if (bt("BtAlt")->isEnabled()) {
      alteraMaterial("100");
      EXPECT_EQ(ed("CodMat")->text(), "000100");
      EXPECT_EQ(ed("Descricao")->text(), "CHAPA");
      EXPECT_EQ(ed("UnidEnt")->isEnabled(), c.unidadesNaAlteracao);
      // "Desativado" is for MESTRE and ADMIN.
      EXPECT_TRUE(janela->findChild<QCheckBox*>("Desativado")->isEnabled());
    }
    delete janela.data();
    processa();
  }
}

// "Eti&queta" stands beside "&Lista" and opens the material labels.
TEST_F(JanelaMateriais, EtiquetaAbreAsEtiquetasDeMateriais)
{
  abreMateriais();
  EXPECT_EQ(bt("BtEtiqueta")->text(), "Eti&queta");
  ASSERT_TRUE(teste::podeClicar(bt("BtEtiqueta")));
  teste::clica(bt("BtEtiqueta"));
  processa();
  QWidget* etiquetas = nullptr;
  for (QWidget* w : QApplication::allWidgets())
    if (qobject_cast<TEtqMat*>(w) && w->isVisible()) etiquetas = w;
  ASSERT_TRUE(etiquetas);
  EXPECT_EQ(etiquetas->windowTitle(), "Etiqueta de Materiais");
  etiquetas->close();
  processa();
  janela->activateWindow();
  bt("BtInc")->click();
  EXPECT_FALSE(bt("BtEtiqueta")->isEnabled());
}

// The group and location lists drop down when entered with Tab while their
// code is empty; the classification list only with Enter.
TEST_F(JanelaMateriais, ListasCaemAoEntrarComOCodigoVazio)
{
  executar("insert into GRUPOMATERIAIS (CODGRUPOMAT, DESCRICAO) values ('001', 'FERRAGENS')");
  executar("insert into LOCALMAT (CODLOCAL, DESCRICAO) values ('00000001', 'DEPOSITO')");
  executar("insert into CLASFISC (CODCLASFIS, CODNBM) values ('0001', '73181500')");
  abreMateriais();
  bt("BtInc")->click();
  processa();
  const struct {
    const char* codigo;
    const char* lista;
    bool cai;
  } casos[] = {{"CodGrupo", "MostraGrupo", true}, {"CodLocal", "mostralocal", true},
               {"CodClasFis", "MostraClassific", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.lista);
    auto* lista = janela->findChild<TComboLookup*>(c.lista);
    ASSERT_TRUE(lista && lista->isEnabled());
    ed(c.codigo)->clear();
    ed(c.codigo)->setFocus(Qt::MouseFocusReason);
    processa();
    tecla(Qt::Key_Tab, "\t");
    processa();
    ASSERT_EQ(QApplication::focusWidget() == lista || lista->ListVisible(), true);
    EXPECT_EQ(lista->ListVisible(), c.cai);
    lista->hidePopup();
    processa();
  }
}

TEST_F(JanelaMateriais, InclusaoMostraOCodigoDepoisDeGravar)
{
  abreMateriais();
  bt("BtInc")->click();
  EXPECT_EQ(mat()->statusTexto(), QString::fromUtf8("Inclusão"));
  EXPECT_FALSE(ed("CodMat")->isEnabled());
  // A failing check stops the confirmation: nothing written.
  bt("BtOk")->click();
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("A descrição do material não pode ficar em branco!"));
  ed("Descricao")->setText("PARAFUSO");
  ed("UnidEnt")->setText("UN");
  ed("UnidSai")->setText("UN");
  ed("CodFornec")->setText("12");
  ed("PrecoCusto")->setText("2,50");
  novasMensagens();
  // Another window's transaction is left alone: the save is refused and
  // what was typed stays.
  TConexaoBanco* db = TConexoesPrograma::get()->DbOrvalis();
  db->iniciarTransacao();
  bt("BtOk")->click();
  EXPECT_TRUE(ultimaMensagem().startsWith(QString::fromUtf8("Erro na gravação dos dados!\rMotivo:"))) << ultimaMensagem().toStdString();
  EXPECT_EQ(ed("Descricao")->text(), "PARAFUSO");
  EXPECT_TRUE(db->emTransacao());
  db->cancelar();
  EXPECT_EQ(conta("select count(*) from MATERIAIS where DESCRICAO = 'PARAFUSO'"), 0);

  QString anunciado;
  QObject::connect(mat(), &TMateriais::materialIncluido, [&](const QString& c) { anunciado = c; });
  novasMensagens();
  bt("BtOk")->click();
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Código do material PARAFUSO é 000101"));
  EXPECT_EQ(anunciado, "000101");
  EXPECT_FALSE(db->emTransacao());
  EXPECT_EQ(conta("select count(*) from MATERIAIS where CODMAT = '000101' and CODFORNEC1 = '000012'"), 1);
  EXPECT_EQ(conta("select count(*) from RELMATERIAISFORNEC where CODMAT = '000101' and PRINCIPAL = 'S'"), 1);
  EXPECT_EQ(valor("select PRECOCUSTO from COMPMATERIAL where CODMAT = '000101' and CODEMPRESA = '01'").toDouble(), 2.5);
  // Ready for the next one.
  EXPECT_EQ(mat()->Opcao(), "I");
  EXPECT_TRUE(ed("Descricao")->text().isEmpty());
}

// What another window (the purchase entry) calls: the register opens in
// inclusion, or stays idle for a user who may not include.
TEST_F(JanelaMateriais, AbertaParaIncluirDeOutraJanela)
{
  for (const char* n : {"3", "1"}) {
    SCOPED_TRACE(n);
    nivel = QString::fromLatin1(n);
    abre<TMateriais>([] { return TMateriais::FAbreInclusao(); });
    EXPECT_EQ(mat()->Opcao(), nivel == "3" ? "I" : "");
    delete janela.data();
    processa();
  }
}

// Another workstation deletes the material while it is altered here: the
// save says so, writes nothing, and the window waits for the next code.
TEST_F(JanelaMateriais, AlteracaoDeMaterialExcluidoPorOutraEstacao)
{
  abreMateriais();
  alteraMaterial("100");
  ed("Descricao")->setText("CHAPA FINA");
  executar("delete from RELMATERIAISFORNEC where CODMAT = '000100'");
  executar("delete from COMPMATERIAL where CODMAT = '000100'");
  executar("delete from MATERIAIS where CODMAT = '000100'");
  bt("BtOk")->click();
  // The PIS/COFINS warnings of the empty CSTs come first; they never stop it.
  EXPECT_EQ(ultimaMensagem(), QString::fromUtf8("Erro na gravação dos dados!\rMotivo:O material 000100 foi excluído por "
                                                         "outro usuário."));
  EXPECT_EQ(conta("select count(*) from MATERIAIS"), conta("select count(*) from MATERIAIS where CODMAT <> '000100'"));
  EXPECT_EQ(conta("select count(*) from COMPMATERIAL where CODMAT = '000100'"), 0);
  EXPECT_EQ(mat()->Opcao(), "A");
  EXPECT_TRUE(ed("CodMat")->isEnabled());
  EXPECT_TRUE(ed("CodMat")->text().isEmpty());
}

TEST_F(JanelaMateriais, ExclusaoComMovimentosOfereceDesativar)
{
  executar("INSERT INTO REQUISI (CODEMPRESA, REQUISICAO, CODMAT, QTDEUNIDPADRAO) VALUES ('02', 'RQ1', '000100', 2)");
  abreMateriais();
  // No to the deactivation: nothing changes.
  mensagens->responder(true);
  mensagens->responder(false);
  bt("BtExc")->click();
  ed("CodMat")->setText("100");
  enterEm(ed("CodMat"));
  const QStringList vistas = novasMensagens();
  ASSERT_EQ(vistas.size(), 2);
  EXPECT_EQ(vistas[0], QString::fromUtf8("Confirma a exclusão deste material?"));
  EXPECT_EQ(vistas[1], QString::fromUtf8("Existem movimentos para este material.\rDeseja desativá-lo?"));
  // Asked in a warning box with Yes and No.
  EXPECT_EQ(mensagens->caixas().last().tipo, TTipoMensagem::Alerta);
  EXPECT_EQ(mensagens->caixas().last().botoes, TBotoesMensagem::SimNao);
  EXPECT_EQ(valor("select ATIVO from MATERIAIS where CODMAT = '000100'").toString(), "S");
  // Yes deactivates.
  mensagens->responder(true);
  mensagens->responder(true);
  ed("CodMat")->setText("100");
  bt("BtOk")->click();
  EXPECT_EQ(valor("select ATIVO from MATERIAIS where CODMAT = '000100'").toString(), "N");
  EXPECT_TRUE(ed("CodMat")->isEnabled());
  EXPECT_TRUE(ed("CodMat")->text().isEmpty());
}

// The search mode step by step, as its user goes: F8, a text that begins no
// description, an empty text (every material, active or not, with or
// without the branch's stock row), a typed beginning and Enter, the pick
// with Enter, Esc, "&Voltar", then a pick that "&Excluir" deletes.
TEST_F(JanelaMateriais, PesquisaPorPassos)
{
  executar("insert into MATERIAIS (CODMAT, DESCRICAO, UNIDADEENT, UNIDADESAIDA, ATIVO) values ('000101', 'CHAVE', 'UN', "
           "'UN', 'N')");
  abreMateriais();
  auto* grade = janela->findChild<TGradeDados*>("GridMat");
  const QStringList opcoesEFim = kOpcoes + QStringList{"BtOk", "BtCancelar", "BtSair"};
  const QStringList pesquisa = {"LbPesquisa", "EdPesquisa", "BtLocaliza", "BtVoltar", "GridMat"};
  const QStringList dados = {"PainelDados", "PainelPisCofins"};
  const auto visiveis = [this](const QStringList& nomes) {
    QStringList r;
    for (const QString& n : nomes)
      if (auto* w = janela->findChild<QWidget*>(n); w && w->isVisible()) r << n;
    return r;
  };
  const auto digitaPesquisa = [this](const QString& texto) {
    ed("EdPesquisa")->selectAll();
    QTest::keyClick(ed("EdPesquisa"), Qt::Key_Backspace);
    QTest::keyClicks(ed("EdPesquisa"), texto);
  };
  struct Passo {
    const char* nome;
    std::function<void()> faz;
    const char* opcao;
    QStringList vistos;       // of the option buttons, the search controls and the data panels
    QStringList habilitados;  // of the option buttons and "&Ok", "&Cancelar", "&Sair" on screen
    const char* dica;
    const char* mensagem;     // "" none
    const char* focado;       // object name of the focused control, "" not checked
    const char* codigo;       // the code input after the step
  };
  const QString dica = QStringLiteral("Pressione <Enter> ou clique 2 vezes para consultar os dados.     <ESC> Volta");
  const QStringList todasOpcoes = kOpcoes + QStringList{"BtOk", "BtCancelar", "BtSair"};
  const QList<Passo> passos = {
    {"F8", [&] { tecla(Qt::Key_F8); }, "P", pesquisa, {}, "dica", "", "EdPesquisa", ""},
    {"iniciais que nada começam",
     [&] {
       digitaPesquisa("zz");
       teste::clica(bt("BtLocaliza"));
     },
     "P", pesquisa, {}, "dica", "Não existem materiais com estas iniciais!", "EdPesquisa", ""},
    {"texto vazio lista todos",
     [&] {
       digitaPesquisa("");
       teste::clica(bt("BtLocaliza"));
       EXPECT_EQ(grade->model()->rowCount(), conta("select count(*) from MATERIAIS"));
     },
     "P", pesquisa, {}, "dica", "", "GridMat", ""},
    {"iniciais e Enter",
     [&] {
       ed("EdPesquisa")->setFocus();
       digitaPesquisa("ch");
       tecla(Qt::Key_Return);
       ASSERT_EQ(grade->model()->rowCount(), 2);
       EXPECT_EQ(grade->model()->index(1, 0).data().toString().trimmed(), "000101") << "ordem da descrição";
     },
     "P", pesquisa, {}, "dica", "", "GridMat", ""},
    {"Enter na grade escolhe a linha",
     [&] {
       ASSERT_TRUE(teste::clicaCelula(grade, 0, 0));
       tecla(Qt::Key_Return);
       EXPECT_EQ(ed("MostraFornecedor")->text(), "BETA INSUMOS");
       EXPECT_EQ(ed("PrecoCusto")->text().left(4), "3,00");
       EXPECT_FALSE(ed("Descricao")->isEnabled());
     },
     "P", todasOpcoes + dados, {"BtAlt", "BtExc", "BtCancelar", "BtSair"}, "", "", "", "000100"},
    {"Esc volta ao repouso", [&] { tecla(Qt::Key_Escape); }, "", todasOpcoes + dados,
     {"BtInc", "BtAlt", "BtExc", "BtCons", "BtLista", "BtEtiqueta", "BtPesq", "BtSair"}, "", "", "", ""},
    {"Voltar da pesquisa",
     [&] {
       teste::clica(bt("BtPesq"));
       teste::clica(bt("BtVoltar"));
       EXPECT_FALSE(ed("Descricao")->isEnabled());
     },
     "P", todasOpcoes + dados, {"BtInc", "BtAlt", "BtExc", "BtCons", "BtLista", "BtEtiqueta", "BtPesq", "BtSair"}, "", "", "", ""},
    {"escolha sem material da filial",
     [&] {
       teste::clica(bt("BtPesq"));
       digitaPesquisa("chave");
       teste::clica(bt("BtLocaliza"));
       ASSERT_TRUE(teste::duploClique(grade, 0, 0));
       EXPECT_TRUE(ed("PrecoCusto")->text().isEmpty() || ed("PrecoCusto")->text().startsWith("0,00"));
     },
     "P", todasOpcoes + dados, {"BtAlt", "BtExc", "BtCancelar", "BtSair"}, "", "", "", "000101"},
  };
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.nome);
    novasMensagens();
    p.faz();
    if (HasFatalFailure()) return;
    processa();
    EXPECT_EQ(mat()->Opcao(), QString::fromLatin1(p.opcao));
    EXPECT_EQ(visiveis(opcoesEFim + pesquisa + dados), p.vistos);
    EXPECT_EQ(habilitados(opcoesEFim), p.habilitados);
    EXPECT_EQ(janela->findChild<QLabel*>("StatusDica")->text(), QString::fromLatin1(p.dica) == u"dica" ? dica : QString());
    if (QString::fromLatin1(p.opcao) == u"P" && p.vistos == pesquisa)
      EXPECT_EQ(mat()->statusTexto(), "Pesquisa");
    const QStringList ditas = novasMensagens();
    if (*p.mensagem) EXPECT_EQ(ditas, QStringList{QString::fromUtf8(p.mensagem)});
    else EXPECT_EQ(ditas, QStringList());
    if (*p.focado) EXPECT_EQ(foco() ? foco()->objectName() : QString(), QString::fromLatin1(p.focado));
    EXPECT_EQ(ed("CodMat")->text(), QString::fromLatin1(p.codigo));
  }
  // "&Excluir" after a pick deletes the material shown at once (supplier
  // rows with it), in its own transaction.
  mensagens->responder(true);
  ASSERT_TRUE(teste::clica(bt("BtExc")));
  processa();
  EXPECT_EQ(conta("select count(*) from MATERIAIS where CODMAT = '000101'"), 0);
  EXPECT_EQ(conta("select count(*) from MATERIAIS where CODMAT = '000100'"), 1);
  EXPECT_FALSE(TConexoesPrograma::get()->DbOrvalis()->emTransacao());
  // The first material again, picked and deleted.
  tecla(Qt::Key_Escape);
  processa();
  ASSERT_TRUE(teste::clica(bt("BtPesq")));
  digitaPesquisa("ch");
  tecla(Qt::Key_Return);
  tecla(Qt::Key_Return);
  ASSERT_EQ(ed("CodMat")->text(), "000100");
  mensagens->responder(true);
  ASSERT_TRUE(teste::clica(bt("BtExc")));
  processa();
  EXPECT_EQ(conta("select count(*) from MATERIAIS where CODMAT = '000100'"), 0);
  EXPECT_EQ(conta("select count(*) from RELMATERIAISFORNEC where CODMAT = '000100'"), 0);
  // A code used again never inherits stock or prices: the branch rows go too.
  EXPECT_EQ(conta("select count(*) from COMPMATERIAL where CODMAT = '000100'"), 0);
}

TEST_F(JanelaMateriais, DeleteDaGradeSoNoNivelTres)
{
  for (const char* n : {"2", "3"}) {
    SCOPED_TRACE(n);
    nivel = QString::fromLatin1(n);
    abreMateriais();
    bt("BtPesq")->click();
    bt("BtLocaliza")->click();
    auto* grade = janela->findChild<TGradeDados*>("GridMat");
    grade->setFocus();
    processa();
    mensagens->responder(true);
    teclaEm(grade, Qt::Key_Delete);
    processa();
    EXPECT_EQ(conta("select count(*) from MATERIAIS where CODMAT = '000100'"), nivel == "3" ? 0 : 1);
    delete janela.data();
    processa();
  }
}

TEST_F(JanelaMateriais, CaixasDeSubstituicaoTributaria)
{
  abreMateriais();
  tecla(Qt::Key_F2);
  processa();
  auto* st = janela->findChild<QCheckBox*>("ckPisSt");
  ed("AliqPis")->setFocus();
  QTest::keyClicks(ed("AliqPis"), "1,65");
  ASSERT_TRUE(teste::clica(st));
  EXPECT_EQ(ed("CstPis")->text(), "99");
  EXPECT_EQ(ed("AliqPis")->text().left(1), "0");
  EXPECT_FALSE(ed("CstPis")->isEnabled());
  EXPECT_FALSE(ed("AliqPis")->isEnabled());
  ASSERT_TRUE(teste::clica(st));
  EXPECT_TRUE(ed("CstPis")->text().isEmpty());
  EXPECT_TRUE(ed("CstPis")->isEnabled());
  EXPECT_TRUE(ed("AliqPis")->isEnabled());
  EXPECT_EQ(ed("AliqPis")->text().left(1), "0") << "desmarcar não devolve a alíquota";
  // Leaving a CST with Enter fills it to two digits; the entry CSTs take
  // digits only.
  ed("CstPis")->setFocus();
  QTest::keyClicks(ed("CstPis"), "1");
  tecla(Qt::Key_Return);
  EXPECT_EQ(ed("CstPis")->text(), "01");
  ed("CstPisEnt")->setFocus();
  QTest::keyClicks(ed("CstPisEnt"), "5a0");
  EXPECT_EQ(ed("CstPisEnt")->text(), "50");
}

// The confirmation's warnings on each row's CST and rate, as typed in the
// two groups: exit and entry, PIS then COFINS, none under tax substitution;
// the save goes on after any number of them and stores what was shown.
TEST_F(JanelaMateriais, AvisosPisCofinsNaConfirmacao)
{
  const QString ini = QString::fromUtf8("O código CST informado para ");
  const QString zerada = QString::fromUtf8("\r\nmas está com a alíquota zerada!");
  const QString maior = QString::fromUtf8("\r\nmas está com a alíquota maior que zero!");
  struct Linha {
    bool st;
    const char* cst;
    const char* aliquota;
  };
  struct Caso {
    const char* nome;
    Linha pis, cofins, pisEnt, cofinsEnt;
    QStringList avisos;
    const char* gravado; // PIS_ST, PIS_CST, ALIQPIS, ... COFINSENT_ST, COFINSENT_CST, ALIQCOFINSENT
  };
  const QList<Caso> casos = {
    {"um aviso de cada",
     {false, "01", "0"},
     {false, "06", "1"},
     {false, "50", "0"},
     {false, "70", "2"},
     {ini + "01" + QString::fromUtf8(" é tributável, ") + zerada,
      ini + "06" + QString::fromUtf8(" é tributável a alíquota zero, ") + maior,
      ini + "50" + QString::fromUtf8(" é suposto a gerar crédito, ") + zerada,
      ini + "70" + QString::fromUtf8(" não é suposto a gerar crédito,") + maior},
     "0|01|0.00|0|06|1.00|0|50|0.00|0|70|2.00"},
    {"nenhum aviso",
     {false, "01", "1,65"},
     {false, "49", "0"},
     {false, "50", "1,65"},
     {true, "", ""},
     {},
     "0|01|1.65|0|49|0.00|0|50|1.65|1|99|0.00"},
    {"substituição tributária cala a linha",
     {true, "", ""},
     {false, "49", "3"},
     {true, "", ""},
     {false, "67", "0"},
     {ini + "49" + QString::fromUtf8(" não é tributável, ") + maior,
      ini + "67" + QString::fromUtf8(" é suposto a gerar crédito, ") + zerada},
     "1|99|0.00|0|49|3.00|1|99|0.00|0|67|0.00"},
  };
  abreMateriais();
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    tecla(Qt::Key_F2);
    processa();
    ASSERT_EQ(mat()->Opcao(), "I");
    const QString descricao = QStringLiteral("MATERIAL %1").arg(++n);
    for (const auto& [campo, texto] : {std::pair{"Descricao", descricao}, {"UnidEnt", QStringLiteral("UN")},
                                       {"UnidSai", QStringLiteral("UN")}}) {
      // The exit unit already shows the entry unit when entered: typed over.
      ed(campo)->setFocus();
      ed(campo)->selectAll();
      QTest::keyClicks(ed(campo), texto);
    }
    const std::tuple<const Linha*, const char*, const char*, const char*> grupos[] = {
      {&c.pis, "ckPisSt", "CstPis", "AliqPis"},
      {&c.cofins, "ckCofinsSt", "CstCofins", "AliqCofins"},
      {&c.pisEnt, "ckPisStEnt", "CstPisEnt", "AliqPisEnt"},
      {&c.cofinsEnt, "ckCofinsStEnt", "CstCofinsEnt", "AliqCofinsEnt"}};
    for (const auto& [l, ck, cst, aliq] : grupos) {
      if (l->st) {
        ASSERT_TRUE(teste::clica(janela->findChild<QCheckBox*>(ck)));
        continue;
      }
      ed(cst)->setFocus();
      QTest::keyClicks(ed(cst), QString::fromLatin1(l->cst));
      ed(aliq)->setFocus();
      ed(aliq)->selectAll();
      QTest::keyClicks(ed(aliq), QString::fromLatin1(l->aliquota));
    }
    novasMensagens();
    const int caixas = int(mensagens->caixas().size());
    ASSERT_TRUE(teste::clica(bt("BtOk")));
    processa();
    const QStringList ditas = novasMensagens();
    ASSERT_FALSE(ditas.isEmpty());
    EXPECT_EQ(ditas.mid(0, ditas.size() - 1), c.avisos);
    for (int i = caixas; i < int(mensagens->caixas().size()) - 1; ++i)
      EXPECT_EQ(mensagens->caixas()[i].tipo, TTipoMensagem::Alerta);
    EXPECT_TRUE(ditas.last().startsWith(QStringLiteral("Código do material ") + descricao + QStringLiteral(" é ")))
      << ditas.last().toStdString();
    EXPECT_EQ(linhas("select PIS_ST, PIS_CST, ALIQPIS, COFINS_ST, COFINS_CST, ALIQCOFINS, PISENT_ST, PISENT_CST, "
                     "ALIQPISENT, COFINSENT_ST, COFINSENT_CST, ALIQCOFINSENT from MATERIAIS where DESCRICAO = '" +
                     descricao + "'"),
              QStringList{QString::fromLatin1(c.gravado)});
    tecla(Qt::Key_Escape);
    processa();
  }
}

// The other suppliers window, opened from the register's F12 and walked as
// its user does (cells clicked and typed in, Enter, buttons clicked with the
// mouse, Esc): each step gives the grid's rows ("code|name|reference"), the
// cursor cell, the boxes shown and whether the window is still open; the
// four buttons stay enabled throughout and the name column is never typed in.
struct TPassoMatFor {
  const char* nome;
  std::function<void(QDialog*)> faz;
  QStringList linhas;
  int linha, coluna;
  QStringList mensagens;  // starts of the texts of the boxes shown by the step
  bool aberta = true;
};

TEST_F(JanelaMateriais, OutrosFornecedoresPeloUsuario)
{
  abreMateriais();
  alteraMaterial("100");
  ASSERT_EQ(ed("CodFornec")->text(), "000010");
  const QStringList botoes = {"BtnOK", "BtCancelar", "BtAdd", "BtRem"};
  auto grade = [](QDialog* d) { return d->findChild<QTableWidget*>("GridFornec"); };
  auto conteudo = [&](QDialog* d) {
    QStringList r;
    QTableWidget* g = grade(d);
    for (int i = 0; i < g->rowCount(); ++i) {
      QStringList c;
      for (int k = 0; k < 3; ++k) c << (g->item(i, k) ? g->item(i, k)->text() : QString());
      r << c.join('|');
    }
    return r;
  };
  auto mouseEm = [](QDialog* d, const char* nome) {
    auto* b = d->findChild<QPushButton*>(QString::fromLatin1(nome));
    ASSERT_TRUE(b && b->isVisible() && b->isEnabled()) << nome;
    QTest::mouseClick(b, Qt::LeftButton);
  };
  auto celula = [](QDialog* d, int r, int c) {
    ASSERT_TRUE(teste::clicaCelula(d->findChild<QTableWidget*>("GridFornec"), r, c));
  };
  auto digitaEnter = [this](const QString& t) {
    digita(t);
    tecla(Qt::Key_Return, QStringLiteral("\r"));
  };
  const QString fk = QStringLiteral("violation of FOREIGN KEY constraint \"FK_RELMATERIAISFORNEC2\"");

  const std::vector<std::vector<TPassoMatFor>> roteiros = {
    {
      {"aberta com o fornecedor do material", [](QDialog*) {}, {"000010|BETA INSUMOS|"}, 0, 0, {}},
      {"Adicionar", [&](QDialog* d) { mouseEm(d, "BtAdd"); }, {"000010|BETA INSUMOS|", "||"}, 1, 0, {}},
      {"Adicionar com a última linha vazia e o cursor numa linha preenchida",
       [&](QDialog* d) { celula(d, 0, 2); mouseEm(d, "BtAdd"); }, {"000010|BETA INSUMOS|", "||"}, 1, 0, {}},
      {"12 e Enter", [&](QDialog* d) { celula(d, 1, 0); digitaEnter("12"); },
       {"000010|BETA INSUMOS|", "000012|ALFA PAPEIS|"}, 1, 2, {}},
      {"referência e Enter adiciona", [&](QDialog*) { digitaEnter("R12"); },
       {"000010|BETA INSUMOS|", "000012|ALFA PAPEIS|R12", "||"}, 2, 0, {}},
      // The search is walked by keys; the code chosen waits for the next Enter.
      {"Enter no código vazio abre a pesquisa", [&](QDialog*) { tecla(Qt::Key_Return, QStringLiteral("\r")); },
       {"000010|BETA INSUMOS|", "000012|ALFA PAPEIS|R12", "000012||"}, 2, 0, {}},
      // Left with a click while Enter was the last key: the repeated code is
      // refused before "OK" saves.
      {"OK com o código repetido", [&](QDialog* d) { mouseEm(d, "BtnOK"); }, {}, -1, -1,
       {QString::fromUtf8("Código já registrado no grid!"), QString::fromUtf8("Código inválido!")}, false},
    },
    {
      {"reaberta", [](QDialog*) {}, {"000010|BETA INSUMOS|", "000012|ALFA PAPEIS|R12"}, 0, 0, {}},
      {"Adicionar e 99 com Enter: sem mensagem", [&](QDialog* d) { mouseEm(d, "BtAdd"); digitaEnter("99"); },
       {"000010|BETA INSUMOS|", "000012|ALFA PAPEIS|R12", "000099||"}, 2, 0, {}},
      // Enter still the last key: leaving the grid runs the Enter logic on
      // the unknown code (nothing), and coming back to it on the row the
      // cursor lands on (its supplier read, the cursor to the reference).
      {"Remover pelo clique", [&](QDialog* d) { mouseEm(d, "BtRem"); },
       {"000010|BETA INSUMOS|", "000012|ALFA PAPEIS|R12"}, 1, 2, {}},
      {"Adicionar e 99 de novo", [&](QDialog* d) { mouseEm(d, "BtAdd"); digitaEnter("99"); },
       {"000010|BETA INSUMOS|", "000012|ALFA PAPEIS|R12", "000099||"}, 2, 0, {}},
      {"OK recusa o fornecedor inexistente pela referência", [&](QDialog* d) { mouseEm(d, "BtnOK"); },
       {"000010|BETA INSUMOS|", "000012|ALFA PAPEIS|R12", "000099||"}, 2, 0, {fk}},
      {"Esc fecha sem gravar", [&](QDialog*) { tecla(Qt::Key_Escape); }, {}, -1, -1, {}, false},
    },
    {
      {"reaberta", [](QDialog*) {}, {"000010|BETA INSUMOS|", "000012|ALFA PAPEIS|R12"}, 0, 0, {}},
      {"Remover", [&](QDialog* d) { celula(d, 0, 0); mouseEm(d, "BtRem"); }, {"000012|ALFA PAPEIS|R12"}, 0, 0, {}},
      {"Remover a única linha a esvazia", [&](QDialog* d) { mouseEm(d, "BtRem"); }, {"||"}, 0, 0, {}},
      {"referência sem código e Enter esvazia a linha", [&](QDialog* d) { celula(d, 0, 2); digitaEnter("X"); },
       {"||"}, 0, 2, {}},
      {"Adicionar com o cursor na última linha sem código a esvazia",
       [&](QDialog* d) { celula(d, 0, 2); digita("Y"); mouseEm(d, "BtAdd"); }, {"||"}, 0, 0, {}},
      {"OK sem fornecedores", [&](QDialog* d) { mouseEm(d, "BtnOK"); }, {}, -1, -1, {}, false},
    },
  };
  const std::vector<QStringList> gravados = {
    {"000010|S|", "000012|N|R12"},
    {"000010|S|", "000012|N|R12"},
    {},
  };

  for (size_t r = 0; r < roteiros.size(); ++r) {
    SCOPED_TRACE(r);
    bool abriu = false;
    TExecutorModal::setExecutor([&](QDialog* d) {
      QPointer<QDialog> dlg(d);
      QPointer<QWidget> anterior(QApplication::activeWindow());
      mostra(d);
      if (qobject_cast<TFPesqFornece*>(d)) {
        // By name, Enter searches and the next Enter chooses.
        QTest::keyClicks(QApplication::focusWidget(), "alfa");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        processa();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        processa();
        // The window system gives the activation back to the window below.
        if (anterior) QApplication::setActiveWindow(anterior);
        processa();
        return dlg ? dlg->result() : int(QDialog::Accepted);
      }
      abriu = qobject_cast<TFCadMatFor*>(d) != nullptr;
      if (!abriu) return int(QDialog::Rejected);
      EXPECT_EQ(d->windowTitle(), "Cadastro de Material --> Outros Fornecedores");
      EXPECT_EQ(d->size(), QSize(406, 228));
      EXPECT_EQ(d->findChild<QLineEdit*>("CodMaterial")->text(), "000100");
      EXPECT_EQ(d->findChild<QLineEdit*>("MostraMaterial")->text(), "CHAPA");
      QTableWidget* g = grade(d);
      EXPECT_EQ(g->horizontalHeaderItem(0)->text(), "CodFornecedor");
      EXPECT_EQ(g->horizontalHeaderItem(1)->text(), "Nome do Fornecedor");
      EXPECT_EQ(g->horizontalHeaderItem(2)->text(), QString::fromUtf8("Referência"));
      EXPECT_EQ((QList<int>{g->columnWidth(0), g->columnWidth(1), g->columnWidth(2)}), (QList<int>{79, 208, 90}));
      novasMensagens();
      for (const TPassoMatFor& p : roteiros[r]) {
        SCOPED_TRACE(p.nome);
        p.faz(d);
        processa();
        const QStringList vistas = novasMensagens();
        EXPECT_EQ(vistas.size(), p.mensagens.size()) << vistas.join(" / ").toStdString();
        for (int m = 0; m < qMin(vistas.size(), p.mensagens.size()); ++m)
          EXPECT_TRUE(vistas[m].startsWith(p.mensagens[m])) << vistas[m].toStdString();
        EXPECT_EQ(dlg && dlg->isVisible(), p.aberta);
        if (!dlg || !dlg->isVisible()) break;
        EXPECT_EQ(habilitados(botoes), botoes);
        EXPECT_EQ(conteudo(d), p.linhas);
        EXPECT_EQ(g->currentRow(), p.linha);
        EXPECT_EQ(g->currentColumn(), p.coluna);
        for (int i = 0; i < g->rowCount(); ++i)
          EXPECT_FALSE(g->item(i, 1) && (g->item(i, 1)->flags() & Qt::ItemIsEditable));
      }
      if (dlg && dlg->isVisible()) dlg->close();
      return dlg ? dlg->result() : int(QDialog::Accepted);
    });
    tecla(Qt::Key_F12);
    processa();
    QApplication::setActiveWindow(janela);
    processa();
    EXPECT_TRUE(abriu);
    EXPECT_EQ(linhas("select CODFORNEC, PRINCIPAL, CODMATFORNEC from RELMATERIAISFORNEC where CODMAT = '000100' order by 1"),
              gravados[r]);
    EXPECT_FALSE(TConexoesPrograma::get()->CnOrvalis()->emTransacao());
  }
  // No principal supplier left: the register's supplier is emptied and takes
  // the focus.
  EXPECT_TRUE(ed("CodFornec")->text().isEmpty());
  EXPECT_TRUE(ed("MostraFornecedor")->text().isEmpty());
  EXPECT_EQ(foco(), ed("CodFornec"));
}

} // namespace
