// The carrier register opened as its user reaches it, from the customer
// register's "Inclui Transportadora" button, and walked through its states by
// keys and clicks: idle at each access level, inclusion, the code prompts of
// alteration and consultation, a carrier on display with its navigation, the
// search panel and a carrier chosen from it, with the buttons that are on
// screen and enabled, the focus, the status panels and the messages of each
// step; the state and city fields check the state when they are left or
// entered by mouse or Tab.
#include "UCadClieTeste.h"
#include "UCliqueUsuario.h"
#include "UGestosUsuario.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UGradeDados.h"
#include "parties/URegistroJanelasParties.h"
#include "core/controles/UExecutorModal.h"
#include "parties/fornecedores/UFCdForne.h"
#include "parties/pesquisas/UPesqFornece.h"
#include "parties/transportadoras/UFCadTrans.h"
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QStringList kBotoesTransp = {"BtInc", "BtAlt",     "BtExc",     "BtCons", "BtLista", "BtPesq",
                                   "BtAnterior", "BtProximo", "BtOk", "BtCancelar", "BtSair", "BtVoltar"};
const QStringList kDoPainelTransp = {"BtAnterior", "BtProximo", "BtOk", "BtCancelar", "BtVoltar"};

class JanelaTransp : public CadastroCliente {
public:
  using CadastroCliente::digita;
  using CadastroCliente::nivel;
  using CadastroCliente::tecla;

protected:
  void SetUp() override
  {
    CadastroCliente::SetUp();
    insereCidadesSP();
    for (const char* sql :
         {"insert into TRANSPT (CODTRANSPT, NOME, ENDERECO, BAIRRO, ESTADO, CODCIDADE, PESSOA_FJ) values "
          "('0001', 'ALFA CARGAS', 'RUA A', 'CENTRO', 'SP', '03509', 'J')",
          "insert into TRANSPT (CODTRANSPT, NOME, ENDERECO, BAIRRO, ESTADO, CODCIDADE, PESSOA_FJ) values "
          "('0002', 'BETA FRETES', 'RUA B', 'CENTRO', 'SP', '03509', 'J')",
          "insert into FORNECE (CODFORNEC, NOME, NOMEFANTASIA, CGCCPF, PESSOA_FJ, ATIVO) values "
          "('000012', 'ALFA TRANSPORTES LTDA', 'ALFA', '11222333000181', 'J', 'S')"})
      executar(sql);
    PRegistraJanelasParties();
  }
  void TearDown() override
  {
    delete transp.data();
    delete cliente.data();
    TFCdForne::setAbreSelecao({});
    TCatalogoJanelas::PLimpa();
    CadastroCliente::TearDown();
  }
  // The customer register in an inclusion, its complementary tab shown, and
  // the carrier register opened by the button beside the carrier code.
  void abrePeloCadastroDeClientes()
  {
    cliente = abreClie();
    j()->setFocus();
    tecla(Qt::Key_F2);
    ASSERT_EQ(j()->Opcao(), "I");
    tecla(Qt::Key_F12);
    ASSERT_EQ(u()->PageCliente->currentWidget(), u()->Complet);
    ASSERT_TRUE(teste::clica(u()->BtIncluiTransp));
    transp = FJanelaUnica<TFCadTrans>();
    mostra(transp);
    janela = transp.data();
  }
public:
  template <typename T = QWidget> T* w(const char* nome) const { return transp->findChild<T*>(QString::fromLatin1(nome)); }
  void clica(const char* nome) { teste::clica(transp, QString::fromLatin1(nome)); }
  void clicaNoCampo(const char* nome)
  {
    QWidget* campo = w(nome);
    QTest::mouseClick(campo, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    processa();
  }
  // Opens the list `lista` with a click and picks `texto` in it with the mouse.
  void escolheComMouse(const char* lista, const char* texto)
  {
    auto* l = w<QComboBox>(lista);
    ASSERT_TRUE(l->isVisible() && l->isEnabled());
    QTest::mouseClick(l, Qt::LeftButton, Qt::NoModifier, l->rect().center());
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QAbstractItemView* v = l->view();
    ASSERT_TRUE(v->isVisible());
    const int i = l->findText(QString::fromUtf8(texto));
    ASSERT_GE(i, 0);
    const QPoint ponto = v->visualRect(l->model()->index(i, 0)).center();
    QTest::mousePress(v->viewport(), Qt::LeftButton, Qt::NoModifier, ponto);
    QTest::mouseRelease(v->viewport(), Qt::LeftButton, Qt::NoModifier, ponto);
    processa();
    reativa();
  }
  // Opens the list `lista` with a click and presses Esc in it.
  void escNaLista(const char* lista)
  {
    auto* l = w<QComboBox>(lista);
    ASSERT_TRUE(l->isVisible() && l->isEnabled());
    QTest::mouseClick(l, Qt::LeftButton, Qt::NoModifier, l->rect().center());
    processa();
    ASSERT_TRUE(l->view()->isVisible());
    QTest::keyClick(l->view(), Qt::Key_Escape);
    processa();
    reativa();
  }
  // The window active again once a list's pop-up has closed.
  void reativa() { mostra(transp); }
  void tab() { tecla(Qt::Key_Tab, "\t"); }
  void enter() { tecla(Qt::Key_Return, "\r"); }
  QStringList visiveis(const QStringList& nomes) const
  {
    QStringList r;
    for (const QString& n : nomes)
      if (auto* b = transp->findChild<QPushButton*>(n); b && b->isVisible()) r << n;
    return r;
  }

protected:
  QPointer<TFCadTrans> transp;
  QPointer<QWidget> cliente;
};

struct TPassoTransp {
  const char* nome;
  std::function<void(JanelaTransp*)> faz;
  const char* opcao;
  QStringList habilitados;  // among kBotoesTransp, on screen and enabled
  QStringList visiveis;     // among kDoPainelTransp, on screen
  const char* foco;         // object name of the focused widget
  QStringList mensagens;    // boxes shown by the step
  const char* status;       // first status panel
  const char* status2;      // second status panel, nullptr: not looked at
  bool camposHabilitados;   // "Nome"
  bool codigoHabilitado;    // the code field
  const char* nomeMostrado = nullptr;  // the name shown, nullptr: not looked at
  const char* codCidade = nullptr;     // the city code shown, nullptr: not looked at
  const char* tipoPessoa = nullptr;    // the person kind, nullptr: not looked at
};

#define PASSO(corpo) [](JanelaTransp* t) { corpo; }

QString u8(const char* s) { return QString::fromUtf8(s); }

TEST_F(JanelaTransp, PeloUsuarioEmCadaModo)
{
  abrePeloCadastroDeClientes();
  ASSERT_NE(transp.data(), nullptr);
  EXPECT_EQ(transp->windowTitle(), "Cadastro de Transportadoras");

  const QStringList ocioso3 = {"BtInc", "BtAlt", "BtExc", "BtCons", "BtLista", "BtPesq", "BtSair"};
  const QStringList ocupado = {"BtOk", "BtCancelar", "BtSair"};
  const QStringList exibindo3 = {"BtAlt", "BtExc", "BtAnterior", "BtProximo", "BtCancelar", "BtSair"};
  const QStringList painelOcioso = {"BtAnterior", "BtProximo", "BtOk", "BtCancelar"};
  const char* f9 = "*** Para procurar o endereço pelo CEP - Tecle F9 ***";
  const char* dicaCidade = "Clique no botão ao lado ou aperte F2 para incluir uma cidade.";

  const std::vector<TPassoTransp> passos = {
    {"aberta", PASSO((void)t), "", ocioso3, painelOcioso, "BtInc", {}, "", "", false, false},
    {"F2 inclui", PASSO(t->tecla(Qt::Key_F2)), "I", ocupado, painelOcioso, "CGCCPF", {}, "Inclusão", f9, true, false},
    // The city entered with the state still blank: the state is asked first.
    {"clique na cidade sem estado", PASSO(t->clicaNoCampo("CodCidade")), "I", ocupado, painelOcioso, "Estado",
     {u8("O estado não pode ficar em branco.")}, "Inclusão", nullptr, true, false},
    {"estado desconhecido deixado com Tab", PASSO(t->digita("XX"); t->tab()), "I", ocupado, painelOcioso, "Estado",
     {u8("O estado não está cadastrado.")}, "Inclusão", nullptr, true, false},
    {"estado cadastrado deixado com Tab", PASSO(t->digita("SP"); t->tab()), "I", ocupado, painelOcioso, "CodCidade",
     {}, "Inclusão", dicaCidade, true, false},
    {"cidade deixada com Tab", PASSO(t->tab()), "I", ocupado, painelOcioso, "ListaCidades", {}, "Inclusão", "", true,
     false},
    // A city picked from the list with Enter gives its code and stays there.
    {"cidade escolhida na lista com Enter", PASSO(teste::escolheNaLista(t->w<QComboBox>("ListaCidades"), "CAMPINAS");
                                               t->reativa()),
     "I", ocupado, painelOcioso, "ListaCidades", {}, "Inclusão", "", true, false, nullptr, "03509"},
    // Esc with the list open empties the city code and goes back to it.
    {"Esc com a lista de cidades aberta", PASSO(t->escNaLista("ListaCidades")), "I", ocupado, painelOcioso,
     "CodCidade", {}, "Inclusão", nullptr, true, false, nullptr, ""},
    // Picked with the mouse, the city is given and the focus moves on.
    {"cidade escolhida com o mouse", PASSO(t->escolheComMouse("ListaCidades", "CAMPINAS")), "I", ocupado,
     painelOcioso, "BtIncluiCidade", {}, "Inclusão", nullptr, true, false, nullptr, "03509"},
    {"tipo escolhido com o mouse", PASSO(t->escolheComMouse("ListaTipoPessoa", "Jurídica")), "I", ocupado,
     painelOcioso, "CGCCPF", {}, "Inclusão", nullptr, true, false, nullptr, nullptr, "J"},
    {"Esc com a lista de tipos aberta", PASSO(t->escNaLista("ListaTipoPessoa")), "I", ocupado, painelOcioso,
     "TipoPessoa", {}, "Inclusão", nullptr, true, false, nullptr, nullptr, ""},
    {"F9 vai ao Cep", PASSO(t->tecla(Qt::Key_F9)), "I", ocupado, painelOcioso, "Cep", {}, "Inclusão", nullptr, true,
     false},
    {"Esc encerra a inclusão", PASSO(t->tecla(Qt::Key_Escape)), "", ocioso3, painelOcioso, "BtInc", {}, "", "",
     false, false},
    {"F2 de novo", PASSO(t->tecla(Qt::Key_F2)), "I", ocupado, painelOcioso, "CGCCPF", {}, "Inclusão", f9, true, false},
    {"Cancelar limpa o segundo painel", PASSO(t->clica("BtCancelar")), "", ocioso3, painelOcioso, "BtInc", {}, "", "",
     false, false},
    {"F3 pede o código", PASSO(t->tecla(Qt::Key_F3)), "A", ocupado, painelOcioso, "CodTransp", {}, "Alteração", nullptr,
     false, true},
    {"código com Enter", PASSO(t->digita("1"); t->enter()), "A", ocupado, painelOcioso, "Nome", {}, "Alteração",
     nullptr, true, false, "ALFA CARGAS"},
    {"Cancelar", PASSO(t->clica("BtCancelar")), "", ocioso3, painelOcioso, "BtInc", {}, "", "", false, false},
    {"F5 pede o código", PASSO(t->tecla(Qt::Key_F5)), "C", ocupado, painelOcioso, "CodTransp", {}, "Consulta", nullptr,
     false, true},
    {"código não cadastrado", PASSO(t->digita("7"); t->enter()), "C", ocupado, painelOcioso, "CodTransp",
     {u8("Código não cadastrado.")}, "Consulta", nullptr, false, true},
    {"código cadastrado", PASSO(t->digita("1"); t->enter()), "C", exibindo3, painelOcioso, "BtProximo", {}, "Consulta",
     nullptr, false, false, "ALFA CARGAS"},
    {"Próximo", PASSO(t->clica("BtProximo")), "C", exibindo3, painelOcioso, "BtProximo", {}, "Consulta", nullptr, false,
     false, "BETA FRETES"},
    {"Próximo no último volta ao primeiro", PASSO(t->clica("BtProximo")), "C", exibindo3, painelOcioso, "BtProximo", {},
     "Consulta", nullptr, false, false, "ALFA CARGAS"},
    {"Anterior no primeiro vai ao último", PASSO(t->clica("BtAnterior")), "C", exibindo3, painelOcioso, nullptr, {},
     "Consulta", nullptr, false, false, "BETA FRETES"},
    {"Alteração da exibida", PASSO(t->clica("BtAlt")), "A", ocupado, painelOcioso, "Nome", {}, "Alteração", nullptr,
     true, false, "BETA FRETES"},
    {"Cancelar", PASSO(t->clica("BtCancelar")), "", ocioso3, painelOcioso, "BtInc", {}, "", nullptr, false, false},
    {"F8 abre a pesquisa", PASSO(t->tecla(Qt::Key_F8)), "P", {"BtVoltar"}, {"BtOk", "BtVoltar"}, "EdPesquisa", {},
     "Pesquisa", "Digite parte ou completo o conteúdo a ser pesquisado.", false, false},
    {"nada encontrado", PASSO(t->digita("ZZ"); t->clica("BtPesquisar")), "P", {"BtVoltar"}, {"BtOk", "BtVoltar"},
     "EdPesquisa", {u8("Não existem dados cadastrados.")}, "Pesquisa", nullptr, false, false},
    {"Contido acha no meio do nome",
     PASSO(t->w<QLineEdit>("EdPesquisa")->clear(); teste::escolheNaLista(t->w<QComboBox>("Conteudo"), "Contido"); t->reativa();
           t->w<QLineEdit>("EdPesquisa")->setFocus(); t->digita("FRETE"); t->clica("BtPesquisar")),
     "P", {"BtVoltar"}, {"BtOk", "BtVoltar"}, "GridTransp", {}, "Pesquisa", nullptr, false, false},
    {"Enter na grade escolhe", PASSO(t->enter()), "P", exibindo3, painelOcioso, "BtProximo", {}, "Consulta", nullptr,
     false, false, "BETA FRETES"},
    {"Esc encerra a consulta", PASSO(t->tecla(Qt::Key_Escape)), "", ocioso3, painelOcioso, "BtInc", {}, "", nullptr,
     false, false},
    {"F8 e Voltar", PASSO(t->tecla(Qt::Key_F8); t->clica("BtVoltar")), "", ocioso3, painelOcioso, "BtInc", {}, "",
     nullptr, false, false},
    // Level 1: consultation and search only, never Ok.
    {"nível 1", PASSO(t->nivel = "1"; t->tecla(Qt::Key_F8); t->clica("BtVoltar")), "", {"BtCons", "BtPesq", "BtSair"},
     painelOcioso, "BtCons", {}, "", nullptr, false, false},
    {"nível 1: F2 não inclui", PASSO(t->tecla(Qt::Key_F2)), "", {"BtCons", "BtPesq", "BtSair"}, painelOcioso, "BtCons",
     {}, "", nullptr, false, false},
    {"nível 1: consulta", PASSO(t->tecla(Qt::Key_F5); t->digita("2"); t->enter()), "C",
     {"BtAnterior", "BtProximo", "BtCancelar", "BtSair"}, painelOcioso, "BtProximo", {}, "Consulta", nullptr, false,
     false, "BETA FRETES"},
  };

  novasMensagens();
  for (const TPassoTransp& p : passos) {
    SCOPED_TRACE(p.nome);
    p.faz(this);
    processa();
    ASSERT_TRUE(transp) << "the window closed";
    EXPECT_EQ(novasMensagens(), p.mensagens);
    EXPECT_EQ(transp->Opcao(), QString::fromUtf8(p.opcao));
    EXPECT_EQ(habilitados(kBotoesTransp), p.habilitados);
    EXPECT_EQ(visiveis(kDoPainelTransp), p.visiveis);
    if (p.foco) EXPECT_EQ(foco() ? foco()->objectName() : QString(), QString::fromLatin1(p.foco));
    EXPECT_EQ(transp->statusTexto(), QString::fromUtf8(p.status));
    if (p.status2) EXPECT_EQ(transp->statusPainel2(), QString::fromUtf8(p.status2));
    EXPECT_EQ(w("Nome")->isEnabled(), p.camposHabilitados);
    EXPECT_EQ(w("CodTransp")->isEnabled(), p.codigoHabilitado);
    if (p.codCidade) EXPECT_EQ(w<QLineEdit>("CodCidade")->text(), QString::fromLatin1(p.codCidade));
    if (p.nomeMostrado) EXPECT_EQ(w<QLineEdit>("Nome")->text(), QString::fromUtf8(p.nomeMostrado));
    if (p.tipoPessoa) {
      EXPECT_EQ(w<QLineEdit>("TipoPessoa")->text(), QString::fromLatin1(p.tipoPessoa));
      EXPECT_EQ(w<QComboBox>("ListaTipoPessoa")->currentIndex(), *p.tipoPessoa ? 1 : -1);
    }
  }
}

// The supplier link: ticking "Cad. em Fornecedor" opens the supplier code,
// which left empty with Enter opens the supplier search; the dialog is walked
// by keys (a search by name, the Enter that searched not choosing, the next
// Enter choosing; Sair choosing nothing) and what it hands back fills the
// link or leaves it empty.
struct TPassoPesqForn {
  const char* nome;
  std::function<void(JanelaTransp*, QDialog*)> faz;
  bool aberta;             // the dialog still open
  const char* foco;        // object name of the focused widget inside it
  int linhas;              // rows of the result, -1: not looked at
};

TEST_F(JanelaTransp, LigacaoAoFornecedorPelaPesquisa)
{
  abrePeloCadastroDeClientes();
  tecla(Qt::Key_F2);
  ASSERT_EQ(transp->Opcao(), "I");
  auto* cad = w<QCheckBox>("CadFornecedor");
  auto* codigo = w<QLineEdit>("CodEmFornece");
  EXPECT_FALSE(codigo->isEnabled());
  ASSERT_TRUE(teste::clica(cad));
  EXPECT_TRUE(codigo->isEnabled());
  EXPECT_EQ(foco(), codigo);

  const auto grade = [](QDialog* d) { return d->findChild<QAbstractItemView*>("Grade"); };
  const auto teclaNo = [](int t) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(t), Qt::NoModifier); };
  const std::vector<std::vector<TPassoPesqForn>> roteiros = {
    {{"aberta", [](JanelaTransp*, QDialog*) {}, true, "Texto", -1},
     {"nome e Enter pesquisa", [teclaNo](JanelaTransp*, QDialog*) { QTest::keyClicks(QApplication::focusWidget(), "alfa"); teclaNo(Qt::Key_Return); },
      true, "Grade", 1},
     {"Enter na grade escolhe", [teclaNo](JanelaTransp*, QDialog*) { teclaNo(Qt::Key_Return); }, false, nullptr, -1}},
    {{"aberta de novo", [](JanelaTransp*, QDialog*) {}, true, "Texto", -1},
     {"Sair não escolhe", [](JanelaTransp*, QDialog* d) { teste::clica(d, "BtSair"); }, false, nullptr, -1}},
  };
  const QStringList esperados = {"000012", ""};
  for (int r = 0; r < int(roteiros.size()); ++r) {
    SCOPED_TRACE(r);
    bool abriu = false;
    TExecutorModal::setExecutor([&](QDialog* d) {
      abriu = qobject_cast<TFPesqFornece*>(d) != nullptr;
      QPointer<QDialog> dlg = d;
      d->show();
      d->activateWindow();
      QApplication::setActiveWindow(d);
      processa();
      for (const TPassoPesqForn& p : roteiros[r]) {
        SCOPED_TRACE(p.nome);
        p.faz(this, d);
        processa();
        EXPECT_EQ(dlg && dlg->isVisible(), p.aberta);
        if (!dlg || !dlg->isVisible()) break;
        if (p.foco) EXPECT_EQ(foco() ? foco()->objectName() : QString(), QString::fromLatin1(p.foco));
        if (p.linhas >= 0) EXPECT_EQ(grade(d)->model()->rowCount(), p.linhas);
      }
      if (dlg && dlg->isVisible()) dlg->close();
      return int(QDialog::Rejected);
    });
    codigo->clear();
    codigo->setFocus();
    mostra(transp);
    codigo->setFocus();
    enter();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(abriu);
    EXPECT_EQ(FPesqFornece, nullptr);
    EXPECT_EQ(codigo->text(), esperados[r]);
    EXPECT_EQ(w<QLabel>("NomeFornecedor")->text(), r == 0 ? "ALFA TRANSPORTES LTDA" : "");
  }
  EXPECT_EQ(novasMensagens(), QStringList());
  // Unticked, the code is emptied and closed and Ok takes the focus.
  reativa();
  ASSERT_TRUE(teste::clica(cad));
  EXPECT_FALSE(codigo->isEnabled());
  EXPECT_EQ(codigo->text(), "");
  EXPECT_EQ(foco() ? foco()->objectName() : QString(), "BtOk");
}

}  // namespace
