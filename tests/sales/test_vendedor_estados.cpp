// The salesperson register opened as the customer register opens it (its
// window key) and walked through every mode with keys, clicks and typed
// codes: after each step the mode, the buttons a user can press, the fields
// a user can fill, where the focus is and the boxes shown.
#include "UCadVendeTeste.h"
#include "UCliqueUsuario.h"
#include "UGestosUsuario.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UGradeDados.h"
#include "sales/URegistroJanelasSales.h"
#include <QApplication>
#include <functional>

namespace {

// Adds the window registry to the salesperson fixture, so a window can be created by its key
// instead of by naming its class.
class EstadosVendedor : public CadastroVendedor {
protected:
  void SetUp() override
  {
    CadastroVendedor::SetUp();
    // The registration has to come before the test asks the registry for "FCdVende". It is done
    // for each test because TearDown empties the registry again.
    PRegistraJanelasSales();
  }
  void TearDown() override
  {
    // Undone in the reverse order of SetUp: the registry first, then what the base fixture
    // prepared.
    TCatalogoJanelas::PLimpa();
    CadastroVendedor::TearDown();
  }
  // Names among these that the user can reach: visible and enabled.
  QStringList alcancaveis(const QStringList& nomes) const
  {
    // The result keeps the order of the names given, and the lists are compared whole, so an
    // expected list must follow the order of the full list it is checked against. A name with no
    // widget is left out just like a hidden or disabled one, so a misspelt name goes unnoticed
    // here.
    QStringList r;
    for (const QString& n : nomes) {
      auto* w = janela->findChild<QWidget*>(n);
      if (w && w->isVisible() && w->isEnabled()) r << n;
    }
    return r;
  }
};

TEST_F(EstadosVendedor, EstadosPeloUsuario)
{
  insereVend("0001", "ANA", "V", "CODPRACA='0001'");
  insereVend("0002", "BETO", "S");
  QWidget* criada = TCatalogoJanelas::criar("FCdVende", nullptr);
  ASSERT_TRUE(qobject_cast<TFCdVende*>(criada));
  // The window already exists, so the factory only hands it over. The static cast relies on the
  // type check just above.
  abre<TFCdVende>([criada] { return static_cast<TFCdVende*>(criada); });
  // Drops whatever was shown while opening, so that the first step starts with no messages
  // pending.
  novasMensagens();

  // Every button watched, in the order that the expected lists below must keep.
  const QStringList botoes{"BtInc",     "BtAlt",      "BtExc",       "BtCons",         "BtLista",       "BtPesq",
                           "BtVoltar",  "BtOk",       "BtCancelar",  "BtAnterior",     "BtProximo",     "BtSair",
                           "BtEtiquetas", "BtMetas",  "BtIncluiCidade", "BtIncluiPraca", "BtImportar",  "BtComissao",
                           "BtPesquisar"};
  const QStringList campos{"CodVendedor", "Nome",     "TipoVendedor", "Comissao", "CodSupervisor", "CodResponsavel",
                           "Links",       "Senha",    "CodFornec",    "Niveis",   "PesqNome",      "PesqPraca",
                           "PesqListaPraca", "PesqTipo", "GradeVendedores"};
  const QStringList ocioso{"BtInc", "BtAlt", "BtExc", "BtCons", "BtLista", "BtPesq", "BtSair", "BtEtiquetas"};
  const QStringList esperaCodigo{"BtOk", "BtCancelar", "BtSair", "BtEtiquetas"};
  const QStringList editando{"BtOk", "BtCancelar", "BtSair", "BtEtiquetas", "BtIncluiCidade", "BtIncluiPraca"};
  // Differs from the inclusion only by BtMetas, which is expected once a stored salesperson is
  // being altered.
  const QStringList editandoMostrado{"BtOk",    "BtCancelar",     "BtSair",
                                     "BtEtiquetas", "BtMetas", "BtIncluiCidade", "BtIncluiPraca"};
  const QStringList somenteLeitura{"BtAlt",     "BtExc",       "BtCancelar", "BtAnterior",
                                   "BtProximo", "BtSair",      "BtEtiquetas", "BtMetas"};
  const QStringList pesquisa{"PesqNome", "PesqPraca", "PesqListaPraca", "PesqTipo", "GradeVendedores"};
  // The same as the read-only list, except that BtVoltar takes the place of BtCancelar.
  const QStringList escolhido{"BtAlt",     "BtExc",  "BtVoltar",    "BtAnterior",
                              "BtProximo", "BtSair", "BtEtiquetas", "BtMetas"};
  const QStringList camposVendedor{"Nome", "TipoVendedor", "Comissao", "CodSupervisor", "Senha"};

  // A failed ASSERT inside these lambdas leaves only the lambda: the failure is recorded, but the
  // step's checks still run.
  auto tipo = [this](const char* item) { ASSERT_TRUE(teste::escolheNaLista(u()->TipoVendedor, QString::fromUtf8(item))); };
  auto clica = [this](const char* nome) { ASSERT_TRUE(teste::clica(janela, QString::fromLatin1(nome))); };
  // No widget is passed, so the step before must have left the focus on the field that takes the
  // code.
  auto codigo = [this](const char* c) {
    digita(QString::fromLatin1(c));
    tecla(Qt::Key_Return, "\r");
  };

  // One step: the action and the state expected after it. Steps share the window and the database,
  // so each row starts from where the previous one ended and the order cannot be changed freely.
  struct Passo {
    const char* descricao;
    std::function<void()> faz;
    QString modo;
    QStringList botoes;
    QStringList campos;
    const char* foco;  // object name of the focused widget ("" not checked)
    QStringList mensagens;
  };
  const Passo passos[] = {
    {"aberta", [] {}, "", ocioso, {}, "BtInc", {}},
    {"F2 inclusão", [&] { tecla(Qt::Key_F2); }, "I", editando, camposVendedor, "Nome", {}},
    {"tipo Supervisor", [&] { tipo("Supervisor"); }, "I", {"BtOk", "BtCancelar", "BtSair", "BtEtiquetas",
     "BtIncluiCidade", "BtIncluiPraca", "BtImportar"}, {"Nome", "TipoVendedor", "CodFornec"}, "", {}},
    {"tipo Preposto", [&] { tipo("Preposto"); }, "I", editando,
     {"Nome", "TipoVendedor", "Comissao", "CodSupervisor", "CodResponsavel"}, "", {}},
    {"tipo Atendente", [&] { tipo("Atendente"); }, "I", editando, {"Nome", "TipoVendedor", "Comissao", "CodSupervisor"},
     "", {}},
    {"tipo Colaboradores: a senha", [&] { tipo("Colaboradores"); }, "I", editando, camposVendedor, "Senha", {}},
    {"Esc cancela", [&] { tecla(Qt::Key_Escape); }, "", ocioso, {}, "BtInc", {}},
    {"F3 pede o código", [&] { tecla(Qt::Key_F3); }, "A", esperaCodigo, {"CodVendedor"}, "CodVendedor", {}},
    {"código inexistente", [&] { codigo("9"); }, "A", esperaCodigo, {"CodVendedor"}, "CodVendedor",
     {QString::fromUtf8("Código não cadastrado!")}},
    {"código 1", [&] { codigo("1"); }, "A", editandoMostrado, camposVendedor, "Nome", {}},
    {"Cancelar", [&] { clica("BtCancelar"); }, "", ocioso, {}, "BtInc", {}},
    {"F5 consulta", [&] { tecla(Qt::Key_F5); }, "C", {"BtCancelar", "BtSair", "BtEtiquetas"}, {"CodVendedor"},
     "CodVendedor", {}},
    {"Enter sem código", [&] { tecla(Qt::Key_Return, "\r"); }, "C", {"BtCancelar", "BtSair", "BtEtiquetas"},
     {"CodVendedor"}, "CodVendedor", {QString::fromUtf8("Código não pode ficar em branco!")}},
    {"código 2 mostrado", [&] { codigo("2"); }, "C", somenteLeitura, {}, "BtProximo", {}},
    {"Próximo passa do último ao primeiro", [&] { clica("BtProximo"); }, "C", somenteLeitura, {}, "", {}},
    {"F3 altera o mostrado", [&] { tecla(Qt::Key_F3); }, "A", editandoMostrado, camposVendedor, "Nome", {}},
    {"Ok grava e volta à consulta", [&] {
       // The salesperson altered here is 0001, not 0002: code 2 was shown, BtProximo wrapped from
       // the last to the first, and F3 opened that one. The check on BAIRRO after the loop depends
       // on this.
       u()->Bairro->setText("JARDIM");
       u()->TipoPessoa->setText("F");
       u()->CgcCpf->setText("12345678909");
       clica("BtOk");
     }, "P", escolhido, {}, "", {}},
    {"Esc volta ao início", [&] { tecla(Qt::Key_Escape); }, "", ocioso, {}, "BtInc", {}},
    {"F8 pesquisa", [&] { tecla(Qt::Key_F8); }, "P", {"BtVoltar", "BtPesquisar"}, pesquisa, "PesqNome", {}},
    {"nome e praça da lista", [&] {
       // "AN" and the district 0001 both fit ANA and not BETO, who was inserted without a
       // district.
       digita("AN");
       ASSERT_TRUE(teste::escolheNaLista(j()->findChild<QComboBox*>("PesqListaPraca"), "CENTRO"));
       EXPECT_EQ(j()->findChild<QLineEdit*>("PesqPraca")->text(), "0001");
     }, "P", {"BtVoltar", "BtPesquisar"}, pesquisa, "PesqListaPraca", {}},
    {"Pesquisa", [&] { clica("BtPesquisar"); }, "P", {"BtVoltar", "BtPesquisar"}, pesquisa, "GradeVendedores", {}},
    {"Enter escolhe", [&] { tecla(Qt::Key_Return, "\r"); }, "P", escolhido, {}, "BtProximo", {}},
    {"Voltar", [&] { clica("BtVoltar"); }, "", ocioso, {}, "BtInc", {}},
    {"F4 pede o código", [&] { tecla(Qt::Key_F4); }, "E", esperaCodigo, {"CodVendedor"}, "CodVendedor", {}},
    {"código respondido Não", [&] {
       // The answer is set before the code is typed, because the question comes up while the code
       // is being confirmed.
       mensagens->responder(false);
       codigo("2");
     }, "E", esperaCodigo, {"CodVendedor"}, "CodVendedor", {QString::fromUtf8("Confirma a exclusão deste vendedor?")}},
    {"Esc cancela a exclusão", [&] { tecla(Qt::Key_Escape); }, "", ocioso, {}, "BtInc", {}},
  };
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.descricao);
    p.faz();
    // Pending events are handled before the state is read, so that focus and visibility have
    // settled.
    processa();
    // Stops the whole test if the window is gone, since the checks below dereference it.
    ASSERT_TRUE(janela);
    EXPECT_EQ(j()->Opcao(), p.modo);
    EXPECT_EQ(alcancaveis(botoes), p.botoes);
    EXPECT_EQ(alcancaveis(campos), p.campos);
    // Asks the window for its own focus widget, which does not depend on the window being the
    // active one.
    QWidget* focado = janela->focusWidget();
    // With no focused widget the name compared is empty, so the check fails instead of
    // dereferencing null.
    if (*p.foco) EXPECT_EQ(focado ? focado->objectName() : QString(), QString::fromLatin1(p.foco));
    EXPECT_EQ(novasMensagens(), p.mensagens);
  }
  // Still the two rows inserted at the start: the inclusion was cancelled and the deletion
  // answered with No.
  EXPECT_EQ(contagem("select count(*) from VENDEND"), 2);
  EXPECT_EQ(texto("select BAIRRO from VENDEND where CODVENDEDOR = '0001'"), "JARDIM");
  // At rest Esc closes the window.
  tecla(Qt::Key_Escape);
  processa();
  // Deferred deletions normally wait for control to return to the event loop, which does not
  // happen inside a test body, so they are delivered by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Passes whether the window was destroyed or merely hidden.
  EXPECT_FALSE(janela && janela->isVisible());
}

} // namespace
