// The label layout windows driven offscreen on a real database: the layout
// search by owner and name, the field settings with their coding checks,
// and the product and salesperson layout editor (modes by access level, the
// owner's sources, the chosen fields in the user's order, the decree check,
// field settings of a new layout stored under its new code, change by a
// caller and deletion with the field rows).
#include "UApoioCadastros.h"
#include "../payables/UEstadoControles.h"
#include "UCliqueUsuario.h"
#include "core/controles/UExecutorModal.h"
#include "reporting/labels/UFConfigCampoEtiqueta.h"
#include "reporting/labels/UFPesquisaEtiquetaProduto.h"
#include "reporting/labels/UFTabEtqConfig.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QRadioButton>
#include <QTableWidget>

namespace {

// Joins nothing and sorts nothing: the texts come out in row order, so a comparison with a
// QStringList checks the order of the fields as well as which ones are there.
QStringList jetT_itens(const QListWidget* l)
{
  QStringList r;
  for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
  return r;
}

} // namespace

// Fixture of the label windows. Each test starts from three layouts, 001 GONDOLA and 002 GAVETA of
// owner P and 003 CRACHA of owner V, plus one field row for PRODUTO.PRECO of 001. The counts, row
// numbers and next codes expected in the tests rest on these rows, so a row added here changes
// them.
class JanelasEtiquetas : public TesteCadastro {
protected:
  void SetUp() override
  {
    // The base SetUp runs before the inserts, which go through the base's own executar.
    TesteCadastro::SetUp();
    // Layout 001 carries a stored command with two chosen fields and the extra ESTOQUE_TMP column,
    // which the editor must not list as a field. The label is stored with blanks around it and the
    // coding has twelve characters, one for each of CL0 to CL11. Layouts 002 and 003 have no
    // command, so they also serve as layouts without chosen fields.
    for (const char* sql : {"INSERT INTO CONFIGETIQUETA (CODETIQ, NOME, TABELA, COMANDO) VALUES ('001', 'GONDOLA', "
                            "'P', ' Select PRODUTO.DESCRICAO,PRODUTO.PRECO, CAST(TRUNC(COALESCE(COMPPROD.ESTOQUE, 0)) "
                            "AS INTEGER) AS ESTOQUE_TMP From Produto ')",
                            "INSERT INTO CONFIGETIQUETA (CODETIQ, NOME, TABELA) VALUES ('002', 'GAVETA', 'P')",
                            "INSERT INTO CONFIGETIQUETA (CODETIQ, NOME, TABELA) VALUES ('003', 'CRACHA', 'V')",
                            "INSERT INTO CONFIGETIQUETACAMPOS (CODETIQ, CAMPO, ROTULO, ALINHAMENTO, TAMANHOFONTE, "
                            "CODIFICACAO) VALUES ('001', 'PRODUTO.PRECO', ' R$ ', 'C', 14, 'ABCDEFGHIJ,-')"})
      executar(sql);
  }
  // Opens the editor for one owner. The owner is set inside the factory, before abre receives the
  // window, so it is already in place when the window is handed over. Without an argument the
  // owner is a null string, which is enough for the test of the access levels.
  TFTabEtqConfig* abreEditor(const QString& tabela = {})
  {
    return abre<TFTabEtqConfig>([&] {
      auto* j = new TFTabEtqConfig;
      j->setTabela(tabela);
      return j;
    });
  }
  // Searches the window currently held in janela, and gives null when no list there has that name.
  // After a second window is opened, pointers taken from the first must not be reused.
  QListWidget* lista(const char* nome) const { return janela->findChild<QListWidget*>(QString::fromLatin1(nome)); }
  // The source buttons are named by position, Fonte0 to Fonte10. In these tests 0 gives the
  // PRODUTO columns, 7 is the salesperson source and 8 gives the PRODGRADE columns.
  QRadioButton* fonte(int i) const { return janela->findChild<QRadioButton*>(QStringLiteral("Fonte%1").arg(i)); }
  // Chooses a field by the user's own path: source, column, then the button that moves it across.
  // The source is clicked first because the columns listed depend on it. It returns void because
  // ASSERT_EQ needs that, and a failed assertion leaves only this helper: the calling test goes on
  // with the failure recorded.
  void adiciona(TFTabEtqConfig* j, int indiceFonte, const QString& coluna)
  {
    fonte(indiceFonte)->click();
    // The available list shows bare column names such as DESCRICAO, while the chosen list shows
    // them with the table, PRODUTO.DESCRICAO. The exact match keeps a longer name that merely
    // contains the text from being taken.
    const auto achados = lista("MostraCampos")->findItems(coluna, Qt::MatchExactly);
    ASSERT_EQ(achados.size(), 1) << qPrintable(coluna);
    lista("MostraCampos")->setCurrentItem(achados[0]);
    teste::clica(j, "BtDir");
  }
};

TEST_F(JanelasEtiquetas, PesquisaPorDonoENome)
{
  auto* j = abre<TFPesquisaEtiquetaProduto>([] {
    auto* p = new TFPesquisaEtiquetaProduto;
    p->setTabela("P");
    return p;
  });
  auto* grade = janela->findChild<QTableWidget*>("grdEtiquetas");
  EXPECT_FALSE(bt("btConfirmar")->isEnabled());
  // The name is typed as keys and not set with setText, because the change to capitals is part of
  // what is checked: "g" must appear as "G" before Return searches.
  ed("edNome")->setFocus();
  digita("g");
  EXPECT_EQ(ed("edNome")->text(), QStringLiteral("G"));
  tecla(Qt::Key_Return);
  // "G" finds GONDOLA and GAVETA. The rows come by name and not by code, so 002 GAVETA is row 0
  // and 001 GONDOLA is row 1; the choice of row 1 further down relies on this.
  ASSERT_EQ(grade->rowCount(), 2);
  EXPECT_EQ(grade->item(0, 1)->text(), QStringLiteral("GAVETA"));
  EXPECT_EQ(grade->horizontalHeaderItem(0)->text(), QStringLiteral("Código"));
  EXPECT_TRUE(bt("btConfirmar")->isEnabled());
  // Esc clears the result first.
  tecla(Qt::Key_Escape);
  EXPECT_EQ(grade->rowCount(), 0);
  EXPECT_TRUE(j->isVisible());
  // A salesperson layout is not found among the products'.
  ed("edNome")->setText("CRA");
  // "CRA" does begin the name of 003 CRACHA, so the miss can come only from the owner filter: this
  // window was opened for P.
  bt("btPesquisar")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Etiqueta não cadastrada!"});
  // A search that finds nothing also empties the name. The later searches depend on it: after the
  // next miss the button is clicked again with a blank name, and that lists both layouts of P.
  EXPECT_EQ(ed("edNome")->text(), QString());
  // A quote is taken as typed.
  ed("edNome")->setText("'%");
  bt("btPesquisar")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Etiqueta não cadastrada!"});
  bt("btPesquisar")->click();
  grade->setCurrentCell(1, 0);
  EXPECT_EQ(j->CodEtiq(), QStringLiteral("001"));
  bt("btConfirmar")->click();
  EXPECT_EQ(j->result(), QDialog::Accepted);

  // Through the modal entry point: a choice gives the code, leaving gives nothing.
  TExecutorModal::setExecutor([](QDialog* d) {
    // The executor takes the place of the dialog's modal loop: it works the window and hands back
    // its result. The controls are looked up through d, since this dialog is created inside
    // FPesquisa and is not the one in janela.
    d->show();
    d->findChild<QPushButton*>("btPesquisar")->click();
    d->findChild<QTableWidget*>("grdEtiquetas")->setCurrentCell(0, 0);
    d->findChild<QPushButton*>("btConfirmar")->click();
    return d->result();
  });
  // Owner V has the single layout 003, so row 0 is it.
  EXPECT_EQ(TFPesquisaEtiquetaProduto::FPesquisa("V"), QStringLiteral("003"));
  TExecutorModal::setExecutor([](QDialog* d) {
    d->show();
    d->findChild<QPushButton*>("btPesquisar")->click();
    // Leaves with a layout listed, so the empty answer comes from how the window was left and not
    // from an empty result.
    d->findChild<QPushButton*>("btSair")->click();
    return d->result();
  });
  EXPECT_EQ(TFPesquisaEtiquetaProduto::FPesquisa("V"), QString());
}

TEST_F(JanelasEtiquetas, ConfiguracoesDoCampoValidamACodificacao)
{
  // Opens the field settings as a caller must prepare them: code, field and whether the field is
  // numeric. The last comes from FCampoNumerico on the connection and decides whether the coding
  // group appears, so it is set before the window is shown.
  auto abreCampo = [&](const QString& codigo, const QString& campo) {
    return abre<TFConfigCampoEtiqueta>([&] {
      auto* c = new TFConfigCampoEtiqueta;
      c->setCodEtiq(codigo);
      c->setCampo(campo);
      c->setCampoNumerico(TFConfigCampoEtiqueta::FCampoNumerico(conexao(), campo));
      return c;
    });
  };
  auto* j = abreCampo("001", "PRODUTO.PRECO");
  EXPECT_EQ(j->windowTitle(), QStringLiteral("Configurações do Campo PRODUTO.PRECO"));
  EXPECT_TRUE(janela->findChild<QGroupBox*>("gbCodificacao")->isVisible());
  EXPECT_FALSE(janela->findChild<QCheckBox*>("chbxQuebraLinha")->isVisible());
  // The stored label is " R$ " and shows without its blanks; the alignment letter C shows as
  // Centralizado. CL10 holds the eleventh character of "ABCDEFGHIJ,-", the comma, because the
  // edits count from 0.
  EXPECT_EQ(ed("edRotulo")->text(), QStringLiteral("R$"));
  EXPECT_EQ(janela->findChild<QComboBox*>("cbAlinhamento")->currentText(), QStringLiteral("Centralizado"));
  EXPECT_EQ(ed("CL10")->text(), QStringLiteral(","));

  // Each coding breaks one rule, and the focus must land on the edit at fault. A blank in position
  // 10 points to CL10. For a repeated character the later of the two is blamed: the A in position
  // 11 repeats position 0 and gives CL11, and "AA" at the start gives CL1.
  const struct {
    const char* codificacao;  // twelve characters, blank as " "
    const char* mensagem;
    const char* foco;
  } casos[] = {
    {"ABCDEFGHIJ -", "Valor Inválido.\rValor da codificação em branco.", "CL10"},
    {"ABCDEFGHIJKA", "Valor Inválido.\rValor repetido para a codificação.", "CL11"},
    {"AACDEFGHIJKL", "Valor Inválido.\rValor repetido para a codificação.", "CL1"},
  };
  for (const auto& c : casos) {
    // All twelve edits are rewritten for each case, so nothing from the previous case is left to
    // cause the message. A space in the table stands for an empty edit.
    for (int i = 0; i < 12; ++i) {
      const QChar ch = QLatin1Char(c.codificacao[i]);
      ed(QStringLiteral("CL%1").arg(i).toLatin1().constData())->setText(ch == QLatin1Char(' ') ? QString() : QString(ch));
    }
    bt("BtOk")->click();
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)}) << c.codificacao;
    EXPECT_EQ(foco(), ed(c.foco)) << c.codificacao;
    // A refused OK must write nothing: the coding inserted by SetUp is still in the row after
    // every case.
    EXPECT_EQ(valor("SELECT CODIFICACAO FROM CONFIGETIQUETACAMPOS WHERE CODETIQ = '001'").toString(),
              QStringLiteral("ABCDEFGHIJ,-"));
  }
  // "Confirma Codigo" tells only when the coding changed.
  for (int i = 0; i < 12; ++i) ed(QStringLiteral("CL%1").arg(i).toLatin1().constData())->setText(QString(QChar('a' + i)));
  // The edits now hold a to l, all different. The first click reports the new coding, the second
  // finds it unchanged and stays silent, so two clicks leave one message.
  bt("btOkCodificacao")->click();
  bt("btOkCodificacao")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Codificação confirmada."});
  janela->findChild<QComboBox*>("cbAlinhamento")->setCurrentIndex(1);
  bt("BtOk")->click();
  // The coding and the alignment are joined in one value, so a single comparison checks both: the
  // twelve letters followed by D, the letter stored for index 1 of the alignment list.
  EXPECT_EQ(valor("SELECT CODIFICACAO || ALINHAMENTO FROM CONFIGETIQUETACAMPOS WHERE CODETIQ = '001'").toString(),
            QStringLiteral("abcdefghijklD"));
  delete janela.data();

  // All twelve blank: no coding (null); a text field has no coding group.
  j = abreCampo("001", "PRODUTO.PRECO");
  // Clearing all twelve is accepted, although one blank among filled edits was refused above. The
  // column must then be null and not a text of twelve blanks.
  bt("btLimpaCodificacao")->click();
  bt("BtOk")->click();
  EXPECT_TRUE(valor("SELECT CODIFICACAO FROM CONFIGETIQUETACAMPOS WHERE CODETIQ = '001'").isNull());
  delete janela.data();
  // Layout 001 has no field row for PRODUTO.DESCRICAO yet, so this OK has to create it. It is the
  // only row of that field, which is why the query needs no code.
  j = abreCampo("001", "PRODUTO.DESCRICAO");
  EXPECT_FALSE(janela->findChild<QGroupBox*>("gbCodificacao")->isVisible());
  ed("edRotulo")->setText("Desc:");
  bt("BtOk")->click();
  EXPECT_EQ(valor("SELECT ROTULO FROM CONFIGETIQUETACAMPOS WHERE CAMPO = 'PRODUTO.DESCRICAO'").toString(),
            QStringLiteral("Desc:"));
}

TEST_F(JanelasEtiquetas, ModosPeloNivelEFontesPeloDono)
{
  const QStringList modos = {"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq"};
  // Level 3 has all five modes, level 2 loses the deletion, and level 1 keeps only the
  // consultation and the search. The level is set before each window opens.
  const struct {
    const char* nivel;
    QStringList esperados;
  } casos[] = {
    {"3", {"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq"}},
    {"2", {"BtInc", "BtAlt", "BtCons", "BtPesq"}},
    {"1", {"BtCons", "BtPesq"}},
  };
  for (const auto& c : casos) {
    nivel = QString::fromLatin1(c.nivel);
    abreEditor();
    EXPECT_EQ(habilitados(modos), c.esperados) << c.nivel;
    delete janela.data();
  }
  nivel = "3";
  abreEditor("V");
  tecla(Qt::Key_F2);
  // F2 comes first because the sources are disabled while the window is idle. Owner V leaves only
  // source 7 enabled and already checked; owner P, below, gets the reverse, every source except 7.
  for (int i = 0; i < 11; ++i) EXPECT_EQ(fonte(i)->isEnabled(), i == 7) << i;
  EXPECT_TRUE(fonte(7)->isChecked());
  EXPECT_TRUE(jetT_itens(lista("MostraCampos")).contains("CODVENDEDOR"));
  delete janela.data();
  abreEditor("P");
  tecla(Qt::Key_F2);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(fonte(i)->isEnabled(), i != 7) << i;
  EXPECT_EQ(janela->findChild<QLabel*>("LbCampos")->text(), QStringLiteral("Campos da tabela Produtos"));
}

// The editor's controls as each step of the user leaves them, in every mode,
// at the access levels that enable its modes.
TEST_F(JanelasEtiquetas, EstadosDoEditorPorModo)
{
  // The order of these names fixes the position of each letter in the expected strings below. A
  // control added or moved here changes every one of those strings and the heading line over them.
  const QStringList nomes = {"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtOk", "BtCancel", "BtSair",
                             "CodEtiq", "NomeEtiq", "Tabelas", "MostraCampos", "MostraImp", "BtDir", "BtEsq",
                             "BtConfigurar", "BtExcluiTodos", "GbConfig", "GbAjuda"};
  // One letter a control: H in use, D disabled, O hidden.
  const auto estado = [&] {
    // Only the last character of each entry is kept, the letter of its state, so the nineteen
    // controls make a string of nineteen letters.
    QString r;
    for (const QString& c : teste::estadoControles(janela.data(), nomes)) r += c.back();
    return r;
  };
  // Drops the previous window before changing the level, so each opening starts from the idle
  // state. On the first call there is no window yet, and deleting a null pointer does nothing.
  const auto abreNoNivel = [&](const char* n) {
    delete janela.data();
    nivel = QString::fromLatin1(n);
    abreEditor("P");
  };
  //                   In Al Ex Co Pe Ok Ca Sa Cd Nm Tb Mc Mi Di Es Cf ET Gc Ga
  const QString parada = "HHHHHDDHDDDDDDDDDOO";
  // While editing, the code stays disabled and only OK and Cancelar are left of the buttons in
  // front. When a code is asked for, it is the other way round: the code is enabled and the name,
  // sources and lists are not.
  const QString editando = "DDDDDHHDDHHHHHHHHOO";
  const QString pedeCodigo = "DDDDDDHDHDDDDDDDDOO";
  // The steps form one session and cannot be reordered: each starts from the state the one before
  // left. Opening the configuration hides the sources group; Esc then closes one layer at a time,
  // the help, the configuration and at last the edit itself. A consulted layout enables change and
  // deletion at level 3, change alone at level 2 and neither at level 1.
  const struct {
    const char* caso;
    std::function<void()> acao;
    QString esperado;
    QStringList mensagens;
  } passos[] = {
    {"aberta no nível 3", [&] { abreNoNivel("3"); }, parada, {}},
    {"incluir", [&] { tecla(Qt::Key_F2); }, editando, {}},
    {"configurar", [&] { teste::clica(janela, "BtConfigurar"); }, "DDDDDHHDDHOHHHHHHHO", {}},
    {"ajuda", [&] { teste::clica(janela, "BtAjuda"); }, "DDDDDHHDDHOHHHHHHHH", {}},
    {"esc esconde a ajuda", [&] { tecla(Qt::Key_Escape); }, "DDDDDHHDDHOHHHHHHHO", {}},
    {"esc esconde a configuração", [&] { tecla(Qt::Key_Escape); }, editando, {}},
    {"esc cancela", [&] { tecla(Qt::Key_Escape); }, parada, {}},
    {"consultar", [&] { tecla(Qt::Key_F5); }, pedeCodigo, {}},
    {"código inexistente", [&] { saiCom(ed("CodEtiq"), "3"); }, pedeCodigo, {"Configuração de etiqueta não cadastrada!"}},
    {"consultada", [&] { saiCom(ed("CodEtiq"), "1"); }, "DHHDDDHDHDDDDDDDDOO", {}},
    {"alterar a consultada", [&] { tecla(Qt::Key_F3); }, editando, {}},
    {"cancelar", [&] { teste::clica(janela, "BtCancel"); }, parada, {}},
    {"alterar pede o código", [&] { tecla(Qt::Key_F3); }, "DDDDDHHDHDDDDDDDDOO", {}},
    {"código aceito para alterar", [&] { saiCom(ed("CodEtiq"), "2"); }, editando, {}},
    {"esc", [&] { tecla(Qt::Key_Escape); }, parada, {}},
    {"excluir pede o código", [&] { tecla(Qt::Key_F4); }, pedeCodigo, {}},
    {"exclusão recusada", [&] { mensagens->responder(false); saiCom(ed("CodEtiq"), "2"); }, pedeCodigo,
     {"Deseja excluir o registro?"}},
    {"esc de novo", [&] { tecla(Qt::Key_Escape); }, parada, {}},
    {"aberta no nível 2", [&] { abreNoNivel("2"); }, "HHDHHDDHDDDDDDDDDOO", {}},
    {"consultada no nível 2", [&] { tecla(Qt::Key_F5); saiCom(ed("CodEtiq"), "1"); }, "DHDDDDHDHDDDDDDDDOO", {}},
    {"aberta no nível 1", [&] { abreNoNivel("1"); }, "DDDHHDDHDDDDDDDDDOO", {}},
    {"consultada no nível 1", [&] { tecla(Qt::Key_F5); saiCom(ed("CodEtiq"), "1"); }, "DDDDDDHDHDDDDDDDDOO", {}},
    {"incluir recusado no nível 1", [&] { tecla(Qt::Key_Escape); tecla(Qt::Key_F2); }, "DDDHHDDHDDDDDDDDDOO", {}},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.caso);
    p.acao();
    // Pending events are handled before the states are read, so that what a step leaves queued is
    // also counted.
    processa();
    // Compared at every step, including those that expect none, so an unexpected message is
    // reported under the step that caused it.
    EXPECT_EQ(novasMensagens(), p.mensagens);
    EXPECT_EQ(estado(), p.esperado);
  }
  // The deletion of 002 was answered with no, so the layout must still be there.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONFIGETIQUETA WHERE CODETIQ = '002'"), 1);
  // Esc on the idle window closes it.
  tecla(Qt::Key_Escape);
  processa();
  // Both outcomes of closing are accepted: the window object already deleted, or still alive but
  // hidden.
  EXPECT_TRUE(!janela || !janela->isVisible());
}

// The search and the field settings as the editor opens them: the search by
// Pesquisar (F8), its choice loaded for change with only OK and Cancelar
// enabled, and the field settings by the chosen list's pop-up menu, with the
// coding only for a numeric field and the CEP example line not shown.
TEST_F(JanelasEtiquetas, EstadosDaPesquisaEDasConfiguracoesDoCampo)
{
  const auto letras = [](const QWidget* w, const QStringList& nomes) {
    QString r;
    for (const QString& c : teste::estadoControles(w, nomes)) r += c.back();
    return r;
  };
  struct TPasso {
    const char* caso;
    std::function<void(QDialog*)> acao;
    QString esperado;
  };
  // Names of the dialogs that were really walked through. The expectations of a dialog run only
  // inside the executor, so without this list a dialog that never opened would let the test pass.
  QStringList vistos;
  // Plays a dialog step by step in place of its modal loop. It shows the dialog, compares the
  // letters after each step, notes the name and returns the result the steps left, which the
  // editor receives as if the user had answered.
  const auto percorre = [&](QDialog* d, const QStringList& nomes, const std::vector<TPasso>& passos) {
    d->show();
    processa();
    for (const TPasso& p : passos) {
      SCOPED_TRACE(p.caso);
      p.acao(d);
      processa();
      EXPECT_EQ(letras(d, nomes), p.esperado);
    }
    vistos << d->objectName();
    return d->result();
  };
  const auto botao = [](QDialog* d, const char* nome) { return d->findChild<QPushButton*>(QString::fromLatin1(nome)); };

  auto* j = abreEditor("P");
  const QStringList pesquisa = {"edNome", "btPesquisar", "grdEtiquetas", "btConfirmar", "btLimpar", "btSair"};
  TExecutorModal::setExecutor([&](QDialog* d) {
    return percorre(d, pesquisa,
                    {
                      //                                                      Nm Ps Gr Cf Lp Sa
                      {"aberta", [](QDialog*) {}, "HHHDHH"},
                      {"pesquisada", [&](QDialog* d) { teste::clica(botao(d, "btPesquisar")); }, "HHHHHH"},
                      {"limpa", [&](QDialog* d) { teste::clica(botao(d, "btLimpar")); }, "HHHDHH"},
                      {"nada achado",
                       [&](QDialog* d) {
                         d->findChild<QLineEdit*>("edNome")->setText("X");
                         teste::clica(botao(d, "btPesquisar"));
                       },
                       "HHHDHH"},
                      {"escolhida",
                       [&](QDialog* d) {
                         // The miss in the previous step emptied the name, so this search lists
                         // both layouts of P by name. Row 1 is therefore 001 GONDOLA, the code the
                         // editor must show afterwards. Once confirmed the window is hidden and
                         // every letter is O.
                         teste::clica(botao(d, "btPesquisar"));
                         d->findChild<QTableWidget*>("grdEtiquetas")->setCurrentCell(1, 0);
                         teste::clica(botao(d, "btConfirmar"));
                       },
                       "OOOOOO"},
                    });
  });
  tecla(Qt::Key_F8);
  processa();
  // The message belongs to the step that searched for "X", raised while the dialog was open;
  // loading the choice into the editor adds none.
  EXPECT_EQ(novasMensagens(), QStringList{"Etiqueta não cadastrada!"});
  EXPECT_EQ(ed("CodEtiq")->text(), QStringLiteral("001"));
  EXPECT_EQ(habilitados({"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtOk", "BtCancel", "BtSair"}),
            (QStringList{"BtOk", "BtCancel"}));

  const QStringList campo = {"edRotulo", "seTamanhoFonte", "cbAlinhamento", "edMascara", "lbExemploMascara",
                             "EspSuperior", "chbxQuebraLinha", "chbxNegrito", "chbxitalico", "gbCodificacao",
                             "btOkCodificacao", "btLimpaCodificacao", "BtOk", "BtCancelar"};
  // The field's pop-up menu in the chosen list, its one entry taken with the keys.
  const auto configuraPeloMenu = [&](int linha) {
    QListWidget* imp = lista("MostraImp");
    imp->setFocus();
    imp->setCurrentRow(linha);
    const QPoint p = imp->visualItemRect(imp->item(linha)).center();
    // The menu opened by the event below runs its own event loop, and sendEvent does not return
    // until it closes. The keys are therefore queued beforehand and delivered from inside that
    // loop. Down highlights the single entry and Return takes it; if no menu is open nothing is
    // sent.
    QMetaObject::invokeMethod(
      imp,
      [] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
          QTest::keyClick(menu, Qt::Key_Down);
          QTest::keyClick(menu, Qt::Key_Return);
        }
      },
      Qt::QueuedConnection);
    // The event goes to the viewport, in its coordinates, because the position comes from
    // visualItemRect, which is measured there.
    QContextMenuEvent evento(QContextMenuEvent::Mouse, p, imp->viewport()->mapToGlobal(p));
    QApplication::sendEvent(imp->viewport(), &evento);
    processa();
  };
  const auto cancela = [&](QDialog* d) { teste::clica(botao(d, "BtCancelar")); };
  TExecutorModal::setExecutor([&](QDialog* d) {
    //                                        Ro Ta Al Ma Ex Es Qb Ne It Cd OC LC Ok Ca
    return percorre(d, campo, {{"número", [](QDialog*) {}, "HHHHOHHHHHHHHH"}, {"cancelado", cancela, "OOOOOOOOOOOOOO"}});
  });
  // The rows follow the fields read from the command of 001: PRODUTO.DESCRICAO is row 0 and
  // PRODUTO.PRECO row 1. The executor is replaced before each call because the two fields expect
  // different letters.
  configuraPeloMenu(1); // PRODUTO.PRECO
  TExecutorModal::setExecutor([&](QDialog* d) {
    return percorre(d, campo, {{"texto", [](QDialog*) {}, "HHHHOHHHHOOOHH"}, {"cancelado", cancela, "OOOOOOOOOOOOOO"}});
  });
  configuraPeloMenu(0); // PRODUTO.DESCRICAO
  EXPECT_EQ(vistos, (QStringList{"FPesquisaEtiquetaProduto", "FConfigCampoEtiqueta", "FConfigCampoEtiqueta"}));
  EXPECT_TRUE(j->isVisible());
}

// The keys of the two field lists, each step with the list focused after it,
// the chosen fields in order, the one selected and the hint line shown.
TEST_F(JanelasEtiquetas, TeclasDasListasDeCampos)
{
  abreEditor("P");
  tecla(Qt::Key_F2);
  QListWidget* disponiveis = lista("MostraCampos");
  QListWidget* escolhidos = lista("MostraImp");
  auto* dica = janela->findChild<QLabel*>("LbDica");
  // The Ctrl combinations are built by hand and sent to the widget that has the focus, so a step
  // must leave the focus in the right list for the next one to work.
  const auto ctrl = [&](int k) {
    QKeyEvent e(QEvent::KeyPress, k, Qt::ControlModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &e);
  };
  const auto seleciona = [&](const char* coluna) {
    disponiveis->setCurrentItem(disponiveis->findItems(QString::fromLatin1(coluna), Qt::MatchExactly).value(0));
  };
  // A null focused list or a selected row of -1 means that the step does not check it, while a
  // null hint means the line must be hidden. With three fields chosen, Ctrl+Up on row 2 swaps
  // CODPROD with PRECO and the selection follows it to row 1. Delete then removes CODPROD, and
  // PRECO takes row 1, which stays current.
  const struct {
    const char* caso;
    std::function<void()> acao;
    QListWidget* focada;
    QStringList campos;
    int selecionado;
    const char* dica;
  } passos[] = {
    {"entra nos disponíveis", [&] { disponiveis->setFocus(); }, disponiveis, {}, -1, "Tecle Insert para incluir o campo"},
    {"insert", [&] { seleciona("DESCRICAO"); tecla(Qt::Key_Insert); }, disponiveis, {"PRODUTO.DESCRICAO"}, -1, "Tecle Insert"},
    {"insert de outro", [&] { seleciona("PRECO"); tecla(Qt::Key_Insert); }, disponiveis,
     {"PRODUTO.DESCRICAO", "PRODUTO.PRECO"}, -1, "Tecle Insert"},
    {"insert de um terceiro", [&] { seleciona("CODPROD"); tecla(Qt::Key_Insert); }, disponiveis,
     {"PRODUTO.DESCRICAO", "PRODUTO.PRECO", "PRODUTO.CODPROD"}, -1, "Tecle Insert"},
    {"ctrl+direita", [&] { ctrl(Qt::Key_Right); }, escolhidos, {"PRODUTO.DESCRICAO", "PRODUTO.PRECO", "PRODUTO.CODPROD"},
     -1, "Tecle Delete para excluir o campo"},
    {"ctrl+cima", [&] { escolhidos->setCurrentRow(2); ctrl(Qt::Key_Up); }, escolhidos,
     {"PRODUTO.DESCRICAO", "PRODUTO.CODPROD", "PRODUTO.PRECO"}, 1, "Tecle Delete"},
    {"delete", [&] { tecla(Qt::Key_Delete); }, escolhidos, {"PRODUTO.DESCRICAO", "PRODUTO.PRECO"}, 1, "Tecle Delete"},
    {"ctrl+esquerda", [&] { ctrl(Qt::Key_Left); }, disponiveis, {"PRODUTO.DESCRICAO", "PRODUTO.PRECO"}, 1, "Tecle Insert"},
    {"sai das listas", [&] { ed("NomeEtiq")->setFocus(); }, nullptr, {"PRODUTO.DESCRICAO", "PRODUTO.PRECO"}, 1, nullptr},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.caso);
    p.acao();
    processa();
    if (p.focada) EXPECT_EQ(QApplication::focusWidget(), p.focada);
    EXPECT_EQ(jetT_itens(escolhidos), p.campos);
    if (p.selecionado >= 0) EXPECT_EQ(escolhidos->currentRow(), p.selecionado);
    EXPECT_EQ(dica->isVisible(), p.dica != nullptr);
    // Only the beginning of the hint is compared, so the table can give the few words that tell
    // one list's hint from the other's.
    if (p.dica) EXPECT_TRUE(dica->text().startsWith(QString::fromUtf8(p.dica))) << dica->text().toStdString();
  }
  EXPECT_EQ(novasMensagens(), QStringList{});
}

TEST_F(JanelasEtiquetas, InclusaoDecretoECamposPendentesSobONovoCodigo)
{
  auto* j = abreEditor("P");
  tecla(Qt::Key_F2);
  EXPECT_EQ(j->Modo(), QStringLiteral("I"));
  EXPECT_EQ(foco(), ed("NomeEtiq"));
  // The code cannot be typed in an inclusion: it is assigned when the layout is stored, as the 004
  // below shows.
  EXPECT_FALSE(ed("CodEtiq")->isEnabled());
  tecla(Qt::Key_F12);
  EXPECT_EQ(novasMensagens(), QStringList{"Não existe nenhum campo selecionado para a etiqueta!"});

  adiciona(j, 0, "ETQINFPRECOAPRAZO");
  adiciona(j, 0, "DESCRICAO");
  adiciona(j, 0, "DESCRICAO");
  // Only the second DESCRICAO is refused; the fields already chosen keep their places, as the list
  // compared next confirms.
  EXPECT_EQ(novasMensagens(), QStringList{"O campo selecionado já foi inserido na impressão!"});
  adiciona(j, 8, "DESCGRADE");
  EXPECT_EQ(jetT_itens(lista("MostraImp")),
            (QStringList{"PRODUTO.ETQINFPRECOAPRAZO", "PRODUTO.DESCRICAO", "PRODGRADE.DESCGRADE"}));
  // The decree needs its four fields.
  janela->findChild<QCheckBox*>("ChDecreto")->setChecked(true);
  ed("NomeEtiq")->setText("DECRETO");
  teste::clica(j, "BtOk");
  EXPECT_EQ(novasMensagens(), QStringList{"Para atender ao Decreto 5.903 é necessário selecionar os campos:\r"
                                          "ETQINFPRECOBASE, ETQINFPRECOAPRAZO, ETQINFTXDIA E ETQINFTXMES."});
  EXPECT_EQ(foco(), lista("MostraCampos"));
  // Of the four fields ETQINFPRECOAPRAZO was already chosen, so these three complete the set, in
  // an order different from that of the message.
  for (const char* c : {"ETQINFTXMES", "ETQINFPRECOBASE", "ETQINFTXDIA"}) adiciona(j, 0, c);

  // Settings of a field while the layout has no code: kept, then stored under the new code.
  lista("MostraImp")->setCurrentRow(1);
  TExecutorModal::setExecutor([](QDialog* d) {
    d->show();
    d->findChild<QLineEdit*>("edRotulo")->setText("Desc:");
    d->findChild<QPushButton*>("BtOk")->click();
    return d->result();
  });
  j->PConfiguraCampo();
  // The settings confirmed for the field are still in memory: the table holds no row beyond that
  // of 001, not even one with a blank code.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONFIGETIQUETACAMPOS WHERE CODETIQ <> '001'"), 0);
  // Moving with the keys of the chosen list.
  lista("MostraImp")->setFocus();
  lista("MostraImp")->setCurrentRow(0);
  // Row 0 moves down one place, so PRODUTO.DESCRICAO becomes the first field and the selection
  // stays with the moved one, now in row 1. The stored command below must begin in this new order.
  QKeyEvent baixo(QEvent::KeyPress, Qt::Key_Down, Qt::ControlModifier);
  QApplication::sendEvent(lista("MostraImp"), &baixo);
  EXPECT_EQ(lista("MostraImp")->item(1)->text(), QStringLiteral("PRODUTO.ETQINFPRECOAPRAZO"));
  EXPECT_EQ(lista("MostraImp")->currentRow(), 1);

  teste::clica(j, "BtOk");
  EXPECT_EQ(novasMensagens(), QStringList{});
  // The highest code in the table is 003, although it belongs to owner V, so the new layout gets
  // 004.
  EXPECT_EQ(ed("CodEtiq")->text(), QStringLiteral("004"));
  const QString comando = valor("SELECT COMANDO FROM CONFIGETIQUETA WHERE CODETIQ = '004'").toString();
  EXPECT_TRUE(comando.startsWith(" Select PRODUTO.DESCRICAO,PRODUTO.ETQINFPRECOAPRAZO,COALESCE(CASE"))
    << qPrintable(comando);
  EXPECT_EQ(valor("SELECT TABELA || ATENDERDECRETO5903 || CAST(LINHA AS INTEGER) || MASCARA FROM CONFIGETIQUETA "
                  "WHERE CODETIQ = '004'")
              .toString(),
            QStringLiteral("PS16###,##0.00"));
  EXPECT_EQ(valor("SELECT ROTULO FROM CONFIGETIQUETACAMPOS WHERE CODETIQ = '004' AND CAMPO = 'PRODUTO.DESCRICAO'")
              .toString(),
            QStringLiteral("Desc:"));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONFIGETIQUETACAMPOS WHERE CODETIQ = ''"), 0);
}

TEST_F(JanelasEtiquetas, AlteracaoPeloChamadorEExclusaoComOsCampos)
{
  auto* j = abreEditor("P");
  // The caller may give the code without zeros: "1" opens layout 001 directly in change mode,
  // without asking for a code.
  j->PAbreParaAlterar("1");
  EXPECT_EQ(j->Modo(), QStringLiteral("A"));
  EXPECT_EQ(habilitados({"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtOk", "BtCancel", "BtSair"}),
            (QStringList{"BtOk", "BtCancel"}));
  // The chosen fields are rebuilt from the stored command. Its third column, ESTOQUE_TMP, is not a
  // choice of the user and must not appear.
  EXPECT_EQ(jetT_itens(lista("MostraImp")), (QStringList{"PRODUTO.DESCRICAO", "PRODUTO.PRECO"}));
  ed("NomeEtiq")->setText("GONDOLA NOVA");
  teste::clica(j, "BtOk");
  EXPECT_EQ(valor("SELECT NOME FROM CONFIGETIQUETA WHERE CODETIQ = '001'").toString(), QStringLiteral("GONDOLA NOVA"));
  delete janela.data();

  // Consultar, then Excluir the layout shown: its field rows go with it.
  j = abreEditor("P");
  tecla(Qt::Key_F5);
  ed("CodEtiq")->setText("3");
  tecla(Qt::Key_Return);
  // Code 3 exists, but for owner V, so the editor of P reports it as not registered. A blank code
  // has a message of its own.
  EXPECT_EQ(novasMensagens(), QStringList{"Configuração de etiqueta não cadastrada!"});
  ed("CodEtiq")->setText("");
  tecla(Qt::Key_Return);
  EXPECT_EQ(novasMensagens(), QStringList{"Código da etiqueta não pode ficar em branco!"});
  ed("CodEtiq")->setText("1");
  tecla(Qt::Key_Return);
  EXPECT_EQ(ed("NomeEtiq")->text(), QStringLiteral("GONDOLA NOVA"));
  EXPECT_EQ(habilitados({"BtAlt", "BtExc"}), (QStringList{"BtAlt", "BtExc"}));
  // The answer is prepared before the click, because the question is asked while the click is
  // being handled.
  mensagens->responder(true);
  bt("BtExc")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Deseja excluir o registro?"});
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONFIGETIQUETA WHERE CODETIQ = '001'"), 0);
  // The whole table is counted: its only row belonged to 001, so nothing may be left.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONFIGETIQUETACAMPOS"), 0);
  EXPECT_EQ(ed("NomeEtiq")->text(), QString());
}
