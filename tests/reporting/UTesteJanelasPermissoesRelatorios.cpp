// Report rights windows driven offscreen, with the stored rows checked.
#include "UApoioRelatorios.h"
#include "UCliqueUsuario.h"
#include "UGestosUsuario.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UFuncoesGrade.h"
#include "core/controles/UGradeDados.h"
#include "core/controles/UServicosJanelas.h"
#include "reporting/reporttool/UFGRelExporta.h"
#include "reporting/reporttool/UFrmPermissoesRelatorios.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QWheelEvent>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Grants a few reports to three users and drives the rights windows over them, comparing what a
// window shows with what Grel_Query_Usuarios holds. ANA starts with 1 and 5, BIA with 7 and CAIO
// with none. marcados and ordem read the window's rows in memory, while linhas and banco read the
// table, so a mark not yet saved can be told from a stored right. The helpers act through clicks
// and keys, and message boxes are counted from an index taken before the action.
class JanelasPermissoesRelatorios : public TesteImpressao {
protected:
  void SetUp() override
  {
    TesteImpressao::SetUp();
    // Matching on Usuario updates a user who is already registered instead of adding a second row.
    for (const char* u : {"ANA", "BIA", "CAIO"})
      executar(QStringLiteral("update or insert into CadUsua (Usuario, Nome, Ativo) values ('%1', 'Nome %1', 'S') "
                              "matching (Usuario)").arg(QString::fromLatin1(u)));
    for (int c : {1, 5, 7}) executar(QStringLiteral("insert into GRel_Query (CodQuery, Descricao) values (%1, 'Q%1')").arg(c));
    // The group is listed in the same grid as the reports, which makes four rows: 1, 5, 7 and
    // 5000, in that order when the window opens.
    executar(QStringLiteral("insert into GRel_Agrup (CodAgrup, Descricao) values (5000, 'Grupo')"));
    executar(QStringLiteral("insert into Grel_Query_Usuarios values (1, 'ANA')"));
    executar(QStringLiteral("insert into Grel_Query_Usuarios values (5, 'ANA')"));
    executar(QStringLiteral("insert into Grel_Query_Usuarios values (7, 'BIA')"));
  }
  // The stored rights of one user, in numeric order of code: 5000 comes after 7, not after 5. A
  // user without rights gives an empty list.
  QStringList linhas(const QString& usuario)
  {
    QStringList r;
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("select CodQuery from Grel_Query_Usuarios where Usuario = :U order by CodQuery"));
    q.ParamByName(QStringLiteral("U")).setAsString(usuario);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) r << q.Fields(0).AsString();
    return r;
  }
  // The codes marked on screen, saved or not, in the current row order. After the grid is sorted
  // the same marks come out in another order.
  static QStringList marcados(TFrmRelacionaUsuarioRelatorios& j)
  {
    QStringList r;
    for (int l = 0; l < j.dados()->RecordCount(); ++l)
      if (j.dados()->valor(l, QStringLiteral("MARCADOR")).toString() == QLatin1String("S"))
        r << j.dados()->valor(l, QStringLiteral("CODQUERY")).toString();
    return r;
  }
  // The user picks the report's row and toggles its mark with the space bar.
  static void alterna(TFrmRelacionaUsuarioRelatorios& j, int linha)
  {
    // The row is a position on screen, not a code: in the opening order row 1 is report 5, but
    // after a sort it may be another.
    teste::clicaCelula(j.grdRelatorios, linha, 1);
    QTest::keyClick(j.grdRelatorios, Qt::Key_Space);
  }
  static QStringList ordem(TFrmRelacionaUsuarioRelatorios& j)
  {
    QStringList r;
    for (int l = 0; l < j.dados()->RecordCount(); ++l) r << j.dados()->valor(l, QStringLiteral("CODQUERY")).toString();
    return r;
  }
  static void ativa(QWidget& j)
  {
    j.show();
    j.activateWindow();
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
  }
  // Opens a separate connection to the same database with the same login, standing for another
  // workstation. The caller owns the returned object.
  TConexaoBanco* outraConexao(const QString& nome)
  {
    auto* c = new TConexaoBanco(TTipoConexao::DbExpress, nome);
    c->setCaminhoBanco(caminhoBanco());
    c->setUsuario(teste::usuarioBanco());
    c->setSenha(teste::senhaBanco());
    return c;
  }
  void TearDown() override
  {
    // The user function is set through a static call, so it is cleared here to keep ADMIN from
    // reaching the next test.
    TServicosJanelas::setUsuarioLogado({});
    TesteImpressao::TearDown();
  }
  // The new boxes since `desde`: their texts, a confirmation box marked "(C)".
  QString caixasDesde(int desde) const
  {
    QStringList r;
    for (int i = desde; i < int(mensagens->caixas().size()); ++i) {
      const auto& c = mensagens->caixas()[i];
      // Several boxes are joined with a bar, in order of appearance; no new box gives an empty
      // text.
      r << c.texto + (c.tipo == TTipoMensagem::Confirmacao ? QStringLiteral(" (C)") : QString());
    }
    return r.join(QLatin1Char('|'));
  }
  // Sums up the stored rights in one line, such as "ANA=1,5 BIA=7 CAIO=", so that a step can check
  // the three users at once. Rows with a blank user, which stand for everybody, do not appear in
  // it.
  QString banco()
  {
    QStringList r;
    for (const char* u : {"ANA", "BIA", "CAIO"})
      r << QString::fromLatin1(u) + QLatin1Char('=') + linhas(QString::fromLatin1(u)).join(QLatin1Char(','));
    return r.join(QLatin1Char(' '));
  }
};

// One letter a control: H shown and enabled, D disabled, O hidden.
QString estadoControles(std::initializer_list<const QWidget*> controles)
{
  QString r;
  // Visibility is tested first. A control inside a closed window is not visible, so after closing
  // it reads O even if it is still enabled.
  for (const QWidget* c : controles) r += !c->isVisible() ? u'O' : c->isEnabled() ? u'H' : u'D';
  return r;
}

// From "Configurar Acessos" of the export window (shown to ADMIN), the rights
// window and the copy window it opens, each driven by the user step by step:
// the controls offered, the user and marks shown, the boxes and the stored rows.
TEST_F(JanelasPermissoesRelatorios, PeloUsuarioDesdeAExportacao)
{
  executar(QStringLiteral("insert into Grel_Query_Usuarios values (5000, '')")); // every user may run it
  TServicosJanelas::setUsuarioLogado([] { return QStringLiteral("ADMIN"); });
  teste::TModaisRoteiro modais;
  auto exportacao = std::make_unique<TFGRelExporta>();
  exportacao->show();
  exportacao->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(exportacao.get()));

  // One user action and the state expected after it. tela is what the window shows and gravado
  // what the table holds; they differ while there are changes not yet saved.
  struct Passo {
    const char* acao;
    std::function<void(TFrmRelacionaUsuarioRelatorios&)> faz;
    const char* controles; // edtUsuario cmbUsuarios grdRelatorios chkTodosRelatorios btnOk btnCancelar btnSair btnClonarPermissoes
    const char* tela;      // the user in the edit, the marked reports, "todos" when "Marca todos" is checked
    QString caixas;
    const char* gravado;
  };
  // Builds an action that replaces the user by keys and does not press Enter; typing alone is
  // enough to load the marks. The pointer is captured as it is, so texto must outlive the action,
  // as string literals do.
  const auto digita = [](const char* texto) {
    return [texto](TFrmRelacionaUsuarioRelatorios& j) {
      j.edtUsuario->setFocus();
      QTest::keyClick(j.edtUsuario, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(j.edtUsuario, Qt::Key_Delete);
      QTest::keyClicks(j.edtUsuario, QString::fromLatin1(texto));
    };
  };
  const char* const inicial = "ANA=1,5 BIA=7 CAIO=";
  const char* const gravado = "ANA=1,7 BIA=7 CAIO=";
  const char* const todos = "ANA=1,5,7,5000 BIA=7 CAIO=";
  const char* const clonado = "ANA=1,5,7,5000 BIA=1,5,7,5000 CAIO=1,5,7,5000";

  // The copy window, opened by "Clonar permissões".
  struct PassoCopia {
    const char* acao;
    std::function<void(TFrmClonarPermissoes&)> faz;
    const char* controles; // cmbUsuarios chkListUsuarios btnOk btnCancelar
    // An empty name or a null pointer skips the focus check; otherwise it is the object name of
    // the control that must hold the focus.
    const char* foco;
    QString caixas;
  };
  const auto marcaDestino = [](const char* usuario) {
    return [usuario](TFrmClonarPermissoes& c) {
      const auto itens = c.chkListUsuarios->findItems(QString::fromLatin1(usuario), Qt::MatchExactly);
      // Exactly one match is required, because the next line takes the first item without looking.
      ASSERT_EQ(itens.size(), 1) << usuario;
      teste::clicaCelula(c.chkListUsuarios, c.chkListUsuarios->row(itens.first()));
      QTest::keyClick(c.chkListUsuarios, Qt::Key_Space);
    };
  };
  // Each refused Ok keeps the window open and puts the focus on the control still to be filled in.
  // The last Ok copies and closes the window, so its four controls read O.
  const PassoCopia passosCopia[] = {
    {"aberta", [](TFrmClonarPermissoes&) {}, "HHHH", "", ""},
    {"Ok sem usuário de origem", [](TFrmClonarPermissoes& c) { teste::clica(c.btnOk); }, "HHHH", "cmbUsuarios",
     QStringLiteral("Informe um usuário para clonar suas permissões.")},
    {"escolhe ANA e Ok sem destino",
     [](TFrmClonarPermissoes& c) {
       teste::escolheNaLista(c.cmbUsuarios, QStringLiteral("ANA"));
       teste::clica(c.btnOk);
     },
     "HHHH", "chkListUsuarios", QStringLiteral("Informe um usuário para aplicar as permissões de relatórios.")},
    {"marca BIA e CAIO e Ok",
     [&](TFrmClonarPermissoes& c) {
       marcaDestino("BIA")(c);
       marcaDestino("CAIO")(c);
       teste::clica(c.btnOk);
     },
     "OOOO", nullptr, QStringLiteral("Permissões clonadas com sucesso. (C)")},
  };
  // Set once the copy window has really been driven. If it never opened, the checks inside the
  // handler would be skipped without a failure.
  bool copiaAberta = false;
  const auto copia = [&](QDialog* d) {
    auto* c = qobject_cast<TFrmClonarPermissoes*>(d);
    EXPECT_NE(c, nullptr);
    // The handler returns a value, and the fatal ASSERT macros work only in void functions, hence
    // the plain check and early return.
    if (!c) return int(QDialog::Rejected);
    copiaAberta = true;
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Clonar permissões"));
    EXPECT_TRUE(c->chkListUsuarios->findItems(QStringLiteral("ADMIN"), Qt::MatchExactly).isEmpty());
    c->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(c));
    for (const PassoCopia& p : passosCopia) {
      SCOPED_TRACE(p.acao);
      const int antes = int(mensagens->caixas().size());
      p.faz(*c);
      EXPECT_EQ(estadoControles({c->cmbUsuarios, c->chkListUsuarios, c->btnOk, c->btnCancelar}), QString::fromLatin1(p.controles));
      // The window must be active for this to hold, since focusWidget() is null when no window of
      // the application has the focus.
      if (p.foco && *p.foco) EXPECT_EQ(QApplication::focusWidget(), c->findChild<QWidget*>(QString::fromLatin1(p.foco)));
      EXPECT_EQ(caixasDesde(antes), p.caixas);
    }
    return c->result();
  };

  // The steps share one window and one table, so their order matters. Rows 0 to 3 are 1, 5, 7 and
  // 5000. Ok, Cancelar and the copy leave the window blank, which is why the steps after them type
  // the user again.
  const Passo passos[] = {
    {"aberta", [](TFrmRelacionaUsuarioRelatorios&) {}, "HHHHHHHH", " []", "", inicial},
    {"Enter com o usuário em branco mostra os liberados a todos",
     [](TFrmRelacionaUsuarioRelatorios& j) {
       j.edtUsuario->setFocus();
       QTest::keyClick(j.edtUsuario, Qt::Key_Return);
     },
     "HHHHHHHH", " [5000]", "", inicial},
    {"digita ana", digita("ana"), "HHHHHHHH", "ANA [1,5]", "", inicial},
    {"escolhe BIA na lista",
     [](TFrmRelacionaUsuarioRelatorios& j) { teste::escolheNaLista(j.cmbUsuarios, QStringLiteral("BIA - Nome BIA")); },
     "HHHHHHHH", "BIA [7]", "", inicial},
    {"usuário desconhecido confirmado com Enter",
     [&](TFrmRelacionaUsuarioRelatorios& j) {
       digita("ZE")(j);
       QTest::keyClick(j.edtUsuario, Qt::Key_Return);
     },
     "HHHHHHHH", " []", QStringLiteral("Usuário não localizado."), inicial},
    {"sem usuário a marca não muda e Ok não grava nada",
     [&](TFrmRelacionaUsuarioRelatorios& j) {
       // With no user chosen the space bar must leave the mark alone, and Ok must neither write
       // nor show a box.
       alterna(j, 0);
       teste::clica(j.btnOk);
     },
     "HHHHHHHH", " []", "", inicial},
    {"ANA: desmarca o 5 com espaço e marca o 7 com duplo clique",
     [&](TFrmRelacionaUsuarioRelatorios& j) {
       // From 1 and 5, row 1 loses report 5 and the double click on row 2 adds 7. The screen shows
       // 1,7 while the table still holds 1,5 until the next step.
       digita("ANA")(j);
       alterna(j, 1);
       teste::duploClique(j.grdRelatorios, 2, 1);
     },
     "HHHHHHHH", "ANA [1,7]", "", inicial},
    {"Ok grava e limpa a janela", [](TFrmRelacionaUsuarioRelatorios& j) { teste::clica(j.btnOk); }, "HHHHHHHH", " []",
     QStringLiteral("Permissões gravadas"), gravado},
    {"ANA: desmarca o 1 e depois Marca todos",
     [&](TFrmRelacionaUsuarioRelatorios& j) {
       digita("ANA")(j);
       alterna(j, 0);
       teste::clica(j.chkTodosRelatorios);
     },
     "HHHHHHHH", "ANA [1,5,7,5000] todos", "", gravado},
    {"Ok grava todos, nenhum apagado", [](TFrmRelacionaUsuarioRelatorios& j) { teste::clica(j.btnOk); }, "HHHHHHHH",
     " []", QStringLiteral("Permissões gravadas"), todos},
    {"BIA: marca o 1 e Cancelar descarta",
     [&](TFrmRelacionaUsuarioRelatorios& j) {
       digita("BIA")(j);
       alterna(j, 0);
       teste::clica(j.btnCancelar);
     },
     "HHHHHHHH", " []", "", todos},
    {"Clonar permissões abre a cópia e reinicia a janela",
     [&](TFrmRelacionaUsuarioRelatorios& j) {
       digita("CAIO")(j);
       alterna(j, 3);
       // The copy window opens inside this click and runs all its steps there, so its three boxes
       // are counted in this step.
       teste::clica(j.btnClonarPermissoes);
     },
     "HHHHHHHH", " []", QStringLiteral("Informe um usuário para clonar suas permissões.|"
                                       "Informe um usuário para aplicar as permissões de relatórios.|"
                                       "Permissões clonadas com sucesso. (C)"),
     clonado},
    {"CAIO: desmarca o 1 e Esc fecha sem gravar",
     [&](TFrmRelacionaUsuarioRelatorios& j) {
       // The unmarked report is still on screen when Esc closes the window, and the table must not
       // have changed.
       digita("CAIO")(j);
       alterna(j, 0);
       QTest::keyClick(j.grdRelatorios, Qt::Key_Escape);
     },
     "OOOOOOOO", " []", "", clonado},
  };
  const auto tela = [&](TFrmRelacionaUsuarioRelatorios& j) {
    return j.edtUsuario->text() + QStringLiteral(" [") + marcados(j).join(QLatin1Char(',')) + QLatin1Char(']') +
           (j.chkTodosRelatorios->isChecked() ? QStringLiteral(" todos") : QString());
  };
  const auto controles = [](TFrmRelacionaUsuarioRelatorios& j) {
    return estadoControles({j.edtUsuario, j.cmbUsuarios, j.grdRelatorios, j.chkTodosRelatorios, j.btnOk, j.btnCancelar,
                            j.btnSair, j.btnClonarPermissoes});
  };
  // Only compared with null at the end, never dereferenced there, since the window may no longer
  // exist by then.
  TFrmRelacionaUsuarioRelatorios* primeira = nullptr;
  // Three handlers are queued for three dialogs: the rights window, the copy window opened from
  // inside it, and the rights window once more. The second one runs while the first is still
  // active.
  modais.depois([&](QDialog* d) {
    auto* j = qobject_cast<TFrmRelacionaUsuarioRelatorios*>(d);
    EXPECT_NE(j, nullptr);
    if (!j) return int(QDialog::Rejected);
    primeira = j;
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Relaciona Usuário x Relatórios"));
    EXPECT_EQ(j->chkTodosRelatorios->text(), QStringLiteral("Marca todos"));
    EXPECT_EQ(j->grdRelatorios->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Código"));
    EXPECT_EQ(j->grdRelatorios->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
    // Only the code's title is centred.
    const auto alinhamento = [j](int c) {
      // The role also carries vertical flags; the mask leaves the horizontal part to compare.
      return Qt::Alignment(j->grdRelatorios->model()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt()) &
             Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(alinhamento(1), Qt::AlignHCenter);
    EXPECT_EQ(alinhamento(2), Qt::AlignLeft);
    j->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(j));
    for (const Passo& p : passos) {
      SCOPED_TRACE(p.acao);
      // Counted before the action, so the step answers only for the boxes it raises.
      const int antes = int(mensagens->caixas().size());
      p.faz(*j);
      EXPECT_EQ(controles(*j), QString::fromLatin1(p.controles));
      EXPECT_EQ(tela(*j), QString::fromUtf8(p.tela));
      EXPECT_EQ(caixasDesde(antes), p.caixas);
      EXPECT_EQ(banco(), QString::fromLatin1(p.gravado));
    }
    return j->result();
  });
  modais.depois(copia);
  // Opened again after Esc: as new, nothing of the unsaved mark left.
  modais.depois([&](QDialog* d) {
    auto* j = qobject_cast<TFrmRelacionaUsuarioRelatorios*>(d);
    EXPECT_NE(j, nullptr);
    if (!j) return int(QDialog::Rejected);
    EXPECT_EQ(controles(*j), QStringLiteral("HHHHHHHH"));
    EXPECT_EQ(tela(*j), QStringLiteral(" []"));
    teste::clica(j->btnSair);
    EXPECT_FALSE(j->isVisible());
    return j->result();
  });
  // Returns after the first rights window is closed by Esc, with the copy window opened and closed
  // in between.
  ASSERT_TRUE(teste::clica(exportacao->btnConfigurar));
  EXPECT_TRUE(copiaAberta);
  ASSERT_TRUE(teste::clica(exportacao->btnConfigurar));
  // Titles are recorded in order of opening, which confirms the nesting: the copy comes between
  // the two rights windows.
  EXPECT_EQ(modais.titulos(), (QStringList{"Relaciona Usuário x Relatórios", "Clonar permissões", "Relaciona Usuário x Relatórios"}));
  EXPECT_NE(primeira, nullptr);
  EXPECT_EQ(banco(), QString::fromLatin1(clonado));
  exportacao.reset();
}

// Checks how the keys and the wheel move through the four rows, starting from the mark column of
// the first one.
TEST_F(JanelasPermissoesRelatorios, TeclasDaGrade)
{
  TFrmRelacionaUsuarioRelatorios j(conexao());
  ativa(j);
  j.grdRelatorios->setFocus();
  j.grdRelatorios->setCurrentIndex(j.grdRelatorios->model()->index(0, 0));
  // The point holds the row as x and the column as y.
  const auto posicao = [&j] {
    return QPoint(j.grdRelatorios->currentIndex().row(), j.grdRelatorios->currentIndex().column());
  };
  // Enter: mark column -> next column -> the next report's mark column.
  QTest::keyClick(j.grdRelatorios, Qt::Key_Return);
  EXPECT_EQ(posicao(), QPoint(0, 1));
  QTest::keyClick(j.grdRelatorios, Qt::Key_Return);
  EXPECT_EQ(posicao(), QPoint(1, 0));
  // On the last report: Down and Tab stay, Enter off the mark column leaves the grid.
  j.grdRelatorios->setCurrentIndex(j.grdRelatorios->model()->index(3, 0));
  QTest::keyClick(j.grdRelatorios, Qt::Key_Down);
  // On the last row Tab stays in the mark column, whereas from the first row, further down, it
  // leaves the grid.
  QTest::keyClick(j.grdRelatorios, Qt::Key_Tab);
  EXPECT_EQ(posicao(), QPoint(3, 0));
  EXPECT_TRUE(j.grdRelatorios->hasFocus());
  QTest::keyClick(j.grdRelatorios, Qt::Key_Return);
  EXPECT_EQ(posicao(), QPoint(3, 1));
  QTest::keyClick(j.grdRelatorios, Qt::Key_Return);
  EXPECT_FALSE(j.grdRelatorios->hasFocus());
  // Ctrl+Delete removes nothing; Tab elsewhere moves on.
  j.grdRelatorios->setFocus();
  j.grdRelatorios->setCurrentIndex(j.grdRelatorios->model()->index(0, 0));
  QTest::keyClick(j.grdRelatorios, Qt::Key_Delete, Qt::ControlModifier);
  // The four reports are still listed after the attempt to delete.
  EXPECT_EQ(j.dados()->RecordCount(), 4);
  QTest::keyClick(j.grdRelatorios, Qt::Key_Tab);
  EXPECT_FALSE(j.grdRelatorios->hasFocus());

  // The wheel over the focused grid moves one report, towards the user down.
  j.grdRelatorios->setFocus();
  // Qt counts 120 for one notch of the wheel, negative when turned towards the user. The event
  // goes to the viewport, where a scroll area receives its wheel events.
  const auto roda = [&j](int giro) {
    QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, giro), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(j.grdRelatorios->viewport(), &e);
  };
  roda(-120);
  roda(-120);
  // Two notches down from row 0, set before the Tab check.
  EXPECT_EQ(j.grdRelatorios->registroAtual(), 2);
  roda(120);
  EXPECT_EQ(j.grdRelatorios->registroAtual(), 1);
  roda(-120);
  roda(-120);
  roda(-120);
  // Three notches from row 1 would reach row 4; the movement stops at row 3, the last.
  EXPECT_EQ(j.grdRelatorios->registroAtual(), 3);
}

TEST_F(JanelasPermissoesRelatorios, OrdenaPeloTituloEMarcaAImagem)
{
  TFrmRelacionaUsuarioRelatorios j(conexao());
  ativa(j);
  EXPECT_EQ(j.grdRelatorios->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral(" "));
  QTest::keyClicks(j.edtUsuario, QStringLiteral("ANA"));
  QHeaderView* titulos = j.grdRelatorios->horizontalHeader();
  // Clicks 5 pixels inside the left edge of the title and halfway down it, on the header's
  // viewport, which is the widget that receives the mouse.
  const auto clicaTitulo = [&](int coluna) {
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                      QPoint(titulos->sectionViewportPosition(coluna) + 5, titulos->height() / 2));
  };
  clicaTitulo(2);
  // The first click sorts by description upwards, and "Grupo" comes before "Q1", so 5000 leads.
  // The second click reverses the order.
  EXPECT_EQ(ordem(j), (QStringList{"5000", "1", "5", "7"}));
  clicaTitulo(2);
  EXPECT_EQ(ordem(j), (QStringList{"7", "5", "1", "5000"}));
  // The marks go with their reports: toggling the first row now touches report 7.
  EXPECT_EQ(marcados(j), (QStringList{"5", "1"}));
  // In the reversed order rows 0 and 1 are reports 7 and 5. Marking the first and unmarking the
  // second turns 1,5 into 1,7; marks tied to the old positions would save something else.
  alterna(j, 0);
  alterna(j, 1);
  QTest::mouseClick(j.btnOk, Qt::LeftButton);
  EXPECT_EQ(linhas(QStringLiteral("ANA")), (QStringList{"1", "7"}));

  // The mark column shows the check box pictures.
  QTest::keyClicks(j.edtUsuario, QStringLiteral("ANA"));
  // Index 0 is the picture without the mark and index 1 the one with it.
  const QList<QPixmap> imagens = FImagensMarcador();
  ASSERT_EQ(imagens.size(), 2);
  const QImage grade = j.grdRelatorios->viewport()->grab().toImage();
  // The grab is in physical pixels while cell positions are logical, so both the corner and the
  // size are multiplied by this ratio.
  const qreal escala = j.grdRelatorios->viewport()->devicePixelRatioF();
  for (int l = 0; l < j.dados()->RecordCount(); ++l) {
    const bool marcado = j.dados()->valor(l, QStringLiteral("MARCADOR")).toString() == QLatin1String("S");
    // The picture is looked for one pixel inside the cell, 13 by 13. Both images are converted to
    // the same format, so that the comparison is about colours alone.
    const QRect celula = j.grdRelatorios->visualRect(j.grdRelatorios->model()->index(l, 0));
    const QImage caixa =
      grade.copy(QRect((celula.topLeft() + QPoint(1, 1)) * escala, QSize(13, 13) * escala)).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(caixa, imagens[marcado ? 1 : 0].toImage().convertToFormat(QImage::Format_RGB32)) << l;
    // Also compared with the opposite picture: two equal pictures would otherwise satisfy the
    // check above.
    EXPECT_NE(caixa, imagens[marcado ? 0 : 1].toImage().convertToFormat(QImage::Format_RGB32)) << l;
  }
}

TEST_F(JanelasPermissoesRelatorios, ListaAbreAoEntrarComUsuarioEmBrancoERegistraUso)
{
  QStringList avisos;
  // The function keeps a reference to avisos, so it has to be removed before that list goes out of
  // scope.
  TServicosJanelas::setAvisoExibicao([&](const QString& legenda) { avisos << legenda; });
  {
    TFrmRelacionaUsuarioRelatorios j(conexao());
    ativa(j);
    // Entering the list by Tab with a blank user drops it open; with ANA typed, the second entry
    // below must leave it closed.
    j.cmbUsuarios->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(j.cmbUsuarios->view()->isVisible());
    j.cmbUsuarios->hidePopup();
    QTest::keyClicks(j.edtUsuario, QStringLiteral("ANA"));
    // Moves the focus away first, so that the next line is a real entry into the list.
    j.edtUsuario->setFocus(Qt::TabFocusReason);
    j.cmbUsuarios->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(j.cmbUsuarios->view()->isVisible());
    TFrmClonarPermissoes c(conexao());
    c.show();
  }
  TServicosJanelas::setAvisoExibicao({});
  // One notice for each window shown, carrying its title.
  EXPECT_EQ(avisos, (QStringList{QStringLiteral("Relaciona Usuário x Relatórios"), QStringLiteral("Clonar permissões")}));
}

// Two workstations grant the same report to one user at once: the second
// save waits for the first, then fails whole (its deletion undone too) and
// keeps its marks, so that saving again succeeds.
TEST_F(JanelasPermissoesRelatorios, GravacoesSimultaneas)
{
  // This connection plays the other workstation. Its insert stays uncommitted, so it holds the
  // right (7, ANA) against the save made by the window.
  std::unique_ptr<TConexaoBanco> outra(outraConexao(QStringLiteral("CnOutra")));
  outra->iniciarTransacao();
  {
    TConsulta q(outra.get());
    q.setSQL(QStringLiteral("insert into Grel_Query_Usuarios (CodQuery, Usuario) values (7, 'ANA')"));
    q.ExecSQL();
  }

  TFrmRelacionaUsuarioRelatorios j(conexao());
  j.show();
  QTest::keyClicks(j.edtUsuario, QStringLiteral("ANA"));
  alterna(j, 0); // report 1 off
  alterna(j, 2); // report 7 on
  std::atomic<bool> viuEspera{false};
  // The release needs its own thread: the click on Ok blocks the main one until the other
  // transaction ends.
  std::thread libera([&] {
    // The watcher uses a connection of its own, as one of the other two holds the open transaction
    // and the other is busy waiting.
    std::unique_ptr<TConexaoBanco> monitor(outraConexao(QStringLiteral("CnMonitor")));
    // Looks up to 400 times, 25 ms apart, so it gives up after about ten seconds.
    for (int i = 0; i < 400 && !viuEspera; ++i) {
      TConsulta q(monitor.get());
      // State 1 is a statement being executed. The monitor leaves out its own connection because
      // the text of this very query contains the words it searches for.
      q.setSQL(QStringLiteral("select count(*) from MON$STATEMENTS where MON$STATE = 1 "
                              "and MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                              "and MON$SQL_TEXT containing 'Update or Insert Into Grel_Query_Usuarios'"));
      q.Open();
      viuEspera = q.Fields(0).AsInteger() > 0;
      if (!viuEspera) QThread::msleep(25);
    }
    // Committed even if the wait was never seen, so that the main thread is not left blocked; the
    // check on viuEspera then reports the problem.
    outra->confirmar();
    monitor->desconectar();
  });
  QTest::mouseClick(j.btnOk, Qt::LeftButton);
  // Joined before the checks, so that the thread no longer touches outra or viuEspera.
  libera.join();
  EXPECT_TRUE(viuEspera);
  ASSERT_FALSE(mensagens->caixas().isEmpty());
  EXPECT_NE(mensagens->ultimoTexto(), QStringLiteral("Permissões gravadas"));
  EXPECT_FALSE(conexao()->emTransacao());
  // Report 1 is back because its deletion was undone, and 7 is there through the other
  // workstation's commit.
  EXPECT_EQ(linhas(QStringLiteral("ANA")), (QStringList{"1", "5", "7"}));
  EXPECT_EQ(j.edtUsuario->text(), QStringLiteral("ANA"));
  EXPECT_EQ(marcados(j), (QStringList{"5", "7"}));

  QTest::mouseClick(j.btnOk, Qt::LeftButton);
  EXPECT_EQ(mensagens->ultimoTexto(), QStringLiteral("Permissões gravadas"));
  // The second save goes through although 7 is already stored, and this time the deletion of 1
  // stays.
  EXPECT_EQ(linhas(QStringLiteral("ANA")), (QStringList{"5", "7"}));
}

} // namespace
