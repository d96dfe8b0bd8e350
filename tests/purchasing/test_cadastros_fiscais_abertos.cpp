// The small fiscal windows the purchase side opens, each driven from its
// opener as its user works it: the CST IPI selection from the CST IPI button
// of the entry window's items tab, and the fiscal classification register
// from the materials register's "Inclui Classificação" button. Each step is
// a gesture on a visible, enabled control; after it, what the window offers.
#include "UJanelaEntradaTeste.h"
#include "UCliqueUsuario.h"
#include "UGestosUsuario.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UGradeDados.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "purchasing/entry/UFEntMat.h"
#include "purchasing/janelas/UCadMateriais.h"
#include "registers/classificacaofiscal/UFCdClasFi.h"
#include "registers/modelosnf/UfrmSelCstIpi.h"
#include <QApplication>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// ------------------------------------------------------------------ CST IPI

// What the user does in the dialog: the check box of a line clicked, a line
// clicked beside its box, Space on the current line.
enum class TGestoCst { MarcaLinha, ClicaLinha, Espaco };
// How the dialog is closed.
enum class TFechaCst { Ok, Cancelar, Esc };

// One gesture and its line. For Espaco the line is not read: the key goes to whichever line is
// current, so the number in the table only tells the reader which one that should be.
struct TPassoCst {
  TGestoCst gesto;
  int linha;
};

// Finds where the style draws the check box, so a click lands on it whatever the platform's look.
// The option must announce an indicator and a text, because the style places the box from them.
// The point is in viewport coordinates, so the click has to be sent to the viewport.
QPoint caixaDaLinha(QListWidget* lista, int linha)
{
  QStyleOptionViewItem opcao;
  opcao.initFrom(lista->viewport());
  opcao.rect = lista->visualItemRect(lista->item(linha));
  opcao.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
  opcao.text = lista->item(linha)->text();
  return lista->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcao, lista).center();
}

// The checked lines in ascending order, read from the items and not from the selection, since the
// current line and the checked line can differ here.
QList<int> marcadas(QListWidget* lista)
{
  QList<int> r;
  for (int i = 0; i < lista->count(); ++i)
    if (lista->item(i)->checkState() == Qt::Checked) r << i;
  return r;
}

class CstIpiDaEntrada : public TesteJanelaEntrada {
protected:
  // The note and its supplier must exist before the window opens and consults them. CST_IPI is
  // emptied first so that the dialog lists exactly two known lines. The last call discards
  // messages raised while opening, and the tests then start from an empty list.
  void SetUp() override
  {
    TesteJanelaEntrada::SetUp();
    UsuarioAtual = QStringLiteral("ADMIN");
    const char* linhas[] = {
      "insert into FORNECE (CODFORNEC, NOME, ATIVO, ESTADO) values ('000012', 'BETA INSUMOS', 'S', 'MG')",
      "insert into NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF, NUMORD, MODELO, TOTALNF, DT_EMISSAO, DT_ENTRADA) "
      "values ('01', '000012', '000000001', '000000000001', '55', 10, '2026-12-01', '2026-12-01')",
      "delete from CST_IPI",
      "insert into CST_IPI (CODCSTIPI, DESCRICAO) values ('00', 'ENTRADA COM RECUPERACAO')",
      "insert into CST_IPI (CODCSTIPI, DESCRICAO) values ('50', 'SAIDA TRIBUTADA')",
    };
    for (const char* s : linhas) executar(QString::fromUtf8(s));
    abreEntrada();
    consultaNosItens(QStringLiteral("000000001"), QStringLiteral("000012"));
    novasMensagens();
  }
  void TearDown() override
  {
    // The executor is global and holds references to locals of the test, so it is restored before
    // the base closes the windows.
    TExecutorModal::PRestaura();
    TesteJanelaEntrada::TearDown();
  }
};

TEST_F(CstIpiDaEntrada, UmaEscolhaPorVezEOkDevolveOCodigo)
{
  const QStringList linhasMostradas = {"00 - ENTRADA COM RECUPERACAO", "50 - SAIDA TRIBUTADA"};
  // case: the gestures in the dialog | the lines checked before it closes | how it closes | the field afterwards
  const struct {
    const char* nome;
    QList<TPassoCst> passos;
    QList<int> marcadas;
    TFechaCst fecha;
    // The field is not reset between cases, so each row builds on the one before. The second
    // leaves 50, the cancelled and empty ones must keep that 50, and the last leaves 00, which the
    // checks after the loop rely on.
    const char* campo;
  } casos[] = {
    {"o 00 marcado e Ok", {{TGestoCst::MarcaLinha, 0}}, {0}, TFechaCst::Ok, "00"},
    {"um segundo código desmarca o primeiro", {{TGestoCst::MarcaLinha, 0}, {TGestoCst::MarcaLinha, 1}}, {1},
     TFechaCst::Ok, "50"},
    {"Cancelar mantém o campo", {{TGestoCst::MarcaLinha, 0}}, {0}, TFechaCst::Cancelar, "50"},
    {"Esc mantém o campo", {{TGestoCst::MarcaLinha, 0}}, {0}, TFechaCst::Esc, "50"},
    {"Ok sem nada marcado mantém o campo", {}, {}, TFechaCst::Ok, "50"},
    {"clicar outra linha desmarca a marcada", {{TGestoCst::MarcaLinha, 1}, {TGestoCst::ClicaLinha, 0}}, {},
     TFechaCst::Ok, "50"},
    {"Espaço marca a linha escolhida e desmarca a outra",
     {{TGestoCst::MarcaLinha, 1}, {TGestoCst::ClicaLinha, 0}, {TGestoCst::MarcaLinha, 1}, {TGestoCst::Espaco, 0}},
     {0}, TFechaCst::Ok, "00"},
  };
  for (const auto& c : casos) {
    int mostrados = 0;
    // Runs in place of the modal loop, which would otherwise block the test. It shows the dialog,
    // works it as a user would and returns its result to the opener.
    TExecutorModal::setExecutor([&](QDialog* d) {
      ++mostrados;
      auto* dlg = qobject_cast<TfrmSelCstIpi*>(d);
      EXPECT_NE(dlg, nullptr);
      if (!dlg) return int(QDialog::Rejected);
      dlg->show();
      // Key presses such as Space and Esc depend on the focus, so the dialog has to be the active
      // window first.
      QApplication::setActiveWindow(dlg);
      processa();
      EXPECT_EQ(dlg->windowTitle(), "Seleção de CST IPI") << c.nome;
      EXPECT_EQ(dlg->parentWidget(), nullptr) << c.nome;
      QListWidget* lista = dlg->chkListCstIpi();
      QStringList textos;
      for (int i = 0; i < lista->count(); ++i) textos << lista->item(i)->text();
      EXPECT_EQ(textos, linhasMostradas) << c.nome;
      // The dialog opens with nothing checked even when the field already holds a code, which is
      // why Ok without a gesture must mean keeping the field.
      EXPECT_EQ(marcadas(lista), QList<int>()) << c.nome;
      for (const char* b : {"btnOk", "btnCancelar"})
        EXPECT_TRUE(teste::podeClicar(dlg->findChild<QPushButton*>(QString::fromLatin1(b)))) << c.nome << " " << b;
      for (const TPassoCst& p : c.passos) {
        if (p.gesto == TGestoCst::MarcaLinha)
          QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, caixaDaLinha(lista, p.linha));
        else if (p.gesto == TGestoCst::ClicaLinha)
          teste::clicaCelula(lista, p.linha);
        else
          QTest::keyClick(lista, Qt::Key_Space);
        processa();
      }
      // Read before the dialog closes, so a wrong check is told apart from a wrong code returned
      // by Ok.
      EXPECT_EQ(marcadas(lista), c.marcadas) << c.nome;
      if (c.fecha == TFechaCst::Ok) teste::clica(dlg, QStringLiteral("btnOk"));
      else if (c.fecha == TFechaCst::Cancelar) teste::clica(dlg, QStringLiteral("btnCancelar"));
      else QTest::keyClick(lista, Qt::Key_Escape);
      processa();
      EXPECT_FALSE(dlg->isVisible()) << c.nome;
      return dlg->result();
    });
    teste::clica(e()->botao("btnInfoCstIpi"));
    processa();
    // Exactly one dialog for each click. Zero would mean that the checks inside the executor never
    // ran.
    EXPECT_EQ(mostrados, 1) << c.nome;
    EXPECT_EQ(e()->edit("edtCstIpi")->text(), QString::fromLatin1(c.campo)) << c.nome;
    EXPECT_EQ(novasMensagens(), QStringList()) << c.nome;
    mostra(e());
  }
  // A table that cannot be read: the failure with its cause and kind of error.
  executar("drop table CST_IPI");
  int tentativas = 0;
  // Answers Accepted on purpose: if the dialog were shown despite the failed read, the opener
  // would go on as after an Ok, and the counter would tell.
  TExecutorModal::setExecutor([&tentativas](QDialog*) {
    ++tentativas;
    return int(QDialog::Accepted);
  });
  const int caixasAntes = int(mensagens->caixas().size());
  teste::clica(e()->botao("btnInfoCstIpi"));
  processa();
  EXPECT_EQ(tentativas, 0);
  // Fatal, because the next line takes the last box and would otherwise read an older message or
  // an empty list.
  ASSERT_EQ(mensagens->caixas().size(), caixasAntes + 1);
  const QString falha = mensagens->caixas().last().texto;
  EXPECT_TRUE(falha.startsWith(QStringLiteral("Houve um problema ao consultar os CST IPI cadastrados.\r"))) << falha.toStdString();
  EXPECT_TRUE(falha.endsWith(QStringLiteral("\rEBancoDados"))) << falha.toStdString();
  // Two carriage returns mean three parts: the sentence for the user, the cause given by the
  // database and the kind of error. The cause is not compared, as its wording belongs to the
  // database.
  EXPECT_EQ(falha.count(u'\r'), 2) << falha.toStdString();
  EXPECT_EQ(e()->edit("edtCstIpi")->text(), "00");
  novasMensagens();
  // Puts back the table dropped above, so that the following step meets a table that can be read
  // but has no rows, which is a different path from the failure.
  executar("create table CST_IPI (CODCSTIPI varchar(2) not null primary key, DESCRICAO varchar(100))");
  // An empty table: nothing is shown and the field is kept.
  executar("delete from CST_IPI");
  int mostrados = 0;
  TExecutorModal::setExecutor([&mostrados](QDialog*) {
    ++mostrados;
    return int(QDialog::Accepted);
  });
  teste::clica(e()->botao("btnInfoCstIpi"));
  processa();
  EXPECT_EQ(mostrados, 0);
  EXPECT_EQ(e()->edit("edtCstIpi")->text(), "00");
  EXPECT_EQ(novasMensagens(), QStringList());
}

// ------------------------------------------------------------------ fiscal classifications

const QStringList kClBotoes = {"BtInc",    "BtAlt",      "BtExc",     "BtCons",    "BtPesq", "BtLista",
                               "BtOk",     "BtCancelar", "BtAnterior", "BtProximo", "BtVoltar", "BtSair"};
// The code comes first so that mid(1) gives the other fields, which is the set open while
// including or altering: the code itself is closed there.
const QStringList kClCampos = {"CodClasFis", "CodNBM",        "AliqIPI",      "CodigoNCM",       "PisConf",
                               "CodDctfPis", "MostraDctfPis", "CodDctfCofins", "MostraDctfCofins"};

// Opens the fiscal classification window the way its user reaches it, from the materials register,
// and keeps hold of it so that it can be removed after the test.
class ClassificacaoDosMateriais : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    EmpresaAtual = QStringLiteral("01");
    UsuarioAtual = QStringLiteral("ADMIN");
    executar("DELETE FROM NCM");
    executar("INSERT INTO DCTF_PISCOFINS (CODRECEITA, PISCOFINS, DESCRICAO) VALUES ('8109', 'P', 'PIS FATURAMENTO')");
    executar("INSERT INTO DCTF_PISCOFINS (CODRECEITA, PISCOFINS, DESCRICAO) VALUES ('2172', 'C', 'COFINS FATURAMENTO')");
    // Two classifications are enough for the walk below: 0003 is the next code offered, and
    // Próximo has one record to go to from 0001.
    executar("INSERT INTO CLASFISC (CODCLASFIS, CODNBM, ALIQIPI, CODIGONCM, PISCONFRETIDO) "
             "VALUES ('0001', '1234', 5, '12345678', '1')");
    executar("INSERT INTO CLASFISC (CODCLASFIS, CODNBM, ALIQIPI, CODIGONCM, PISCONFRETIDO) "
             "VALUES ('0002', '4321', 0, '87654321', '0')");
  }
  void TearDown() override
  {
    // The window frees itself when closed, and the pointer is then null. Otherwise it is deleted
    // here, before the base takes down what was opened with it.
    if (classificacao) delete classificacao.data();
    TesteCadastro::TearDown();
  }
  // The materials register in Inclusão, and its "Inclui Classificação" button.
  TFCdClasFi* abrePelosMateriais()
  {
    abre<TMateriais>([] { return TMateriais::FJanela(); });
    processa();
    teste::clica(bt("BtInc"));
    processa();
    novasMensagens();
    // The tooltip is read only if the button was found, so a missing button shows up as a failed
    // comparison instead of a crash on that line.
    auto* botao = janela->findChild<QPushButton*>(QStringLiteral("BtIncClasFis"));
    EXPECT_EQ(botao ? botao->toolTip() : QString(), "Inclui Classificação");
    teste::clica(botao);
    processa();
    // The window opened by the click is fetched as the single instance of its type. It may be null
    // if nothing opened, and the caller has to check that before use.
    classificacao = FJanelaUnica<TFCdClasFi>();
    return classificacao.data();
  }
  // Keeps the order of the names given, so the expected lists must follow the order of kClBotoes
  // and kClCampos. A widget counts when visible and enabled, or merely visible with soVisiveis; a
  // hidden parent hides its children too.
  QStringList oferecidos(QWidget* j, const QStringList& nomes, bool soVisiveis) const
  {
    QStringList r;
    for (const QString& n : nomes) {
      QWidget* w = j->findChild<QWidget*>(n);
      if (w && w->isVisible() && (soVisiveis || w->isEnabled())) r << n;
    }
    return r;
  }
  QPointer<TFCdClasFi> classificacao;
};

TEST_F(ClassificacaoDosMateriais, EstadosPorModoENivel)
{
  TFCdClasFi* c = abrePelosMateriais();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->isVisible());
  EXPECT_EQ(c->windowTitle(), "Cadastro de Classificação Fiscal");
  QApplication::setActiveWindow(c);
  processa();
  // The focused widget is looked up when the step runs and not when the table is built, because
  // the focus moves from step to step.
  const auto emC = [this, c](int tecla, const QString& texto = {}) {
    return [this, c, tecla, texto] { teclaEm(QApplication::focusWidget() ? QApplication::focusWidget() : c, tecla, texto); };
  };
  const auto clica = [c](const char* nome) { return [c, nome] { teste::clica(c, QString::fromLatin1(nome)); }; };
  const QStringList ocioso3 = {"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtLista", "BtSair"};
  // step: the gesture | the buttons enabled (visible and enabled) | the fields enabled | the status | the grid shown
  const struct {
    const char* nome;
    std::function<void()> gesto;
    // The access level in force during the step. It is set before the gesture, and the window
    // shows it at its next change of mode.
    QString nivel;
    QStringList botoes;
    QStringList campos;
    const char* status;
    bool grade;
    const char* codigo;
  } passos[] = {
    {"aberta, nível 3", [] {}, "3", ocioso3, {}, "", false, ""},
    {"F2 inclui com o código previsto", emC(Qt::Key_F2), "3", {"BtOk", "BtCancelar", "BtSair"},
     kClCampos.mid(1), "Inclusão", false, "0003"},
    {"Cancelar volta ao ocioso", clica("BtCancelar"), "3", ocioso3, {}, "", false, ""},
    {"F3 pede o código a alterar", emC(Qt::Key_F3), "3", {"BtOk", "BtCancelar", "BtSair"}, {"CodClasFis"},
     "Alteração", false, ""},
    {"Cancelar da alteração", clica("BtCancelar"), "3", ocioso3, {}, "", false, ""},
    {"F4 pede o código a excluir", emC(Qt::Key_F4), "3", {"BtOk", "BtCancelar", "BtSair"}, {"CodClasFis"},
     "Exclusão", false, ""},
    {"Cancelar da exclusão", clica("BtCancelar"), "3", ocioso3, {}, "", false, ""},
    {"Consulta pede o código", clica("BtCons"), "3", {"BtOk", "BtCancelar", "BtSair"}, {"CodClasFis"}, "Consulta",
     false, ""},
    {"o código digitado com Enter mostra o registro",
     [this, c] {
       // A typed 1 finds 0001, so the step covers the padding of the code as well as the lookup by
       // Enter.
       QTest::keyClicks(c->findChild<QLineEdit*>("CodClasFis"), QStringLiteral("1"));
       teclaEm(c->findChild<QLineEdit*>("CodClasFis"), Qt::Key_Return, "\r");
     },
     "3", {"BtAlt", "BtExc", "BtCancelar", "BtAnterior", "BtProximo", "BtSair"}, {}, "Consulta", false, "0001"},
    {"Próximo vai ao seguinte", clica("BtProximo"), "3",
     {"BtAlt", "BtExc", "BtCancelar", "BtAnterior", "BtProximo", "BtSair"}, {}, "Consulta", false, "0002"},
    {"Alteração do registro consultado", clica("BtAlt"), "3", {"BtOk", "BtCancelar", "BtSair"}, kClCampos.mid(1),
     "Alteração", false, "0002"},
    {"Esc com um modo volta ao ocioso", emC(Qt::Key_Escape), "3", ocioso3, {}, "", false, ""},
    {"Pesquisa mostra só a grade e Voltar", clica("BtPesq"), "3", {"BtVoltar"}, {}, "Pesquisa", true, ""},
    {"Enter na grade consulta o registro", [this, c] { teclaEm(c->grade(), Qt::Key_Return, "\r"); }, "3",
     {"BtAlt", "BtExc", "BtCancelar", "BtAnterior", "BtProximo", "BtSair"}, {}, "Consulta", false, "0001"},
    {"Esc consultando volta ao ocioso", emC(Qt::Key_Escape), "3", ocioso3, {}, "", false, ""},
    {"nível 2 sem exclusão",
     [c] {
       // Entering and leaving the consultation makes the window work out its buttons again under
       // level 2. The level alone, changed while idle, would not be a gesture of the user.
       teste::clica(c, QStringLiteral("BtCons"));
       teste::clica(c, QStringLiteral("BtCancelar"));
     },
     "2", {"BtInc", "BtAlt", "BtCons", "BtPesq", "BtLista", "BtSair"},
     {}, "", false, ""},
    {"nível 2 consultando altera mas não exclui",
     [this, c] {
       teste::clica(c, QStringLiteral("BtCons"));
       QTest::keyClicks(c->findChild<QLineEdit*>("CodClasFis"), QStringLiteral("2"));
       teclaEm(c->findChild<QLineEdit*>("CodClasFis"), Qt::Key_Return, "\r");
     },
     "2", {"BtAlt", "BtCancelar", "BtAnterior", "BtProximo", "BtSair"}, {}, "Consulta", false, "0002"},
    {"nível 1 só consulta, pesquisa e lista", clica("BtCancelar"), "1", {"BtCons", "BtPesq", "BtLista", "BtSair"}, {},
     "", false, ""},
    {"nível 1 consultando não altera", [this, c] {
       teste::clica(c, QStringLiteral("BtCons"));
       QTest::keyClicks(c->findChild<QLineEdit*>("CodClasFis"), QStringLiteral("1"));
       teclaEm(c->findChild<QLineEdit*>("CodClasFis"), Qt::Key_Return, "\r");
     },
     "1", {"BtCancelar", "BtAnterior", "BtProximo", "BtSair"}, {}, "Consulta", false, "0001"},
  };
  // The steps are one continuous session, each starting in the state the previous one left. They
  // cannot be reordered or removed singly without revising the states that follow.
  for (const auto& p : passos) {
    nivel = p.nivel;
    p.gesto();
    processa();
    EXPECT_EQ(oferecidos(c, kClBotoes, false), p.botoes) << p.nome;
    EXPECT_EQ(oferecidos(c, kClCampos, false), p.campos) << p.nome;
    EXPECT_EQ(c->statusTexto(), QString::fromUtf8(p.status)) << p.nome;
    EXPECT_EQ(c->grade()->isVisible(), p.grade) << p.nome;
    EXPECT_EQ(c->findChild<QLineEdit*>("CodClasFis")->text(), QString::fromLatin1(p.codigo)) << p.nome;
    // The fields and buttons are hidden only while the grid is shown.
    EXPECT_EQ(oferecidos(c, {"CodNBM", "BtInc", "BtSair"}, true).isEmpty(), p.grade) << p.nome;
    EXPECT_EQ(novasMensagens(), QStringList()) << p.nome;
  }
  // Esc in the idle state closes the window, which frees itself.
  teste::clica(c, QStringLiteral("BtCancelar"));
  processa();
  // Esc cancels a mode when there is one and closes the window only when idle, so the idle state
  // is made certain before the key is pressed.
  ASSERT_EQ(c->Opcao(), "");
  teclaEm(QApplication::focusWidget() ? QApplication::focusWidget() : c, Qt::Key_Escape);
  processa();
  // A window that asks to be deleted later is destroyed by a deferred event, which ordinary event
  // processing may leave waiting. Sending those events explicitly makes the null pointer below a
  // reliable sign.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(classificacao.isNull());
}

}  // namespace
