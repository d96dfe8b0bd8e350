// Customer and supplier label layouts: the command of the print list and its
// read-back, the label data module's look-ups on a real database, the
// supplier selection's layout functions, and "Configuração de Etiquetas"
// driven offscreen (modes by access level, the alphabetical print list, the
// field settings of a new layout stored under the code it receives, change,
// consultation and deletion with the field rows).
#include "UApoioCadastros.h"
#include "UCliqueUsuario.h"
#include "core/controles/UExecutorModal.h"
#include "parties/fornecedores/UFFiltroFo.h"
#include "parties/labels/UComandoEtiquetaCliFor.h"
#include "parties/labels/UEtiquetasFornecedor.h"
#include "parties/labels/UFDMPesquisa.h"
#include "parties/labels/UFTabEtqConfigCliFor.h"
#include "reporting/labels/UConfigEtiqueta.h"
#include <QComboBox>
#include <QCheckBox>
#include <QGroupBox>
#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPointer>
#include <functional>

namespace {

// Gives the texts in row order, so a comparison with an expected list checks the order of the
// fields as well as their presence.
QStringList etcT_itens(const QListWidget* l)
{
  QStringList r;
  for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
  return r;
}

// Replaces the selection of a list with exactly the named items. Each text must match one item in
// full; a name found zero times or twice fails, and since ASSERT only returns from this helper,
// the calling test goes on with the items selected so far.
void etcT_seleciona(QListWidget* l, const QStringList& itens)
{
  l->clearSelection();
  for (const QString& t : itens) {
    const auto achados = l->findItems(t, Qt::MatchExactly);
    ASSERT_EQ(achados.size(), 1) << qPrintable(t);
    achados[0]->setSelected(true);
    // The explicit Select flag makes the item current while keeping those selected before it.
    // Without it the list's selection mode decides, and a multiple selection could shrink to its
    // last item.
    l->setCurrentItem(achados[0], QItemSelectionModel::Select);
  }
}

} // namespace

// Takes each command through a round trip: it is built from the field list and the main table,
// compared letter by letter, then parsed back into the same fields in the same order.
TEST(ComandoEtiquetaCliFor, MontaOComandoELeDeVolta)
{
  // The joins follow from the fields. A CIDADES column adds the city join and a CLIENTECONTATOS
  // column the contacts join, whatever its place in the list. Each join carries a space on both
  // sides, hence the two spaces between joins in the third case, while a command without joins
  // ends right after the table name.
  const struct {
    QStringList campos;
    const char* tabela;
    const char* esperado;
  } casos[] = {
    {{"FORNECE.NOME", "FORNECE.CEP"}, "FORNECE", " SELECT FORNECE.NOME,FORNECE.CEP FROM FORNECE"},
    {{"CIDADES.CIDADE", "FORNECE.NOME"}, "FORNECE",
     " SELECT CIDADES.CIDADE,FORNECE.NOME FROM FORNECE LEFT OUTER JOIN CIDADES ON (FORNECE.CODCIDADE = "
     "CIDADES.CODCIDADE) "},
    {{"CLIENTE.NOME", "CLIENTECONTATOS.CONTATO", "CIDADES.ESTADO"}, "CLIENTE",
     " SELECT CLIENTE.NOME,CLIENTECONTATOS.CONTATO,CIDADES.ESTADO FROM CLIENTE LEFT OUTER JOIN CIDADES ON "
     "(CLIENTE.CODCIDADE = CIDADES.CODCIDADE)  LEFT OUTER JOIN CLIENTECONTATOS ON (CLIENTECONTATOS.CODCLIENTE = "
     "CLIENTE.CODCLIENTE) "},
  };
  for (const auto& c : casos) {
    const QString comando = TComandoEtiquetaCliFor::FMontaComando(c.campos, c.tabela);
    EXPECT_EQ(comando, QString::fromLatin1(c.esperado));
    EXPECT_EQ(TComandoEtiquetaCliFor::FCamposDoComando(comando), c.campos);
  }
  EXPECT_EQ(TComandoEtiquetaCliFor::FTabelaPrincipal("F"), QStringLiteral("FORNECE"));
  EXPECT_EQ(TComandoEtiquetaCliFor::FTabelaPrincipal("C"), QStringLiteral("CLIENTE"));
  // The position is the row at which a field is to be inserted to keep the list sorted.
  // FORNECE.CODFORNEC falls after FORNECE.CEP and before FORNECE.NOME, so 2; FORNECE.TELEFONE
  // sorts after all three and gives 3, the list's size, which means appending.
  const QStringList lista = {"CIDADES.CIDADE", "FORNECE.CEP", "FORNECE.NOME"};
  EXPECT_EQ(TComandoEtiquetaCliFor::FPosicaoAlfabetica(lista, "AAA.X"), 0);
  EXPECT_EQ(TComandoEtiquetaCliFor::FPosicaoAlfabetica(lista, "FORNECE.CODFORNEC"), 2);
  EXPECT_EQ(TComandoEtiquetaCliFor::FPosicaoAlfabetica(lista, "FORNECE.TELEFONE"), 3);
}

// Every test starts with layout 004, which belongs to owner 'P'. It must stay out of the supplier
// look-ups, yet it takes up a code, so the first supplier layout saved through the editor becomes
// 005.
class EtiquetasCliFor : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    executar("INSERT INTO CONFIGETIQUETA (CODETIQ, NOME, TABELA, COMANDO) VALUES ('004', 'PRODUTOS', 'P', "
             "' Select PRODUTO.DESCRICAO From Produto ')");
  }

  // Opens the editor for suppliers, which is what tag 1 selects. Without a code it opens idle;
  // with one, such as "5", it goes straight to the alteration of that layout. Both values are set
  // before the window is handed back to `abre`.
  TFTabEtqConfigCliFor* abreEditor(const QString& codigo = {})
  {
    return abre<TFTabEtqConfigCliFor>([&] {
      auto* j = new TFTabEtqConfigCliFor;
      j->setTag(1);
      j->setCodigoInicial(codigo);
      return j;
    });
  }
  // Searches the window `janela` points to at the moment of the call, so the editor must be the
  // current window by then.
  QListWidget* lista(const char* nome) const { return janela->findChild<QListWidget*>(QString::fromLatin1(nome)); }
};

TEST_F(EtiquetasCliFor, ModuloDeDadosELayoutsDoFornecedor)
{
  // Layout 005 has four columns in its command, but only three get a settings row below.
  // CIDADES.CIDADE is left without one so that the defaults can be checked. Layout 006 has no
  // command at all.
  executar("INSERT INTO CONFIGETIQUETA (CODETIQ, NOME, TABELA, COMANDO) VALUES ('005', 'ENVELOPE', 'F', "
           "' SELECT FORNECE.NOME,FORNECE.CEP,FORNECE.CODCIDADE,CIDADES.CIDADE FROM FORNECE LEFT OUTER JOIN CIDADES "
           "ON (FORNECE.CODCIDADE = CIDADES.CODCIDADE) ')");
  executar("INSERT INTO CONFIGETIQUETA (CODETIQ, NOME, TABELA) VALUES ('006', 'A VAZIA', 'F')");
  executar("INSERT INTO CONFIGETIQUETACAMPOS (CODETIQ, CAMPO, ROTULO, NAOQUEBRALINHA, ALINHAMENTO, TAMANHOFONTE, "
           "ESPSUPERIOR) VALUES ('005', 'FORNECE.NOME', 'Nome:', 'S', 'D', 12, 0.5)");
  executar("INSERT INTO CONFIGETIQUETACAMPOS (CODETIQ, CAMPO, MASCARA) VALUES ('005', 'FORNECE.CEP', '##.###-###')");
  executar("INSERT INTO CONFIGETIQUETACAMPOS (CODETIQ, CAMPO, MASCARA) VALUES ('005', 'FORNECE.CODCIDADE', "
           "'###,##0.00')");

  TFDMPesquisa dm;
  dm.setTabela("F");
  dm.PAbreListaEtiquetas();
  // The list is sorted by name, not by code: "A VAZIA" (006) comes before "ENVELOPE" (005). The
  // 'P' layout does not appear.
  EXPECT_EQ(dm.ListaEtiquetas(), (QList<QPair<QString, QString>>{{"006", "A VAZIA"}, {"005", "ENVELOPE"}}));
  // A short code is completed before the search, so "5" finds 005. The owner is part of the key:
  // 005 does not exist for 'C', nor 004 for 'F'.
  EXPECT_TRUE(dm.FExisteEtiqueta("5", "F"));
  EXPECT_FALSE(dm.FExisteEtiqueta("5", "C"));
  EXPECT_FALSE(dm.FExisteEtiqueta("4", "F"));
  // Counts the columns of the stored command, not the settings rows, so 4 and not 3.
  EXPECT_EQ(dm.FQuantidadeCampos("5", "F"), 4);
  ASSERT_TRUE(dm.ConfigEtiquetaPesq().has_value());
  EXPECT_EQ(dm.ConfigEtiquetaPesq()->Nome, QStringLiteral("ENVELOPE"));
  // A layout without a command and an unknown code both count 0. What ConfigEtiquetaPesq holds
  // depends on the latest look-up: it had ENVELOPE after the count for 5 and is empty after the
  // unknown 9, so the order of these calls matters.
  EXPECT_EQ(dm.FQuantidadeCampos("6", "F"), 0);
  EXPECT_EQ(dm.FQuantidadeCampos("9", "F"), 0);
  EXPECT_FALSE(dm.ConfigEtiquetaPesq().has_value());

  // Loads the settings rows that the look-ups below read. They are asked by the bare column name,
  // without the table.
  dm.PCarregaCamposEtiqueta("005");
  ASSERT_EQ(dm.CamposEtiqueta().size(), 3);
  EXPECT_EQ(dm.FRotuloCampo("NOME"), QStringLiteral("Nome:"));
  EXPECT_EQ(dm.FRotuloCampo("CIDADE"), QString());
  // The stored flag says "does not break", so the answer is its opposite: 'S' gives false. An
  // empty flag (CEP) and a missing row (CIDADE) both give true.
  EXPECT_FALSE(dm.FQuebraLinha("NOME"));
  EXPECT_TRUE(dm.FQuebraLinha("CEP"));
  EXPECT_TRUE(dm.FQuebraLinha("CIDADE"));
  EXPECT_EQ(dm.FTamanhoFonte("NOME"), 12);
  EXPECT_EQ(dm.FTamanhoFonte("CIDADE"), 0);
  EXPECT_EQ(dm.FAlinhamento("NOME"), QStringLiteral("D"));
  // The default is 'E' both for a row with no alignment stored and for a column with no row.
  EXPECT_EQ(dm.FAlinhamento("CEP"), QStringLiteral("E"));
  EXPECT_EQ(dm.FAlinhamento("CIDADE"), QStringLiteral("E"));
  EXPECT_DOUBLE_EQ(dm.FEspacoSuperior("NOME"), 0.5);
  EXPECT_DOUBLE_EQ(dm.FEspacoSuperior("CIDADE"), 0);
  // Without a mask the value passes unchanged. An edit mask is filled from the left and shows an
  // asterisk for each digit it lacks, so "1301" becomes "13.01*-***". A number mask takes a point
  // or a comma as the decimal mark, drops leading zeros ("00010" gives "10,00") and returns text
  // that is not a number as it came.
  const struct {
    const char* campo;
    const char* valor;
    const char* esperado;
  } formatos[] = {
    {"CIDADE", "CAMPINAS", "CAMPINAS"},     {"NOME", "ALFA", "ALFA"},
    {"CEP", "13010100", "13.010-100"},      {"CEP", "1301", "13.01*-***"},
    {"CODCIDADE", "1234.5", "1.234,50"},    {"CODCIDADE", "1234,5", "1.234,50"},
    {"CODCIDADE", "00010", "10,00"},        {"CODCIDADE", "ABC", "ABC"},
  };
  for (const auto& f : formatos)
    EXPECT_EQ(dm.FFormataCampo(f.campo, f.valor), QString::fromUtf8(f.esperado)) << f.campo << " " << f.valor;

  // The supplier selection's layout hooks.
  EXPECT_EQ(FLayoutsEtiquetaFornecedor().size(), 2);
  // A layout counts as configured when it belongs to the suppliers and its command has fields: 006
  // fails for want of a command, 004 because of its owner.
  EXPECT_TRUE(FLayoutEtiquetaFornecedorConfigurado("005"));
  EXPECT_FALSE(FLayoutEtiquetaFornecedorConfigurado("006"));
  EXPECT_FALSE(FLayoutEtiquetaFornecedorConfigurado("004"));
  TGanchosEtiquetaFornecedor g;
  PPreencheGanchosLayoutFornecedor(g);
  ASSERT_TRUE(g.Layouts && g.LayoutConfigurado && g.ConfiguraLayout);
  // This function leaves the printing hook empty, so whoever needs to print from the selection has
  // to set it elsewhere.
  EXPECT_FALSE(g.ImprimeLayout);
  EXPECT_TRUE(g.LayoutConfigurado("5"));
  // The selection's code check asks the data module for the layout.
  ASSERT_TRUE(g.ExisteLayout);
  EXPECT_TRUE(g.ExisteLayout("6")) << "a layout not yet configured exists all the same";
  EXPECT_TRUE(g.ExisteLayout("005"));
  EXPECT_FALSE(g.ExisteLayout("4"));
}

// "Configuração de Etiquetas" opened from the supplier selection's
// "&Configurar" with "Personalizado" and driven with its keys and buttons:
// after each step the enabled buttons, the editable fields and the focus.
TEST_F(EtiquetasCliFor, EstadosPorModoPeloUsuario)
{
  // The one layout that all the editor runs of this test work on. No step confirms with BtOk, so
  // it is still there, unchanged, for the later runs.
  executar("INSERT INTO CONFIGETIQUETA (CODETIQ, NOME, TABELA, COMANDO) VALUES ('005', 'ENVELOPE', 'F', "
           "' SELECT FORNECE.NOME,FORNECE.CEP FROM FORNECE')");
  const QStringList botoes = {"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtOk", "BtCancel", "BtSair"};
  const QStringList parado = {"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtSair"};
  // One step of a script, not an independent case: each step starts in the state the one before it
  // left, so inserting or moving a step changes what the following ones see. An empty `modo` is
  // the idle editor.
  struct Passo {
    const char* nome;
    std::function<void()> faz;
    QStringList botoes;
    QStringList editaveis; // among CodEtiq, NomeEtiq and the two lists
    const char* foco;      // object name, or "" when not looked at
    const char* modo;
  };
  // Reads `janela` when called, so the same function serves every editor that `configura` opens.
  // The names come out in the order of the loop, which the expected lists must keep.
  const auto editaveis = [this] {
    QStringList r;
    for (const char* n : {"CodEtiq", "NomeEtiq", "MostraCampos", "MostraImp"})
      if (janela->findChild<QWidget*>(n)->isEnabled()) r << n;
    return r;
  };
  // Returns a step to be run later; nothing is typed while the table is being built. The text goes
  // to whatever has the focus, so the step before it must leave the focus on CodEtiq.
  const auto codigo = [this](const char* texto) {
    return [this, texto] {
      digita(QString::fromLatin1(texto));
      tecla(Qt::Key_Return);
    };
  };
  // CodEtiq is missing on purpose: while a layout is being edited its code is fixed, and a new one
  // gets its code on saving.
  const QStringList edita = {"NomeEtiq", "MostraCampos", "MostraImp"};
  // Esc and Cancelar end the mode but leave the window open, which is why the script can go on
  // after them. From a consulted layout F3 enters the alteration without asking the code again,
  // and a refused code keeps the mode and the focus so that another can be typed.
  const QList<Passo> passos = {
    {"opened idle", [] {}, parado, {}, "BtInc", ""},
    {"F2 inclusion", [this] { tecla(Qt::Key_F2); }, {"BtOk", "BtCancel"}, edita, "NomeEtiq", "I"},
    {"Esc cancels", [this] { tecla(Qt::Key_Escape); }, parado, {}, "BtInc", ""},
    {"F3 alteration asks the code", [this] { tecla(Qt::Key_F3); }, {"BtOk", "BtCancel"}, {"CodEtiq"}, "CodEtiq", "A"},
    {"code 5 found and editable", codigo("5"), {"BtOk", "BtCancel"}, edita, "NomeEtiq", "A"},
    {"Cancelar", [this] { teste::clica(janela, "BtCancel"); }, parado, {}, "BtInc", ""},
    {"F5 consultation", [this] { tecla(Qt::Key_F5); }, {"BtCancel"}, {"CodEtiq"}, "CodEtiq", "C"},
    {"code 5 shown", codigo("5"), {"BtAlt", "BtExc", "BtCancel"}, {}, "", "C"},
    {"F3 on the shown layout", [this] { tecla(Qt::Key_F3); }, {"BtOk", "BtCancel"}, edita, "NomeEtiq", "A"},
    {"Esc again", [this] { tecla(Qt::Key_Escape); }, parado, {}, "BtInc", ""},
    {"F4 exclusion asks the code", [this] { tecla(Qt::Key_F4); }, {"BtOk", "BtCancel"}, {"CodEtiq", "NomeEtiq"},
     "CodEtiq", "E"},
    {"unknown code refused", codigo("7"), {"BtOk", "BtCancel"}, {"CodEtiq", "NomeEtiq"}, "CodEtiq", "E"},
    {"Esc leaves the exclusion", [this] { tecla(Qt::Key_Escape); }, parado, {}, "BtInc", ""},
  };
  TGanchosEtiquetaFornecedor g;
  PPreencheGanchosLayoutFornecedor(g);
  // The hooks are set on the class, not on a window, so they must be in place before the selection
  // is used and are emptied at the end of the test.
  TFFiltroFo::setGanchosEtiqueta(g);
  // The editor is run by the selection's "&Configurar"; `passos` is played in it.
  const auto configura = [&](const char* codEtiq, const std::function<void()>& noEditor) {
    auto* filtro = abre<TFFiltroFo>([] {
      auto* f = new TFFiltroFo;
      f->setModo(2);
      return f;
    });
    // A guarded pointer: it becomes null if the window goes away by itself, and deleting null does
    // nothing.
    QPointer<QWidget> selecao = filtro;
    teste::clica(filtro, "RbPersonalizado");
    ed("EdCodEtiq")->setText(QString::fromLatin1(codEtiq));
    int abertos = 0;
    // Takes the place of the dialog's own modal loop, so it has to be installed before the click
    // on BtConfig. A dialog other than the editor is rejected and not counted.
    TExecutorModal::setExecutor([&](QDialog* d) {
      if (!qobject_cast<TFTabEtqConfigCliFor*>(d)) return int(QDialog::Rejected);
      ++abertos;
      mostra(d);
      // The helpers act on `janela`, so it points to the editor while `noEditor` runs and returns
      // to the selection before the click handler continues.
      janela = d;
      noEditor();
      janela = selecao;
      // An editor still open is closed as rejected; one that closed itself keeps the result it
      // set.
      return d->isVisible() ? (d->done(QDialog::Rejected), d->result()) : d->result();
    });
    teste::clica(filtro, "BtConfig");
    // Without this count the checks in `noEditor` could be skipped unnoticed, should the button
    // open no editor.
    EXPECT_EQ(abertos, 1);
    janela = selecao;
    delete janela.data();
  };
  configura("", [&] {
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Configuração de Etiquetas"));
    for (const Passo& p : passos) {
      SCOPED_TRACE(p.nome);
      p.faz();
      processa();
      // Takes away the messages of the step, such as the refusal of code 7, since only the state
      // of the window is compared here.
      novasMensagens();
      EXPECT_EQ(habilitados(botoes), p.botoes);
      EXPECT_EQ(editaveis(), p.editaveis);
      if (*p.foco) EXPECT_EQ(foco() ? foco()->objectName() : QString(), QString::fromLatin1(p.foco));
      EXPECT_EQ(static_cast<TFTabEtqConfigCliFor*>(janela.data())->Modo(), QString::fromLatin1(p.modo));
    }
  });
  // Opened on a code: alteration of that layout at once.
  configura("5", [&] {
    EXPECT_EQ(habilitados(botoes), (QStringList{"BtOk", "BtCancel"}));
    EXPECT_EQ(editaveis(), edita);
    EXPECT_EQ(ed("NomeEtiq")->text(), QStringLiteral("ENVELOPE"));
  });
  // The mode buttons follow the access level; a key of a disabled button does nothing.
  const struct {
    // Level 2 loses only Excluir, level 1 keeps consultation and search, and level 0 keeps only
    // the way out. An empty `foco` is not checked.
    const char* nivel;
    QStringList esperados;
    const char* foco;
  } niveis[] = {
    {"2", {"BtInc", "BtAlt", "BtCons", "BtPesq", "BtSair"}, "BtInc"},
    {"1", {"BtCons", "BtPesq", "BtSair"}, "BtPesq"},
    {"0", {"BtSair"}, ""},
  };
  for (const auto& c : niveis) {
    SCOPED_TRACE(c.nivel);
    // Set before the windows are opened, so the editor sees this level from its start.
    nivel = QString::fromLatin1(c.nivel);
    configura("", [&] {
      EXPECT_EQ(habilitados(botoes), c.esperados);
      if (*c.foco) EXPECT_EQ(foco()->objectName(), QString::fromLatin1(c.foco));
      const QList<QPair<const char*, int>> teclas = {
        {"BtInc", Qt::Key_F2}, {"BtAlt", Qt::Key_F3}, {"BtExc", Qt::Key_F4}, {"BtCons", Qt::Key_F5}};
      // Presses only the keys whose button is disabled: F4 for level 2, F2 to F4 for level 1, all
      // four for level 0. The buttons and the empty mode must then be as before.
      for (const auto& t : teclas)
        if (!c.esperados.contains(t.first)) tecla(t.second);
      EXPECT_EQ(habilitados(botoes), c.esperados);
      EXPECT_EQ(static_cast<TFTabEtqConfigCliFor*>(janela.data())->Modo(), QString());
    });
  }
  EXPECT_TRUE(niveisPedidos.contains("FCDFORNE"));
  TFFiltroFo::setGanchosEtiqueta({});
}

TEST_F(EtiquetasCliFor, InclusaoOrdenaOsCamposEGravaAsConfiguracoesSobONovoCodigo)
{
  auto* j = abreEditor();
  // Nothing stored for the owner yet.
  teste::clica(j, "BtAlt");
  // Layout 004 is stored, but for another owner, so for suppliers there is nothing to alter.
  EXPECT_EQ(novasMensagens(), QStringList{"Não existe nenhum registro na tabela !"});

  tecla(Qt::Key_F2);
  EXPECT_EQ(j->Modo(), QStringLiteral("I"));
  EXPECT_EQ(foco(), ed("NomeEtiq"));
  QListWidget* campos = lista("MostraCampos");
  QListWidget* imp = lista("MostraImp");
  // The contacts column is offered to suppliers too, while the customers' own columns are not.
  EXPECT_TRUE(etcT_itens(campos).contains("CLIENTECONTATOS.CONTATO"));
  EXPECT_TRUE(etcT_itens(campos).contains("CIDADES.CIDADE"));
  EXPECT_FALSE(etcT_itens(campos).contains("CLIENTE.NOME"));

  // The fields are checked before the name: both are missing here and only the message about the
  // fields appears.
  teste::clica(j, "BtOk");
  EXPECT_EQ(novasMensagens(), QStringList{"Não existe nenhum campo selecionado para a Etiqueta !"});
  j->PIncluiSelecionados();
  EXPECT_EQ(novasMensagens(), QStringList{"Você tem de selecionar um item para poder incluir da Etiqueta !"});

  // The two moves show the sorted insertion: CEP and CIDADE arrive after NOME and still end up
  // above it. The button and the method do the same move.
  etcT_seleciona(campos, {"FORNECE.NOME"});
  j->PIncluiSelecionados();
  etcT_seleciona(campos, {"FORNECE.CEP", "CIDADES.CIDADE"});
  bt("BtDir")->click();
  EXPECT_EQ(etcT_itens(imp), (QStringList{"CIDADES.CIDADE", "FORNECE.CEP", "FORNECE.NOME"}));
  EXPECT_FALSE(etcT_itens(campos).contains("FORNECE.NOME"));
  // Moving keeps the item current; the first cannot go up.
  imp->setCurrentRow(0);
  j->PMove(-1);
  EXPECT_EQ(imp->currentRow(), 0);
  // The fields go in sorted, but the user's order wins from then on: CIDADE moves from row 0 to 1,
  // and the command saved below starts with FORNECE.CEP.
  j->PMove(1);
  EXPECT_EQ(etcT_itens(imp), (QStringList{"FORNECE.CEP", "CIDADES.CIDADE", "FORNECE.NOME"}));
  EXPECT_EQ(imp->currentRow(), 1);

  // Settings of a field of the new layout (still without a code).
  imp->setCurrentRow(0);
  // The dialog is shown first because isVisible is false for every child of a hidden window.
  TExecutorModal::setExecutor([](QDialog* d) {
    d->show();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Configurações do Campo FORNECE.CEP"));
    EXPECT_TRUE(d->findChild<QCheckBox*>("chbxQuebraLinha")->isVisible());
    EXPECT_FALSE(d->findChild<QGroupBox*>("gbCodificacao")->isVisible());
    d->findChild<QLineEdit*>("edRotulo")->setText("CEP:");
    d->findChild<QLineEdit*>("edMascara")->setText("##.###-###");
    d->findChild<QPushButton*>("BtOk")->click();
    return d->result();
  });
  j->PConfiguraCampo();
  // With no code yet there is no key to store the settings under, so they wait in CamposPendentes
  // until the layout is saved.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONFIGETIQUETACAMPOS"), 0);
  ASSERT_EQ(j->CamposPendentes().size(), 1);

  // The settings panel in Inclusão writes nothing and refills the bar-code list.
  teste::clica(j, "BtConfigurar");
  auto* cbCampos = janela->findChild<QComboBox*>("CbCampos");
  EXPECT_EQ(cbCampos->count(), 3);
  EXPECT_EQ(cbCampos->currentIndex(), 0);
  teste::clica(j, "BtOkConfig");

  teste::clica(j, "BtOk");
  EXPECT_EQ(novasMensagens(), QStringList{"Nome da etiqueta não pode ficar em branco !"});
  // The refusal comes before any write: no supplier layout exists yet.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONFIGETIQUETA WHERE TABELA = 'F'"), 0);
  ed("NomeEtiq")->setText("ENVELOPE");
  teste::clica(j, "BtOk");
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_EQ(j->result(), QDialog::Accepted);
  // Code 005 follows 004 although that one has another owner, so the numbering is shared by all
  // owners. The city join was added because CIDADES.CIDADE is on the print list.
  EXPECT_EQ(valor("SELECT COMANDO FROM CONFIGETIQUETA WHERE CODETIQ = '005'").toString(),
            QStringLiteral(" SELECT FORNECE.CEP,CIDADES.CIDADE,FORNECE.NOME FROM FORNECE LEFT OUTER JOIN CIDADES ON "
                           "(FORNECE.CODCIDADE = CIDADES.CODCIDADE) "));
  // The parts read F, ENVELOPE, 5 and 35: the last two are the editor's initial lines and text
  // size, which the test never touched.
  EXPECT_EQ(valor("SELECT TABELA || NOME || CAST(LINHA AS INTEGER) || CAST(TAMANHOTEXTO AS INTEGER) "
                  "FROM CONFIGETIQUETA WHERE CODETIQ = '005'")
              .toString(),
            QStringLiteral("FENVELOPE535"));
  EXPECT_EQ(valor("SELECT ROTULO FROM CONFIGETIQUETACAMPOS WHERE CODETIQ = '005' AND CAMPO = 'FORNECE.CEP'").toString(),
            QStringLiteral("CEP:"));
  // The pending settings were written under the new code, and none under a blank one.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONFIGETIQUETACAMPOS WHERE CODETIQ = ''"), 0);
}

TEST_F(EtiquetasCliFor, ArrastarEntreAsListasMoveOsSelecionados)
{
  auto* editor = abreEditor();
  // Opened for suppliers, the caption over the available fields names them.
  EXPECT_EQ(editor->findChild<QLabel*>("LbCampos")->text(), "Campos da tabela FORNECEDOR");
  tecla(Qt::Key_F2);
  QListWidget* campos = lista("MostraCampos");
  QListWidget* imp = lista("MostraImp");
  // Plays a drag by sending the enter and drop events to the viewport, where an item view receives
  // them. The data names only the source list; the fields that move are those selected in it. Both
  // events are handled before sendEvent returns, so the data may live on the stack.
  const auto solta = [](QListWidget* origem, QListWidget* destino) {
    QMimeData dados;
    dados.setData("application/x-orvalis-campos-etiqueta", origem->objectName().toLatin1());
    QDragEnterEvent entra(QPoint(5, 5), Qt::MoveAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(destino->viewport(), &entra);
    EXPECT_TRUE(entra.isAccepted());
    QDropEvent solta(QPointF(5, 5), Qt::MoveAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(destino->viewport(), &solta);
  };
  etcT_seleciona(campos, {"FORNECE.NOME", "CIDADES.CIDADE"});
  solta(campos, imp);
  EXPECT_EQ(etcT_itens(imp), (QStringList{"CIDADES.CIDADE", "FORNECE.NOME"}));
  EXPECT_FALSE(etcT_itens(campos).contains("FORNECE.NOME"));
  // The print list dropped onto itself stays as it is.
  etcT_seleciona(imp, {"FORNECE.NOME"});
  solta(imp, imp);
  EXPECT_EQ(etcT_itens(imp), (QStringList{"CIDADES.CIDADE", "FORNECE.NOME"}));
  // Back to the end of the available list.
  solta(imp, campos);
  // FORNECE.NOME is still the selected item, since the drop of the list onto itself kept the
  // selection.
  EXPECT_EQ(etcT_itens(imp), QStringList{"CIDADES.CIDADE"});
  // Unlike the print list, the available list is not kept sorted: a field that returns goes to the
  // end.
  EXPECT_EQ(etcT_itens(campos).last(), QStringLiteral("FORNECE.NOME"));
  EXPECT_EQ(novasMensagens(), QStringList{});
}

TEST_F(EtiquetasCliFor, AbertoComCodigoAlteraEConsultaExclui)
{
  // The bar-code field is stored as a position counted from 0, so 1 means the second field,
  // FORNECE.CEP, which the combo box must show.
  executar("INSERT INTO CONFIGETIQUETA (CODETIQ, NOME, TABELA, COMANDO, CAMPOUSACODBARRA, USACODBARRA) VALUES "
           "('005', 'ENVELOPE', 'F', ' SELECT FORNECE.NOME,FORNECE.CEP FROM FORNECE', 1, 'S')");
  executar("INSERT INTO CONFIGETIQUETACAMPOS (CODETIQ, CAMPO, ROTULO) VALUES ('005', 'FORNECE.NOME', 'Nome:')");
  auto* j = abreEditor("5");
  EXPECT_EQ(j->Modo(), QStringLiteral("A"));
  EXPECT_EQ(ed("CodEtiq")->text(), QStringLiteral("005"));
  // The print list keeps the order of the command and is not sorted on loading: NOME stays before
  // CEP.
  EXPECT_EQ(etcT_itens(lista("MostraImp")), (QStringList{"FORNECE.NOME", "FORNECE.CEP"}));
  EXPECT_FALSE(etcT_itens(lista("MostraCampos")).contains("FORNECE.NOME"));
  EXPECT_EQ(janela->findChild<QComboBox*>("CbCampos")->currentText(), QStringLiteral("FORNECE.CEP"));
  EXPECT_EQ(habilitados({"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtOk", "BtCancel"}),
            (QStringList{"BtOk", "BtCancel"}));
  // A contacts column does not open for suppliers: warned, and saved all the same.
  etcT_seleciona(lista("MostraCampos"), {"CLIENTECONTATOS.CONTATO"});
  j->PIncluiSelecionados();
  ed("NomeEtiq")->setText("MUDOU");
  teste::clica(j, "BtOk");
  EXPECT_EQ(novasMensagens(), QStringList{"Os campos selecionados não geram um comando correto.\rVerifique e tente "
                                          "novamente !"});
  EXPECT_EQ(valor("SELECT NOME FROM CONFIGETIQUETA WHERE CODETIQ = '005'").toString(), QStringLiteral("MUDOU"));
  EXPECT_TRUE(valor("SELECT COMANDO FROM CONFIGETIQUETA WHERE CODETIQ = '005'").toString().contains(
    "CLIENTECONTATOS.CONTATO"));
  // `j` points to a destroyed window from here until the next editor is assigned to it.
  delete janela.data();

  // Consulta: a code typed as 5 is found; then Excluir deletes it with its field rows.
  j = abreEditor();
  tecla(Qt::Key_F5);
  EXPECT_EQ(j->Modo(), QStringLiteral("C"));
  ed("CodEtiq")->setText("4");
  tecla(Qt::Key_Return);
  // Code 4 exists for owner 'P' only, so for suppliers it is reported as not registered and the
  // field is emptied.
  EXPECT_EQ(novasMensagens(), QStringList{"Configuração de etiqueta não cadastrada !"});
  EXPECT_EQ(ed("CodEtiq")->text(), QString());
  ed("CodEtiq")->setFocus();
  ed("CodEtiq")->setText("5");
  tecla(Qt::Key_Return);
  EXPECT_EQ(ed("NomeEtiq")->text(), QStringLiteral("MUDOU"));
  EXPECT_EQ(habilitados({"BtAlt", "BtExc"}), (QStringList{"BtAlt", "BtExc"}));
  // The answer must be set before the click, because the confirmation is asked during it.
  mensagens->responder(false);
  bt("BtExc")->click();
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONFIGETIQUETA WHERE CODETIQ = '005'"), 1);
  // No changes nothing; the layout is still shown, so Excluir deletes at once.
  mensagens->responder(true);
  teste::clica(j, "BtCancel");
  tecla(Qt::Key_F5);
  ed("CodEtiq")->setText("5");
  tecla(Qt::Key_Return);
  bt("BtExc")->click();
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONFIGETIQUETA WHERE CODETIQ = '005'"), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONFIGETIQUETACAMPOS"), 0);
  // The one row left is layout 004: the deletion reached only the layout shown.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONFIGETIQUETA"), 1);
}
