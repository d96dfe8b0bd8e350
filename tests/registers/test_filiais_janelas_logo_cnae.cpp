// The branch's logo and CNAE windows driven offscreen: the logo holder after
// loading, removing and closing, the modes that only show; the CNAE list of
// the branch on screen with the principal code coming back to the register.
#include "UApoioCadastrosSimples.h"
#include "URoteiroMensagens.h"
#include "UApoioFilialNaTela.h"
#include "UEstadosJanelaCadastro.h"
#include "UCliqueUsuario.h"
#include "registers/company/UCadFili.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UServicosJanelas.h"
#include "registers/company/UFrmCNAEFilial.h"
#include "registers/company/UFrmCadLogoFilial.h"
#include <QBuffer>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

using logofilial::TLogoFilial;

// Opens the logo and CNAE dialogs with no user present. An executor installed in TExecutorModal
// receives the QDialog, shows it, clicks and types, checks what it sees and returns the result,
// after which the call that opened the dialog goes on. Two fixtures call the dialogs' static
// entries, and the third reaches them through the buttons of the branch register. Messages gather
// in mensagens, where the answer to a question has to be set before the question appears. The
// pictures come from jlg_Png, which writes a plain red PNG of the size asked and returns its path.
QString jlg_Png(const QTemporaryDir& pasta, const QString& nome, int largura, int altura)
{
  QImage img(largura, altura, QImage::Format_RGB32);
  img.fill(Qt::red);
  const QString caminho = pasta.filePath(nome);
  img.save(caminho, "PNG");
  return caminho;
}

// The tests own the TLogoFilial holder and pass it by reference through several openings, so what
// one opening leaves in it is the starting point of the next.
class JlLogoFilial : public TesteJanelaCadastro {
protected:
  void TearDown() override
  {
    TExecutorModal::PRestaura();
    TesteJanelaCadastro::TearDown();
  }
  // Opens the window in a mode and presses the named buttons in turn.
  void abre(TLogoFilial& logo, const QString& modo, const QStringList& botoes, bool* carregarHabilitado = nullptr)
  {
    TExecutorModal::setExecutor([&](QDialog* d) {
      d->show();
      processa();
      // Read before the first click, so it tells the state the mode itself gave the button.
      if (carregarHabilitado)
        *carregarHabilitado = d->findChild<QPushButton*>(QStringLiteral("btnSelecImg"))->isEnabled();
      for (const QString& b : botoes) {
        auto* botao = d->findChild<QPushButton*>(b);
        EXPECT_NE(botao, nullptr) << b.toStdString();
        if (botao && botao->isEnabled()) QTest::mouseClick(botao, Qt::LeftButton);
        processa();
      }
      // Closes the window when none of the listed buttons did; with an empty list this is the sole
      // action.
      if (d->isVisible()) QTest::keyClick(d, Qt::Key_Escape);
      return d->result();
    });
    // The executor above runs inside this call, which is why it may capture the parameters by
    // reference.
    TfrmCadLogoFilial::PCadastraLogo(nullptr, logo, modo);
  }
  // A member, so the pictures stay on disk through all the openings of a test and go away with the
  // fixture.
  QTemporaryDir pasta;
};

TEST_F(JlLogoFilial, CarregarRemoverEFecharComOHolder)
{
  const QString pequena = jlg_Png(pasta, "logo.png", 40, 50);
  // One pixel over the 400 allowed in width, with a height well inside 500, so the width alone
  // causes the refusal.
  const QString larga = jlg_Png(pasta, "larga.png", 401, 50);
  QString escolhido;
  // Captures the variable, not its value: assigning escolhido before an opening decides which file
  // the picker returns.
  TExecutorModal::setArquivoAbrir([&](const QString&) { return escolhido; });

  // A new branch closed without any action keeps the holder.
  TLogoFilial logo;
  // A marker text: any write to the holder on a plain close would replace it.
  logo.texto = "nada";
  abre(logo, "I", {});
  EXPECT_FALSE(logo.temImagem);
  EXPECT_EQ(logo.texto, "nada");

  // Loading: the bytes and the path reach the holder.
  escolhido = pequena;
  abre(logo, "I", {"btnSelecImg"});
  ASSERT_TRUE(logo.temImagem);
  EXPECT_EQ(logofilial::FFormato(logo.bytes), "PNG");
  EXPECT_EQ(logo.texto, pequena);

  // A refused file changes nothing and says why.
  const QByteArray antes = logo.bytes;
  escolhido = larga;
  abre(logo, "A", {"btnSelecImg"});
  EXPECT_EQ(mensagens->ultimoTexto(), "A imagem selecionada excede as dimensões máximas de 400x500px.");
  EXPECT_EQ(logo.bytes, antes);
  EXPECT_EQ(logo.texto, pequena);

  // Consultation and search only show.
  for (const char* modo : {"C", "P", " C "}) {
    // Starts as true so that the check fails if the button's state is not read. The mode " C "
    // shows that blanks around the letter make no difference.
    bool habilitado = true;
    abre(logo, modo, {"btnRemover"}, &habilitado);
    EXPECT_FALSE(habilitado) << modo;
    EXPECT_TRUE(logo.temImagem) << modo;
  }

  // Removing, answered Yes.
  mensagens->responder(true);
  abre(logo, "A", {"btnRemover"});
  EXPECT_FALSE(logo.temImagem);
  EXPECT_EQ(logo.texto, "Imagem Removida");
  // After a removal the empty holder asks for the stored logo to be cleared, unlike the untouched
  // empty holder at the end of this test, which yields Manter.
  EXPECT_EQ(logofilial::FGravacaoLogo(logo, false), logofilial::TGravacaoLogo::Limpar);

  // Removing and loading again: the new bytes and path.
  mensagens->responder(true);
  escolhido = pequena;
  // Both clicks happen in one opening: the removal uses up the Yes, then the load fills the holder
  // again and the pending action turns from Limpar to Gravar.
  abre(logo, "A", {"btnRemover", "btnSelecImg"});
  EXPECT_TRUE(logo.temImagem);
  EXPECT_EQ(logo.texto, pequena);
  EXPECT_EQ(logofilial::FGravacaoLogo(logo, false), logofilial::TGravacaoLogo::Gravar);

  // A stored logo of too few bytes is not shown and stays.
  TLogoFilial curta;
  // The holder is filled by hand, as if the four bytes had come from the database. No button is
  // pressed, so opening and closing must give back the same bytes and text.
  curta.temImagem = true;
  curta.bytes = "BM12";
  curta.texto = "banco";
  abre(curta, "A", {});
  EXPECT_EQ(curta.bytes, QByteArray("BM12"));
  EXPECT_EQ(curta.texto, "banco");
  TLogoFilial vazia;
  EXPECT_EQ(logofilial::FGravacaoLogo(vazia, false), logofilial::TGravacaoLogo::Manter);
  // With the second argument true, the same untouched holder gives Limpar instead of Manter, so
  // the result depends on the flag as well as on the holder.
  EXPECT_EQ(logofilial::FGravacaoLogo(vazia, true), logofilial::TGravacaoLogo::Limpar);
  EXPECT_TRUE(TfrmCadLogoFilial::FTextoInformacao().contains("\rAltura:  500px\r\r"));
}

// Works on branch 05 by calling FExecuta directly with the connection, the branch, the user level
// and the register's current code. The result is the principal code the register should show
// afterwards.
class JlCnaeFilial : public TesteJanelaCadastro {
protected:
  void SetUp() override
  {
    TesteJanelaCadastro::SetUp();
    // The leading zero matters: the tests type or pass 620150 and expect it to be completed to the
    // seven digits stored here.
    executar("INSERT INTO CNAE (CODIGOCNAE, DESCRICAO) VALUES ('0620150', 'SEIS DIGITOS')");
    executar("INSERT INTO CNAE (CODIGOCNAE, DESCRICAO) VALUES ('6201501', 'SOFTWARE')");
    executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, FILIALATIVA) VALUES ('05', 'CINCO', 'S')");
  }
  void TearDown() override
  {
    TExecutorModal::PRestaura();
    TesteJanelaCadastro::TearDown();
  }
  TConexaoBanco* db() { return TConexoesPrograma::get()->DbOrvalis(); }
};

TEST_F(JlCnaeFilial, AberturaIncluiOCodigoDaFilialEAsAcoesPelaJanela)
{
  QStringList habilitados;
  TExecutorModal::setExecutor([&](QDialog* d) {
    d->show();
    processa();
    // Collected here and compared after the dialog has closed. With level 2 the list must come out
    // as BtInc and BtAlt, without BtExc.
    for (const char* b : {"BtInc", "BtAlt", "BtExc"})
      if (d->findChild<QPushButton*>(b)->isEnabled()) habilitados << b;
    auto* grade = d->findChild<QTableWidget*>("GridCNAEs");
    // The branch had no CNAE rows, so this one was added by the opening itself from the code
    // passed in, and as principal ("S" in column 2).
    EXPECT_EQ(grade->rowCount(), 1);
    EXPECT_EQ(grade->item(0, 1)->text(), "SEIS DIGITOS");
    EXPECT_EQ(grade->item(0, 2)->text(), "S");
    // Inclusion of a second code asked as principal: added as not principal.
    QTest::keyClick(d, Qt::Key_F2);
    auto* codigo = d->findChild<QLineEdit*>("edtCodigoCNAE");
    QTest::keyClicks(codigo, "6201501");
    // 0620150 already holds the principal mark, so this request must end in a warning and a row
    // saved with 0.
    d->findChild<QCheckBox*>("chkCNAEPrincipal")->setChecked(true);
    QTest::mouseClick(d->findChild<QPushButton*>("BtOk"), Qt::LeftButton);
    processa();
    EXPECT_EQ(grade->rowCount(), 2);
    // A level-2 user never gets deletion, also after an action.
    EXPECT_FALSE(d->findChild<QPushButton*>("BtExc")->isEnabled());
    QTest::mouseClick(d->findChild<QPushButton*>("BtSair"), Qt::LeftButton);
    return d->result();
  });
  QStringList exibidas;
  TServicosJanelas::setAvisoExibicao([&](const QString& l) { exibidas << l; });
  const QString principal = TfrmCNAEFilial::FExecuta(db(), "05", "2", "620150");
  // Removes the callback before exibidas, which it captures by reference, goes out of scope.
  TServicosJanelas::setAvisoExibicao({});
  EXPECT_EQ(exibidas, QStringList{"CNAEs da Filial"});
  EXPECT_EQ(habilitados, QStringList({"BtInc", "BtAlt"}));
  // Passed in as 620150 and returned with its leading zero.
  EXPECT_EQ(principal, "0620150");
  QStringList textos;
  for (const auto& c : mensagens->caixas()) textos << c.texto;
  // The order tells the story: the save made by the opening, the refusal of a second principal,
  // then the save of 6201501 as an ordinary code.
  EXPECT_EQ(textos, QStringList({"Registro gravado com sucesso!", "CNAE principal já definido para esta filial!",
                                 "Registro gravado com sucesso!"}));
  EXPECT_EQ(lista("SELECT CODIGOCNAE || ':' || CNAEPRINCIPAL AS C FROM CNAEPORFILIAL WHERE CODEMPRESA = '05' ORDER BY 1"),
            "0620150:1,6201501:0");
  // The branch on screen's row got the principal code; the logged branch's list is untouched.
  EXPECT_EQ(lista("SELECT CODCNAE AS C FROM FILIAIS WHERE CODEMPRESA = '05'"), "0620150");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CNAEPORFILIAL WHERE CODEMPRESA <> '05'"), 0);
}

TEST_F(JlCnaeFilial, ExclusaoDoPrincipalEsvaziaOCodigoDaFilial)
{
  executar("INSERT INTO CNAEPORFILIAL (CODIGOCNAE, CODEMPRESA, CNAEPRINCIPAL) VALUES ('6201501', '05', 1)");
  // The branch row and its CNAE list must agree beforehand, otherwise an empty CODCNAE at the end
  // would prove nothing.
  executar("UPDATE FILIAIS SET CODCNAE = '6201501' WHERE CODEMPRESA = '05'");
  // Set before the dialog opens, because the confirmation comes up in the middle of the F4 key
  // press.
  mensagens->responder(true);
  TExecutorModal::setExecutor([&](QDialog* d) {
    d->show();
    processa();
    auto* grade = d->findChild<QTableWidget*>("GridCNAEs");
    // Emits the grid's signal directly, which picks the row without computing a mouse position. F4
    // then deletes that row with no code typed.
    emit grade->cellDoubleClicked(0, 0);
    QTest::keyClick(d, Qt::Key_F4);
    processa();
    EXPECT_EQ(grade->rowCount(), 0);
    QTest::keyClick(d, Qt::Key_Escape);
    return d->result();
  });
  EXPECT_EQ(TfrmCNAEFilial::FExecuta(db(), "05", "3", "6201501"), "");
  EXPECT_EQ(mensagens->ultimoTexto(), "Registro excluído com sucesso.");
  // COALESCE replaces null and not an empty string, so "-" shows that the column became null.
  EXPECT_EQ(lista("SELECT COALESCE(CODCNAE, '-') AS C FROM FILIAIS WHERE CODEMPRESA = '05'"), "-");
}

TEST_F(JlCnaeFilial, TecladoAbreAListaNavegaEChecaAoSairComEnter)
{
  // An existing principal serves two later checks: ticking the box must be refused, and typing
  // 6201501 in an inclusion must be reported as already registered.
  executar("INSERT INTO CNAEPORFILIAL (CODIGOCNAE, CODEMPRESA, CNAEPRINCIPAL) VALUES ('6201501', '05', 1)");
  TExecutorModal::setExecutor([&](QDialog* d) {
    d->show();
    // The test compares focusWidget() after nearly every key, so the dialog is made the active
    // window first.
    d->activateWindow();
    processa();
    auto* codigo = d->findChild<QLineEdit*>("edtCodigoCNAE");
    auto* lista = d->findChild<QComboBox*>("MostraCNAE");
    auto* principal = d->findChild<QCheckBox*>("chkCNAEPrincipal");
    auto* ok = d->findChild<QPushButton*>("BtOk");
    // Looks up the focused widget at the time of the key, then lets pending events run, since
    // focus moves and popups may be completed by them.
    const auto tecla = [&](int t) {
      QTest::keyClick(d->focusWidget(), static_cast<Qt::Key>(t));
      processa();
    };
    QTest::keyClick(d, Qt::Key_F2);
    EXPECT_EQ(d->focusWidget(), codigo);
    // Enter on an empty code goes to the list without a warning and drops it down.
    tecla(Qt::Key_Return);
    EXPECT_EQ(d->focusWidget(), lista);
    EXPECT_TRUE(lista->view()->isVisible());
    EXPECT_TRUE(mensagens->caixas().isEmpty());
    // Chosen with Enter: the code follows and the focus stays on the list.
    lista->view()->setCurrentIndex(lista->model()->index(lista->findData("0620150"), 0));
    // Sent to the view and not through tecla: while the popup is open the list view handles the
    // keys, whereas the dialog's focus widget is still the combo box.
    QTest::keyClick(lista->view(), Qt::Key_Return);
    processa();
    EXPECT_FALSE(lista->view()->isVisible());
    EXPECT_EQ(codigo->text(), "0620150");
    EXPECT_EQ(d->focusWidget(), lista);
    // Leaving the list always goes to the box; the principal rule runs on leaving it with Enter.
    tecla(Qt::Key_Return);
    EXPECT_EQ(d->focusWidget(), principal);
    principal->setChecked(true);
    // Enter on the ticked box runs the rule: it warns, clears the tick and still moves on to Ok,
    // so the user is not held on the box.
    tecla(Qt::Key_Return);
    EXPECT_EQ(mensagens->ultimoTexto(), "CNAE principal já definido para esta filial!");
    EXPECT_FALSE(principal->isChecked());
    EXPECT_EQ(d->focusWidget(), ok);
    // Up and Down walk the enabled controls (the grid is off during an inclusion).
    for (const auto& [t, esperado] : std::initializer_list<std::pair<int, QWidget*>>{
           {Qt::Key_Up, principal}, {Qt::Key_Down, ok}, {Qt::Key_Up, principal}, {Qt::Key_Up, lista},
           {Qt::Key_Up, codigo}, {Qt::Key_Down, lista}}) {
      // Starting from Ok, the walk is box, Ok, box, list, code, list. The last step arrives at the
      // list with a filled code, which the popup check below relies on.
      tecla(t);
      EXPECT_EQ(d->focusWidget(), esperado) << t;
    }
    // Entered with Down while the code is filled: the list stays closed. A list
    // closed otherwise than by Enter or Esc moves on to the box.
    EXPECT_FALSE(lista->view()->isVisible());
    // Opened and closed by code, so neither Enter nor Esc is involved in the closing.
    lista->showPopup();
    lista->hidePopup();
    processa();
    EXPECT_EQ(d->focusWidget(), principal);
    QTest::mouseClick(d->findChild<QPushButton*>("BtCancelar"), Qt::LeftButton);
    processa();

    // The code checks on leaving the code with Enter.
    struct Caso {
      const char* modo;
      const char* digitado;
      const char* aviso;  // empty: passes
      const char* texto;  // the code afterwards
      // Where Enter must leave the focus. An accepted code goes on to the list in an inclusion and
      // straight to Ok in the other two modes; a refused code is emptied and keeps the focus.
      QWidget* foco;
    } casos[] = {
      {"I", "620150", "", "0620150", lista},
      {"I", "9999999", "Código CNAE não cadastrado!", "", codigo},
      {"I", "6201501", "Código CNAE já cadastrado para esta filial!", "", codigo},
      {"A", "6201501", "", "6201501", ok},
      {"E", "6201501", "", "6201501", ok},
    };
    for (const Caso& c : casos) {
      // Comparing the count before and after keeps a case without a warning from picking up the
      // text of an earlier one.
      const int antes = mensagens->caixas().size();
      if (QString::fromLatin1(c.modo) == u"E") {
        // Deletion enters its mode only through the button (F4 with an empty code).
        QTest::keyClick(d, Qt::Key_F4);
        // Focus is placed by hand here because the digits are to be typed into the code in all
        // three modes.
        codigo->setFocus();
      } else {
        QTest::keyClick(d, c.modo[0] == 'I' ? Qt::Key_F2 : Qt::Key_F3);
      }
      processa();
      QTest::keyClicks(codigo, c.digitado);
      tecla(Qt::Key_Return);
      const QString aviso = mensagens->caixas().size() > antes ? mensagens->ultimoTexto() : QString();
      EXPECT_EQ(aviso, QString::fromUtf8(c.aviso)) << c.modo << c.digitado;
      EXPECT_EQ(codigo->text(), c.texto) << c.modo << c.digitado;
      EXPECT_EQ(d->focusWidget(), c.foco) << c.modo << c.digitado;
      // Returns the dialog to rest, so that the next case's function key starts a new operation.
      QTest::mouseClick(d->findChild<QPushButton*>("BtCancelar"), Qt::LeftButton);
      processa();
    }
    d->done(QDialog::Accepted);
    return d->result();
  });
  TfrmCNAEFilial::FExecuta(db(), "05", "3", "6201501");
  // The cases stop at Enter or Cancel and do not press Ok, so the list still has the one row
  // seeded at the start.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CNAEPORFILIAL WHERE CODEMPRESA = '05'"), 1);
}

// The two dialogs opened by the branch register's buttons for the branch in
// alteration (and the logo for one in consultation), driven by the user step
// by step: the buttons they offer, the fields open, the status word and the
// focus after each step.
class JlEstadosJanelasFilial : public TesteJanelaCadastro {
protected:
  void SetUp() override
  {
    TesteJanelaCadastro::SetUp();
    // The codes exist but branch 01 is given none, so the dialog is expected to open with no
    // status and the steps build the list themselves.
    executar("INSERT INTO CNAE (CODIGOCNAE, DESCRICAO) VALUES ('0620150', 'SEIS DIGITOS')");
    executar("INSERT INTO CNAE (CODIGOCNAE, DESCRICAO) VALUES ('6201501', 'SOFTWARE')");
  }
  void TearDown() override
  {
    TExecutorModal::PRestaura();
    TesteJanelaCadastro::TearDown();
  }
  // The branch register with branch "01" in alteration and the button on screen.
  QPushButton* botaoDaFilial(const char* nome)
  {
    auto* filiais = abre<TCadFili>([] { return new TCadFili(); });
    filialnatela::altera(filiais, QStringLiteral("1"));
    auto* b = filiais->findChild<QPushButton*>(QString::fromLatin1(nome));
    EXPECT_NE(b, nullptr) << nome;
    // The button may sit on a page that is not in front, where a mouse click would not reach it.
    if (b) filialnatela::trazPaginasDe(filiais, b);
    return b;
  }
  // One step: an action and the state expected right after it. Buttons and fields that are watched
  // but not named in habilitados or abertos are expected to be closed.
  struct TPassoDialogo {
    const char* nome;
    std::function<void(QDialog*)> acao;
    QString status;
    QStringList habilitados;
    QStringList abertos;
    const char* foco;  // empty: not checked
  };
  // Steps are cumulative: each starts from the state the previous one left, so inserting or moving
  // one changes what the following ones must expect. A null rotulo stands for a dialog without a
  // status label, and its status is then compared as empty text.
  static void percorreDialogo(QDialog* d, const QStringList& botoes, const QStringList& campos, const char* rotulo,
                              std::initializer_list<TPassoDialogo> passos)
  {
    for (const TPassoDialogo& p : passos) {
      // Puts the step's name into the failure text, since all steps fail at the same place in the
      // code.
      SCOPED_TRACE(p.nome);
      p.acao(d);
      processa();
      auto* status = rotulo ? d->findChild<QLabel*>(QString::fromLatin1(rotulo)) : nullptr;
      PConfereEstadoCadastro(d, status ? status->text() : QString(), botoes, campos,
                             {p.status, p.habilitados, p.abertos, p.foco});
    }
  }
  // The lambda keeps the pointer and not the text, so the name has to live until the step runs, as
  // a string literal does.
  static std::function<void(QDialog*)> clica(const char* nome)
  {
    return [nome](QDialog* d) { teste::clica(d, QString::fromLatin1(nome)); };
  }
  // Types into whatever field has the focus, so the step before it must have left the focus on the
  // code.
  static std::function<void(QDialog*)> digitaEEnter(const char* texto)
  {
    return [texto](QDialog* d) {
      QTest::keyClicks(d->focusWidget(), QString::fromLatin1(texto));
      QTest::keyClick(d->focusWidget(), Qt::Key_Return);
    };
  }
};

TEST_F(JlEstadosJanelasFilial, CnaesDaFilialPeloUsuario)
{
  QPushButton* botao = botaoDaFilial("btnCNAEFilial");
  ASSERT_NE(botao, nullptr);
  const QStringList botoes = {"BtInc", "BtAlt", "BtExc", "BtOk", "BtCancelar", "BtSair"};
  const QStringList campos = {"edtCodigoCNAE", "MostraCNAE", "chkCNAEPrincipal", "GridCNAEs"};
  const QStringList ocioso = {"BtInc", "BtAlt", "BtExc", "BtSair"};
  const QStringList operando = {"BtOk", "BtCancelar"};
  // Counts the openings. If the dialog did not open, none of the checks inside the lambda would
  // run and the test would pass unnoticed without this number.
  int aberturas = 0;
  filialnatela::aoAbrir<TfrmCNAEFilial>(aberturas, [&](TfrmCNAEFilial* d) {
    const auto tecla = [](int t) { return [t](QDialog* j) { QTest::keyClick(j->focusWidget(), Qt::Key(t)); }; };
    // Sets the answer when the step runs and not while the table is being built, so it meets the
    // question raised by its own action.
    const auto responde = [this](bool sim, std::function<void(QDialog*)> acao) {
      return [this, sim, acao](QDialog* j) {
        mensagens->responder(sim);
        acao(j);
      };
    };
    // The route includes 0620150, alters it, picks it with a double click and then tries deletion,
    // Esc, F2 and Cancel. An alteration takes two presses of Ok: the first loads the row for the
    // typed code and leaves just the box open, the second writes it.
    percorreDialogo(d, botoes, campos, "StatusBar",
                    {
                      {"aberta", [](QDialog*) {}, "", ocioso, {"GridCNAEs"}, ""},
                      {"Inclusão", clica("BtInc"), "Inclusão", operando,
                       {"edtCodigoCNAE", "MostraCNAE", "chkCNAEPrincipal"}, "edtCodigoCNAE"},
                      {"código de seis dígitos com Enter", digitaEEnter("620150"), "Inclusão", operando,
                       {"edtCodigoCNAE", "MostraCNAE", "chkCNAEPrincipal"}, "MostraCNAE"},
                      {"Ok grava e volta ao repouso", clica("BtOk"), "", ocioso, {"GridCNAEs"}, ""},
                      {"Alteração sem código", clica("BtAlt"), "Alteração", operando, {"edtCodigoCNAE", "MostraCNAE"},
                       "edtCodigoCNAE"},
                      {"código com Enter vai ao Ok", digitaEEnter("620150"), "Alteração", operando,
                       {"edtCodigoCNAE", "MostraCNAE"}, "BtOk"},
                      {"Ok carrega a linha: só a caixa aberta", clica("BtOk"), "Alteração", operando,
                       {"chkCNAEPrincipal"}, ""},
                      {"caixa marcada e Ok", [](QDialog* j) {
                         // Both clicks belong to one step because the state of interest is the one
                         // after the save.
                         teste::clica(j, QStringLiteral("chkCNAEPrincipal"));
                         teste::clica(j, QStringLiteral("BtOk"));
                       },
                       "", ocioso, {"GridCNAEs"}, ""},
                      {"duplo clique na linha", [](QDialog* j) {
                         auto* g = j->findChild<QTableWidget*>(QStringLiteral("GridCNAEs"));
                         // Item views take mouse events on their viewport, and visualItemRect
                         // gives viewport coordinates. The single click comes first so that the
                         // view already has this cell as the pressed one when the double click
                         // arrives.
                         const QPoint ponto = g->visualItemRect(g->item(0, 0)).center();
                         QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, ponto);
                         QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, ponto);
                       },
                       "", ocioso, {"GridCNAEs"}, ""},
                      {"Exclusão da linha escolhida recusada na confirmação", responde(false, clica("BtExc")), "",
                       ocioso, {"GridCNAEs"}, ""},
                      // The grid stays open: a row may still be picked for the deletion.
                      {"Exclusão sem código", clica("BtExc"), "Exclusão", operando,
                       {"edtCodigoCNAE", "MostraCNAE", "chkCNAEPrincipal", "GridCNAEs"}, ""},
                      {"Esc confirmado abandona a exclusão", responde(true, tecla(Qt::Key_Escape)), "", ocioso,
                       {"GridCNAEs"}, ""},
                      {"F2", tecla(Qt::Key_F2), "Inclusão", operando, {"edtCodigoCNAE", "MostraCNAE", "chkCNAEPrincipal"},
                       "edtCodigoCNAE"},
                      {"Cancelar", clica("BtCancelar"), "", ocioso, {"GridCNAEs"}, ""},
                    });
    teste::clica(d, QStringLiteral("BtSair"));
  });
  // The whole walk above happens during this click, which returns after BtSair has closed the
  // dialog.
  teste::clica(botao);
  processa();
  EXPECT_EQ(aberturas, 1);
  // Two saves, the refused deletion and the Esc question. The double click and the final Cancel
  // must add no message.
  EXPECT_EQ(textos(), QStringList({"Registro gravado com sucesso!", "Registro atualizado com sucesso.",
                                   "Confirma a exclusão do registro?", "Deseja realmente abortar esta operação?"}));
  EXPECT_EQ(lista("SELECT CODIGOCNAE || ':' || CNAEPRINCIPAL AS C FROM CNAEPORFILIAL WHERE CODEMPRESA = '01'"),
            "0620150:1");
  // The principal code comes back into the branch register.
  EXPECT_EQ(janela->findChild<QLineEdit*>(QStringLiteral("CNAE"))->text(), "0620150");
}

TEST_F(JlEstadosJanelasFilial, LogoDaFilialPeloUsuario)
{
  QTemporaryDir pasta;
  const QString arquivo = jlg_Png(pasta, "logo.png", 40, 50);
  TExecutorModal::setArquivoAbrir([&](const QString&) { return arquivo; });
  QPushButton* botao = botaoDaFilial("btnIncluirLogo");
  ASSERT_NE(botao, nullptr);
  const QStringList botoes = {"btnSelecImg", "btnRemover", "btnSair", "btnInfoLogoPrincipal"};
  int aberturas = 0;
  filialnatela::aoAbrir<TfrmCadLogoFilial>(aberturas, [&](TfrmCadLogoFilial* d) {
    percorreDialogo(d, botoes, {}, nullptr,
                    {
                      {"aberta na alteração da filial", [](QDialog*) {}, "", botoes, {}, ""},
                      {"Carregar", clica("btnSelecImg"), "", botoes, {}, ""},
                      {"informação", clica("btnInfoLogoPrincipal"), "", botoes, {}, ""},
                      {"Remover confirmado", [this](QDialog* j) {
                         // Answered inside the step, just before the click that raises the
                         // question.
                         mensagens->responder(true);
                         teste::clica(j, QStringLiteral("btnRemover"));
                       },
                       "", botoes, {}, ""},
                      {"Carregar de novo", clica("btnSelecImg"), "", botoes, {}, ""},
                    });
    teste::clica(d, QStringLiteral("btnSair"));
  });
  teste::clica(botao);
  processa();
  EXPECT_EQ(aberturas, 1);
  // The information button and the removal give one message each; both loads are silent.
  EXPECT_EQ(textos().size(), 2);
  EXPECT_EQ(textos().value(1), "Deseja remover a logo?");

  // In consultation of the branch the logo is only shown.
  teste::clica(janela, QStringLiteral("BtCancelar"));
  processa();
  teste::clica(janela, QStringLiteral("BtCons"));
  auto* codigo = janela->findChild<QLineEdit*>(QStringLiteral("CodEmpresa"));
  codigo->setFocus();
  QTest::keyClicks(codigo, "1");
  QTest::keyClick(codigo, Qt::Key_Return);
  processa();
  // The register was cancelled and loaded again in between, so the page holding the button is
  // brought to the front once more.
  filialnatela::trazPaginasDe(janela, botao);
  filialnatela::aoAbrir<TfrmCadLogoFilial>(aberturas, [&](TfrmCadLogoFilial* d) {
    // Same window and same watched buttons, but loading and removing must now be disabled.
    percorreDialogo(d, botoes, {}, nullptr,
                    {{"aberta na consulta da filial", [](QDialog*) {}, "", {"btnSair", "btnInfoLogoPrincipal"}, {}, ""}});
    teste::clica(d, QStringLiteral("btnSair"));
  });
  teste::clica(botao);
  processa();
  // The counter carries on from the first opening, so 2 means one more dialog and not a repeat of
  // the earlier check.
  EXPECT_EQ(aberturas, 2);
}

} // namespace
