// "Seleção para Listagem" driven offscreen on a real database: the set-up of
// each mode, the checks of the criteria and of "&Ok" with their messages, the
// tabulated listing printed and consulted on screen, the label grid (marks,
// suppliers typed in, removal, the hand-over to label printing), the detailed
// A4 listing laid out, painted and written as PDF, and "Configuração de
// Consultas e Relatórios" on the VARCOREL rows.
#include "UApoioCadastros.h"
#include "UCliqueUsuario.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "parties/fornecedores/UFCdForne.h"
#include "parties/fornecedores/UFConfigVendas.h"
#include "parties/fornecedores/UFFiltroFo.h"
#include "parties/fornecedores/UListagemTabuladaFornecedor.h"
#include "parties/fornecedores/URelListaFornecedores.h"
#include "parties/pesquisas/UPesqFornece.h"
#include "registers/master/UFrmCadastro.h"
#include <QAbstractItemView>
#include <QCheckBox>
#include <QKeyEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QListWidget>
#include <QMainWindow>
#include <QToolBar>
#include <QPaintEngine>
#include <QPicture>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>
#include <QMouseEvent>
#include <QTableWidget>

namespace {

QString ffoT_texto(const QTableWidget* g, int l, int c)
{
  const QTableWidgetItem* i = g->item(l, c);
  return i ? i->text() : QString();
}

} // namespace

class FiltroFornecedores : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    EmpresaAtual = "01";
    LivreFornecedor1 = "Ramo:";
    LivreFornecedor2 = "Região:";
    for (const char* sql : {
           "UPDATE OR INSERT INTO ESTADOS (ESTADO) VALUES ('SP') MATCHING (ESTADO)",
           "UPDATE OR INSERT INTO ESTADOS (ESTADO) VALUES ('MG') MATCHING (ESTADO)",
           "INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('00010', 'CAMPINAS', 'SP')",
           "INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('00020', 'UBERABA', 'MG')",
           "INSERT INTO TIPOFOR (CODTIPO, DESCTIPO) VALUES ('001', 'INDUSTRIA')",
           "INSERT INTO CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, ANALSINT) VALUES (10, '2.1.01', '01', "
           "'FORNECEDORES', 'A')",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('0101001', 'COMPRAS', 'D')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, NOMEFANTASIA, CODTIPO, ESTADO, CODCIDADE, PESSOA_FJ, CGCCPF, "
           "CEP, CTCTBRED, CONTACX, COMISSAO, CAMPOLIVRE1, OBSERVACAO) VALUES ('000001', 'ALFA', 'ALFA LTDA', '001', "
           "'SP', '00010', 'J', '11222333000181', '13045210', 10, '0101001', 1500, 'METAL', 'Entrega às terças.')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, CODTIPO, ESTADO, CODCIDADE, PESSOA_FJ, CGCCPF, COMISSAO) "
           "VALUES ('000002', 'BETA', '001', 'SP', '00010', 'F', '12345678901', 250.5)",
           "INSERT INTO FORNECE (CODFORNEC, NOME, ESTADO, CODCIDADE, PESSOA_FJ) VALUES ('000003', 'GAMA', 'SP', '99999', 'X')",
           "INSERT INTO COMPFORNECE (CONTAREDU, CODEMPRESA, CODFORNEC) VALUES (10, '01', '000001')",
         })
      executar(sql);
  }
  void TearDown() override
  {
    TFFiltroFo::setGanchosEtiqueta({});
    delete FPesqFornece;
    VCodFornecPesq.clear();
    VNomeFornecPesq.clear();
    TesteCadastro::TearDown();
  }

  void coluna(int ordem, const char* tabela, const char* campo, const char* descricao, int tamanho,
              const char* mascara = "", const char* total = "N", const char* padrao = "S")
  {
    TConsulta q(conexao());
    q.setSQL("INSERT INTO VARCOREL (ORDPAD, TABELA, CAMPO, NOMEFORM, DESCRICAO, ORDEM, PADRAO, SELECIONADO, "
             "TAMANHO, MASCARA, TOTALCOL) VALUES (:O, :T, :C, 'FFILTROFO', :D, :O, :P, 'N', :TAM, :M, :TOT)");
    q.ParamByName("O").setAsInteger(ordem);
    q.ParamByName("T").setAsString(tabela);
    q.ParamByName("C").setAsString(campo);
    q.ParamByName("D").setAsString(descricao);
    q.ParamByName("P").setAsString(padrao);
    q.ParamByName("TAM").setAsInteger(tamanho);
    q.ParamByName("M").setAsString(mascara);
    q.ParamByName("TOT").setAsString(total);
    q.ExecSQL();
  }
  void colunasPadrao()
  {
    coluna(0, "FORNECE", "NOME", "Nome", 10);
    coluna(1, "FORNECE", "CODTIPO", "Tipo", 5);
    coluna(2, "FORNECE", "COMISSAO", "Valor", 12, "###,##0.00", "S");
  }

  TFFiltroFo* abreFiltro(int modo)
  {
    return abre<TFFiltroFo>([modo] {
      auto* j = new TFFiltroFo;
      j->setModo(modo);
      return j;
    });
  }
  TFFiltroFo* j() const { return static_cast<TFFiltroFo*>(janela.data()); }
  QRadioButton* rb(const char* nome) const { return janela->findChild<QRadioButton*>(QString::fromLatin1(nome)); }
  QTableWidget* grade(const char* nome) const { return janela->findChild<QTableWidget*>(QString::fromLatin1(nome)); }
  QString status() const { return janela->findChild<QStatusBar*>("StatusBar")->currentMessage(); }
  // The destination dialog answers with that button (and the listing goes to a file for "BtImprimir").
  QString destino(const char* botao)
  {
    const QString arquivo = QFileInfo(caminhoBanco()).absolutePath() + QStringLiteral("/fornecedores.prn");
    executar(QStringLiteral("INSERT INTO RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, "
                            "LINHASRODAPE, PORTA) VALUES ('PAG', 'FCdForne', '*DEFAULT*', 66, 0, 0, '%1')")
               .arg(arquivo));
    const QString nome = QString::fromLatin1(botao);
    TExecutorModal::setExecutor([this, nome](QDialog* d) {
      dialogos << d->objectName();
      if (aoMostrarDestino) aoMostrarDestino();
      if (d->objectName() == u"PreviewListaFornecedores") return int(QDialog::Rejected);
      d->show();
      processa();
      if (auto* b = d->findChild<QPushButton*>(nome)) b->click();
      if (d->isVisible()) d->done(QDialog::Rejected);
      return d->result();
    });
    return arquivo;
  }
  // Leaves the field with Enter: its exit check runs.
  // Mode 2 with "Personalizado" on layout 001: the suppliers named from `de`
  // to `ate` loaded into the label grid.
  QTableWidget* etiquetasPersonalizadas(const char* de, const char* ate)
  {
    abreFiltro(2);
    rb("RbPersonalizado")->click();
    ed("EdCodEtiq")->setText("1");
    enter(ed("EdCodEtiq"));
    ed("EdNomeIni")->setText(de);
    ed("EdNomeFim")->setText(ate);
    bt("BtOk")->click();
    return grade("GridEtiq");
  }
  // The key is released where the focus has gone, as on a real keyboard.
  void enter(QWidget* campo)
  {
    campo->setFocus();
    QKeyEvent aperta(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(campo, &aperta);
    QWidget* solta = QApplication::focusWidget() ? QApplication::focusWidget() : campo;
    QKeyEvent solto(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(solta, &solto);
  }
  // The supplier search answers by choosing the first supplier found for that
  // name (typed, Enter to search, Enter to choose), or is left with "Sair"
  // when none is given; the selection is the active window again afterwards.
  void pesquisaEscolhe(const QString& nome)
  {
    TExecutorModal::setExecutor([this, nome](QDialog* d) {
      auto* p = qobject_cast<TFPesqFornece*>(d);
      if (!p) return int(QDialog::Rejected);
      ++pesquisas;
      QPointer<QDialog> aberta = d;
      mostra(d);
      if (nome.isEmpty()) {
        d->findChild<QPushButton*>("BtSair")->click();
      } else {
        auto* texto = d->findChild<QLineEdit*>("Texto");
        texto->setText(nome);
        teclaEm(texto, Qt::Key_Return, "\r");
        teclaEm(d->findChild<QWidget*>("Grade"), Qt::Key_Return, "\r");
      }
      const int r = aberta ? aberta->result() : int(QDialog::Accepted);
      if (aberta && aberta->isVisible()) aberta->close();
      janela->activateWindow();
      QApplication::setActiveWindow(janela);
      return r;
    });
  }
  int pesquisas = 0;

  static QString conteudo(const QString& arquivo)
  {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
  }
  QStringList dialogos;
  std::function<void()> aoMostrarDestino; // looks at the window while a dialog is up
};

// ------------------------------------------------------------------ set-up and checks

// Each mode driven with the window's own buttons: after each step the
// enabled controls, the groups shown, the tab and the focus.
TEST_F(FiltroFornecedores, EstadosPorModoPeloUsuario)
{
  TGanchosEtiquetaFornecedor g;
  g.Layouts = [] { return QList<QPair<QString, QString>>{{"001", "ETIQUETA A4"}}; };
  TFFiltroFo::setGanchosEtiqueta(g);
  const QStringList controles = {"RbTabulado", "RbTotal", "RbPersonalizado", "EdCodIni", "EdNomeIni", "EdCodFim",
                                 "EdNomeFim", "EdCodEtiq", "CbEtiq", "BtOk", "BtConfig", "BtImp", "BtLimpar", "BtSair"};
  const QStringList grupos = {"RgOrdem", "GrpSelecao", "RgRelatorio", "GrpEtiqueta", "GridEtiq", "GridResultado"};
  // Shown: on the current tab and not hidden inside it.
  const auto mostrados = [&] {
    auto* abas = janela->findChild<QTabWidget*>("PageControl");
    QStringList r;
    for (const QString& n : grupos) {
      auto* w = janela->findChild<QWidget*>(n);
      if (abas->currentWidget()->isAncestorOf(w) && w->isVisibleTo(abas->currentWidget())) r << n;
    }
    return r;
  };
  const auto habilitadosTodos = [&] {
    QStringList r;
    for (const QString& n : controles)
      if (janela->findChild<QWidget*>(n)->isEnabled()) r << n;
    return r;
  };
  const auto clica = [this](const char* nome) { return [this, nome] { teste::clica(janela, nome); }; };
  struct Passo {
    const char* nome;
    std::function<void()> faz;
    QStringList habilitados;
    QStringList mostrados;
    const char* foco; // "" when not looked at
    QStringList mensagens;
  };
  const QStringList selecao = {"RgOrdem", "GrpSelecao", "RgRelatorio", "GrpEtiqueta"};
  const QStringList base = {"RbTabulado", "EdNomeIni", "EdNomeFim", "BtOk", "BtLimpar", "BtSair"};
  const auto com = [&](QStringList l, const QStringList& mais) {
    l << mais;
    QStringList r;
    for (const QString& n : controles)
      if (l.contains(n)) r << n;
    return r;
  };
  const auto sem = [](QStringList l, const QStringList& menos) {
    for (const QString& n : menos) l.removeAll(n);
    return l;
  };
  const struct {
    int modo;
    QList<Passo> passos;
  } casos[] = {
    {0,
     {
       {"listing opened", [] {}, com(base, {"RbTotal", "BtConfig"}), selecao, "EdNomeIni", {}},
       {"Numérica swaps the edits", clica("RbNumerica"),
        com(sem(base, {"EdNomeIni", "EdNomeFim"}), {"RbTotal", "EdCodIni", "EdCodFim", "BtConfig"}), selecao,
        "EdCodIni", {}},
       {"Total disables Configurar", clica("RbTotal"),
        com(sem(base, {"EdNomeIni", "EdNomeFim"}), {"RbTotal", "EdCodIni", "EdCodFim"}), selecao, "", {}},
       {"Tabulado without columns", [this] {
          teste::clica(janela, "RbTabulado");
          teste::clica(janela, "BtOk");
        },
        sem(com(base, {"RbTotal", "EdCodIni", "EdCodFim"}), {"EdNomeIni", "EdNomeFim", "BtOk"}), selecao, "",
        {"Não existem campos definidos para este relatório."}},
       {"Limpar", clica("BtLimpar"), com(base, {"RbTotal", "BtConfig"}), selecao, "EdNomeIni", {}},
     }},
    {1,
     {
       {"consultation opened", [] {}, com(base, {"RbTotal", "BtConfig"}), {"RgOrdem", "GrpSelecao"}, "EdNomeIni",
        {}},
     }},
    {2,
     {
       {"labels opened", [] {}, com(base, {"RbPersonalizado", "BtConfig"}), selecao, "EdNomeIni", {}},
       {"Personalizado opens the layout", clica("RbPersonalizado"),
        com(base, {"RbPersonalizado", "EdCodEtiq", "CbEtiq", "BtConfig"}), selecao, "EdCodEtiq", {}},
       {"Ok without a layout", clica("BtOk"), com(base, {"RbPersonalizado", "EdCodEtiq", "CbEtiq", "BtConfig"}),
        selecao, "", {"Informe qual etiqueta."}},
       {"Tabulado closes it", clica("RbTabulado"), com(base, {"RbPersonalizado"}), selecao, "", {}},
       {"Ok loads the label grid", clica("BtOk"),
        com(sem(base, {"BtOk"}), {"RbPersonalizado", "BtImp"}), {"GridEtiq"}, "", {}},
       {"Limpar", clica("BtLimpar"), com(base, {"RbPersonalizado", "BtConfig"}), selecao, "EdNomeIni", {}},
       {"Personalizado, layout 1 and Ok", [this] {
          teste::clica(janela, "RbPersonalizado");
          saiCom(ed("EdCodEtiq"), "1");
          teste::clica(janela, "BtOk");
        },
        com(sem(base, {"BtOk"}), {"RbPersonalizado", "EdCodEtiq", "CbEtiq", "BtImp"}), {"GridEtiq"}, "", {}},
       {"Esc on the grid clears", [this] { tecla(Qt::Key_Escape); }, com(base, {"RbPersonalizado"}), selecao, "",
        {}},
     }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.modo);
    abreFiltro(c.modo);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Seleção para Listagem"));
    novasMensagens();
    for (const Passo& p : c.passos) {
      SCOPED_TRACE(p.nome);
      p.faz();
      processa();
      EXPECT_EQ(novasMensagens(), p.mensagens);
      EXPECT_EQ(habilitadosTodos(), p.habilitados);
      EXPECT_EQ(mostrados(), p.mostrados);
      if (*p.foco) EXPECT_EQ(foco() ? foco()->objectName() : QString(), QString::fromLatin1(p.foco));
    }
    janela->close();
    processa();
  }
}

// Over the main window's client area: centred, raised by half the tool bar.
TEST_F(FiltroFornecedores, CentradaSobreAJanelaPrincipal)
{
  QMainWindow principal;
  auto* barra = new QToolBar(&principal);
  barra->setObjectName("ToolBar1");
  barra->setFixedHeight(41);
  principal.addToolBar(barra);
  auto* cliente = new QWidget(&principal);
  principal.setCentralWidget(cliente);
  principal.setGeometry(30, 20, 1200, 900);
  principal.show();
  processa();
  abreFiltro(0);
  processa();
  const QPoint esperado = cliente->mapToGlobal(QPoint(cliente->width() / 2 - janela->width() / 2,
                                                      cliente->height() / 2 - janela->height() / 2 - 41 / 2));
  EXPECT_EQ(janela->pos(), esperado);
  janela->close();
  processa();
}

TEST_F(FiltroFornecedores, ChecagensDosCamposEDoOk)
{
  struct Caso {
    const char* campo;
    const char* valor;
    bool pelaTeclaEnter;
    QString mensagem;
  };
  const Caso casos[] = {
    {"EdCodTipo", "9", true, "Tipo de fornecedor inválido!"},
    {"EdCodTipo", "9", false, "Tipo de fornecedor inválido!"},
    {"EdEstado", "XX", true, "Estado inválido"},
    {"EdEstado", "XX", false, "Estado inválido!"},
    {"EdCodCidade", "10", false, "Código da Cidade não Cadastrado!"},
    {"EdCodCidade", "10", true, "O estado não pode ficar em branco para validar a cidade."},
    {"EdPessoa", "X", true, "Tipo de pessoa inválido!"},
    {"EdPessoa", "X", false, "Tipo de pessoa inválido!"},
    {"EdCodLinha", "77", true, "Linha inválida!"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.campo) + (c.pelaTeclaEnter ? " Enter" : " Ok"));
    abreFiltro(0);
    novasMensagens();
    QLineEdit* e = ed(c.campo);
    e->setText(QString::fromUtf8(c.valor));
    if (c.pelaTeclaEnter)
      enter(e);
    else
      bt("BtOk")->click();
    EXPECT_EQ(novasMensagens(), QStringList{c.mensagem});
    if (c.mensagem != QStringLiteral("O estado não pode ficar em branco para validar a cidade.")) {
      EXPECT_TRUE(e->text().isEmpty());
      EXPECT_EQ(foco(), e);
    }
    // A failing check stops "&Ok" before anything is disabled.
    EXPECT_TRUE(bt("BtOk")->isEnabled());
    janela->close();
    processa();
  }
}

TEST_F(FiltroFornecedores, CodigosDigitadosDoFornecedor)
{
  abreFiltro(0);
  rb("RbNumerica")->click();
  // Typed text reaches the database only as a value.
  ed("EdCodIni")->setText("1' OR");
  enter(ed("EdCodIni"));
  EXPECT_EQ(novasMensagens(), QStringList{"Fornecedor não encontrado!"});
  EXPECT_TRUE(ed("EdCodIni")->text().isEmpty());
  ed("EdCodIni")->setText("2");
  enter(ed("EdCodIni"));
  EXPECT_EQ(ed("EdCodIni")->text(), "000002");
  EXPECT_EQ(ed("EdNomeIni")->text(), "BETA");
  ed("EdCodFim")->setText("1");
  enter(ed("EdCodFim"));
  EXPECT_EQ(novasMensagens(), QStringList{"Fornecedor inicial não pode ser maior que fornecedor final!"});
  EXPECT_TRUE(ed("EdCodFim")->text().isEmpty());
  EXPECT_EQ(foco(), ed("EdCodFim"));
  // Emptying a code empties its name.
  ed("EdCodIni")->clear();
  EXPECT_TRUE(ed("EdNomeIni")->text().isEmpty());
}

// Picking in the lists writes the keys into the codes; typing a code moves
// its list; the report kinds and the order choice reset what they govern.
TEST_F(FiltroFornecedores, EscolhasNasListasENosGrupos)
{
  abreFiltro(2);
  auto* tipos = janela->findChild<TComboLookup*>("CbTipo");
  auto* cidades = janela->findChild<TComboLookup*>("CbCidade");
  auto* pessoas = janela->findChild<TComboLookup*>("CbPessoa");
  // The type code follows the list only while the list has the focus.
  ed("EdCodTipo")->setFocus();
  tipos->setCurrentIndex(0);
  emit tipos->activated(0);
  EXPECT_TRUE(ed("EdCodTipo")->text().isEmpty());
  tipos->setFocus();
  emit tipos->activated(0);
  EXPECT_EQ(ed("EdCodTipo")->text(), "001");
  ed("EdCodTipo")->clear();
  ed("EdCodTipo")->setFocus();
  digita("001");
  EXPECT_EQ(tipos->KeyValue().toString(), "001");

  // A city picked after the state was emptied asks for the state first.
  ed("EdEstado")->setText("SP");
  enter(ed("EdEstado"));
  ASSERT_EQ(cidades->count(), 1);
  ed("EdEstado")->clear();
  cidades->setFocus();
  cidades->setCurrentIndex(0);
  emit cidades->activated(0);
  EXPECT_EQ(ed("EdCodCidade")->text(), "00010");
  EXPECT_EQ(novasMensagens(), QStringList{"Informe o Estado antes de selecionar a cidade."});
  EXPECT_EQ(foco(), ed("EdEstado"));

  // Picking a person type with the mouse writes it and moves on; emptying the code empties the list.
  pessoas->setFocus();
  pessoas->setCurrentIndex(1);
  emit pessoas->activated(1);
  EXPECT_EQ(ed("EdPessoa")->text(), "J");
  EXPECT_EQ(foco(), ed("EdCodLinha"));
  ed("EdPessoa")->clear();
  EXPECT_EQ(pessoas->currentIndex(), -1);

  // A report kind other than "Personalizado" gives up the layout.
  TGanchosEtiquetaFornecedor g;
  g.Layouts = [] { return QList<QPair<QString, QString>>{{"001", "ETIQUETA A4"}}; };
  TFFiltroFo::setGanchosEtiqueta(g);
  janela->close();
  processa();
  abreFiltro(2);
  rb("RbPersonalizado")->click();
  EXPECT_EQ(foco(), ed("EdCodEtiq"));
  ed("EdCodEtiq")->setText("1");
  enter(ed("EdCodEtiq"));
  EXPECT_EQ(janela->findChild<TComboLookup*>("CbEtiq")->currentIndex(), 0);
  rb("RbTabulado")->click();
  EXPECT_TRUE(ed("EdCodEtiq")->text().isEmpty());
  EXPECT_EQ(janela->findChild<TComboLookup*>("CbEtiq")->currentIndex(), -1);
  EXPECT_FALSE(janela->findChild<QGroupBox*>("GrpEtiqueta")->isEnabled());
  EXPECT_FALSE(bt("BtConfig")->isEnabled());

  // Each order choice empties the four supplier edits.
  rb("RbNumerica")->click();
  ed("EdCodIni")->setText("2");
  enter(ed("EdCodIni"));
  ASSERT_EQ(ed("EdNomeIni")->text(), "BETA");
  rb("RbAlfabetica")->click();
  for (const char* e : {"EdCodIni", "EdNomeIni", "EdCodFim", "EdNomeFim"}) EXPECT_TRUE(ed(e)->text().isEmpty()) << e;
  EXPECT_EQ(foco(), ed("EdNomeIni"));
}

// Up goes back one control except on the product-line list, which keeps the
// arrow for its entries; Esc with no list down and no grid shown closes.
TEST_F(FiltroFornecedores, TeclasAcimaEEsc)
{
  executar("INSERT INTO CADLINHA (CODLINHA, DESCRICAO) VALUES (5, 'PARAFUSOS')");
  executar("INSERT INTO CADLINHA (CODLINHA, DESCRICAO) VALUES (6, 'PORCAS')");
  abreFiltro(0);
  struct Caso {
    const char* de;
    const char* para;
  };
  for (const Caso& c : {Caso{"EdEstado", "CbTipo"}, Caso{"EdCodTipo", "EdNomeFim"}, Caso{"EdCodLinha", "CbPessoa"},
                        Caso{"CbLinha", "CbLinha"}}) {
    SCOPED_TRACE(c.de);
    auto* w = janela->findChild<QWidget*>(c.de);
    w->setFocus();
    tecla(Qt::Key_Up);
    EXPECT_EQ(foco(), janela->findChild<QWidget*>(c.para));
  }
  auto* linhas = janela->findChild<TComboLookup*>("CbLinha");
  linhas->setCurrentIndex(1);
  linhas->setFocus();
  tecla(Qt::Key_Up);
  EXPECT_EQ(linhas->currentIndex(), 0);
  ed("EdEstado")->setFocus();
  tecla(Qt::Key_Escape);
  processa();
  EXPECT_TRUE(!janela || !janela->isVisible());
}

// A blank supplier code left with Enter asks the supplier search; what is
// chosen fills the code and its name, and the search keeps no choice after.
TEST_F(FiltroFornecedores, CodigoEmBrancoAbreAPesquisa)
{
  struct Caso {
    const char* nome;
    bool inicial;
    const char* codigoInicial; // typed and confirmed first
    const char* escolhido;     // name searched for; empty: the search is left
    const char* codigo;
    const char* nomeNoCampo;
    const char* focoDepois;
    const char* mensagem;
  };
  const Caso casos[] = {
    {"initial chosen", true, "", "BETA", "000002", "BETA", "EdCodFim", ""},
    {"initial left", true, "", "", "", "", "EdCodFim", ""},
    {"final chosen", false, "", "ALFA", "000001", "ALFA", "EdCodTipo", ""},
    {"final left keeps the focus", false, "", "", "", "", "EdCodFim", ""},
    {"final below the initial", false, "2", "ALFA", "", "", "EdCodFim",
     "Fornecedor inicial não pode ser maior que fornecedor final!"},
    {"final above the initial", false, "1", "BETA", "000002", "BETA", "EdCodTipo", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    abreFiltro(0);
    rb("RbNumerica")->click();
    if (*c.codigoInicial) {
      ed("EdCodIni")->setText(c.codigoInicial);
      enter(ed("EdCodIni"));
    }
    novasMensagens();
    pesquisas = 0;
    pesquisaEscolhe(QString::fromUtf8(c.escolhido));
    QLineEdit* cod = ed(c.inicial ? "EdCodIni" : "EdCodFim");
    enter(cod);
    EXPECT_EQ(pesquisas, 1);
    EXPECT_EQ(cod->text(), c.codigo);
    EXPECT_EQ(ed(c.inicial ? "EdNomeIni" : "EdNomeFim")->text(), c.nomeNoCampo);
    EXPECT_EQ(foco(), ed(c.focoDepois));
    EXPECT_EQ(novasMensagens(), *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
    EXPECT_TRUE(VCodFornecPesq.isEmpty());
    EXPECT_TRUE(VNomeFornecPesq.isEmpty());
    janela->close();
    processa();
  }
  // A code that is filled is looked up, not searched for.
  abreFiltro(0);
  rb("RbNumerica")->click();
  pesquisas = 0;
  pesquisaEscolhe("ALFA");
  ed("EdCodIni")->setText("2");
  enter(ed("EdCodIni"));
  EXPECT_EQ(pesquisas, 0);
  EXPECT_EQ(ed("EdNomeIni")->text(), "BETA");
}

// Entered with Enter while its code is blank, a look-up list drops down; the
// person-type list also writes "F". Esc on a dropped list empties its code
// and puts the focus back on the code.
TEST_F(FiltroFornecedores, ListasAbertasPeloEnterComCodigoEmBranco)
{
  executar("INSERT INTO CADLINHA (CODLINHA, DESCRICAO) VALUES (5, 'PARAFUSOS')");
  struct Caso {
    const char* codigo;
    const char* lista;
    const char* valor;
    bool aberta;
    const char* codigoDepois;
    const char* focoDepois;
    bool escLimpa; // Esc on the dropped list empties the code (else only closes it)
  };
  const Caso casos[] = {
    {"EdCodTipo", "CbTipo", "", true, "", "CbTipo", true},
    {"EdCodTipo", "CbTipo", "1", false, "001", "CbTipo", true},
    {"EdCodCidade", "CbCidade", "", true, "", "CbCidade", true},
    {"EdCodCidade", "CbCidade", "10", false, "00010", "CbCidade", true},
    {"EdCodLinha", "CbLinha", "", true, "", "CbLinha", false},
    {"EdCodLinha", "CbLinha", "5", false, "5", "CbLinha", false},
    {"EdPessoa", "CbPessoa", "", true, "F", "CbPessoa", true},
    {"EdPessoa", "CbPessoa", "J", false, "J", "BtOk", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.codigo) + " '" + c.valor + "'");
    abreFiltro(0);
    // The cities offered are those of the state confirmed before.
    ed("EdEstado")->setText("SP");
    enter(ed("EdEstado"));
    auto* lista = janela->findChild<TComboLookup*>(c.lista);
    QLineEdit* cod = ed(c.codigo);
    cod->setText(c.valor);
    enter(cod);
    processa();  // the list drops down once the window is done with the Enter
    EXPECT_EQ(lista->ListVisible(), c.aberta);
    EXPECT_EQ(cod->text(), c.codigoDepois);
    EXPECT_EQ(janela->focusWidget(), janela->findChild<QWidget*>(c.focoDepois));
    EXPECT_TRUE(novasMensagens().isEmpty());
    if (!c.aberta && lista->hasFocus()) {
      // Dropped down from the keyboard over a code already there.
      tecla(Qt::Key_Down);
      ASSERT_TRUE(lista->ListVisible());
    }
    if (lista->ListVisible()) {
      if (*c.codigoDepois) EXPECT_EQ(lista->KeyValue().toString(), c.codigoDepois);
      teclaEm(lista->view(), Qt::Key_Escape);
      EXPECT_FALSE(lista->ListVisible());
      EXPECT_EQ(cod->text(), c.escLimpa ? QString() : QString::fromUtf8(c.codigoDepois));
      if (c.escLimpa) EXPECT_EQ(lista->currentIndex(), -1);
      EXPECT_EQ(foco(), c.escLimpa ? static_cast<QWidget*>(cod) : lista);
      EXPECT_TRUE(janela->isVisible());
    }
    janela->close();
    processa();
  }
}

TEST_F(FiltroFornecedores, EstadoRecarregaAsCidades)
{
  abreFiltro(0);
  ed("EdEstado")->setText("MG");
  enter(ed("EdEstado"));
  auto* cidades = janela->findChild<TComboLookup*>("CbCidade");
  ASSERT_EQ(cidades->count(), 1);
  EXPECT_EQ(cidades->itemText(0), "UBERABA");
  ed("EdCodCidade")->setText("20");
  enter(ed("EdCodCidade"));
  EXPECT_EQ(ed("EdCodCidade")->text(), "00020");
  EXPECT_EQ(cidades->KeyValue().toString(), "00020");
  EXPECT_TRUE(novasMensagens().isEmpty());
}

// ------------------------------------------------------------------ tabulated listing and consultation

TEST_F(FiltroFornecedores, TabuladoImpressoELimpo)
{
  colunasPadrao();
  abreFiltro(0);
  const QString arquivo = destino("BtImprimir");
  bt("BtOk")->click();
  const QString impresso = conteudo(arquivo);
  EXPECT_TRUE(impresso.contains("LISTAGEM DE FORNECEDORES")) << impresso.toStdString();
  // Columns of 13 and 6 characters, then the value column.
  EXPECT_TRUE(impresso.contains("Nome         Tipo  Valor")) << impresso.toStdString();
  EXPECT_TRUE(impresso.contains("ALFA         001     1.500,00")) << impresso.toStdString();
  EXPECT_TRUE(impresso.contains("BETA         001       250,50")) << impresso.toStdString();
  // Under the totals line the total, right-aligned in its mask.
  EXPECT_TRUE(impresso.contains(QRegularExpression("\nTotaliza.{1,2}o\r?\n                     1.750,50\r?\n")))
    << impresso.toStdString();
  EXPECT_TRUE(impresso.contains("Total de registros ..: 2")) << impresso.toStdString();
  // A supplier without a city row is not listed.
  EXPECT_FALSE(impresso.contains("GAMA"));
  // Printed, the window is cleared for the next selection.
  EXPECT_TRUE(bt("BtOk")->isEnabled());
  EXPECT_FALSE(bt("BtConfig")->isEnabled());
  EXPECT_TRUE(rb("RbTabulado")->isChecked());
}

TEST_F(FiltroFornecedores, TabuladoSemColunasECancelado)
{
  abreFiltro(0);
  bt("BtOk")->click();
  ASSERT_EQ(mensagens->caixas().size(), 1);
  EXPECT_EQ(mensagens->caixas().last().titulo, "Aviso");
  EXPECT_EQ(mensagens->caixas().last().texto, "Não existem campos definidos para este relatório.");
  EXPECT_FALSE(bt("BtOk")->isEnabled());
  EXPECT_FALSE(bt("BtConfig")->isEnabled());
  bt("BtLimpar")->click();
  EXPECT_TRUE(bt("BtOk")->isEnabled());
  colunasPadrao();
  const QString arquivo = destino("BtCancelar");
  // While the destination is chosen the rows to print are on screen.
  QStringList naTela;
  aoMostrarDestino = [&] {
    QTableWidget* g = grade("GridResultado");
    if (!g->isVisible()) return;
    for (int l = 0; l < g->rowCount(); ++l) naTela << ffoT_texto(g, l, 0) + "|" + ffoT_texto(g, l, 2);
  };
  bt("BtOk")->click();
  EXPECT_EQ(naTela, (QStringList{"ALFA|1.500,00", "BETA|250,50"}));
  EXPECT_FALSE(QFile::exists(arquivo));
  EXPECT_TRUE(bt("BtOk")->isEnabled());
  EXPECT_FALSE(grade("GridResultado")->isVisible());
}

TEST_F(FiltroFornecedores, ConsultaNaTela)
{
  colunasPadrao();
  coluna(3, "CONTACT", "DESCRICAO", "Conta", 20);
  abreFiltro(1);
  bt("BtOk")->click();
  QTableWidget* g = grade("GridResultado");
  ASSERT_TRUE(g->isVisible());
  ASSERT_EQ(g->rowCount(), 2);
  EXPECT_EQ(g->horizontalHeaderItem(2)->text(), "Valor");
  EXPECT_EQ(ffoT_texto(g, 0, 0), "ALFA");
  EXPECT_EQ(ffoT_texto(g, 0, 2), "1.500,00");
  EXPECT_EQ(ffoT_texto(g, 0, 3), "FORNECEDORES");
  EXPECT_EQ(ffoT_texto(g, 1, 3), "");
  EXPECT_FALSE(janela->findChild<QGroupBox*>("RgOrdem")->isVisible());
  EXPECT_FALSE(bt("BtOk")->isEnabled());
  // Esc goes back to the criteria.
  tecla(Qt::Key_Escape);
  EXPECT_FALSE(g->isVisible());
  EXPECT_TRUE(bt("BtOk")->isEnabled());
  EXPECT_TRUE(janela->isVisible());
}

// The initial and final texts through the window: the consultation takes
// the names containing either text (or a code range whose blank bounds are
// the first and last codes), the labels the range of the edits as they stand.
TEST_F(FiltroFornecedores, NomesECodigosInicialEFinal)
{
  colunasPadrao();
  const struct {
    const char* nome;
    int modo;
    bool numerica;
    const char* inicial;
    const char* final;
    QStringList achados;  // names in the result grid, or codes in the label grid
  } casos[] = {
    {"consulta: nome que contém o inicial", 1, false, "ET", "", {"BETA"}},
    {"consulta: o inicial ou o final", 1, false, "LF", "ETA", {"ALFA", "BETA"}},
    {"consulta: nomes em branco, todos com cidade", 1, false, "", "", {"ALFA", "BETA"}},
    {"consulta: códigos em branco, de 000001 a 999999", 1, true, "", "", {"ALFA", "BETA"}},
    {"etiquetas: do nome inicial ao fim", 2, false, "B", "", {"000002", "000003"}},
    {"etiquetas: códigos em branco, nenhuma", 2, true, "", "", {}},
    {"etiquetas: código final em branco, nenhuma", 2, true, "2", "", {}},
    {"etiquetas: de um código ao outro", 2, true, "2", "3", {"000002", "000003"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    abreFiltro(c.modo);
    if (c.numerica) rb("RbNumerica")->click();
    const char* ini = c.numerica ? "EdCodIni" : "EdNomeIni";
    const char* fim = c.numerica ? "EdCodFim" : "EdNomeFim";
    if (*c.inicial) {
      ed(ini)->setText(QString::fromLatin1(c.inicial));
      if (c.numerica) enter(ed(ini));
    }
    if (*c.final) {
      ed(fim)->setText(QString::fromLatin1(c.final));
      if (c.numerica) enter(ed(fim));
    }
    novasMensagens();
    bt("BtOk")->click();
    QTableWidget* g = grade(c.modo == 1 ? "GridResultado" : "GridEtiq");
    QStringList achados;
    if (g->isVisible())
      for (int l = 0; l < g->rowCount(); ++l)
        if (!ffoT_texto(g, l, c.modo == 1 ? 0 : 1).isEmpty()) achados << ffoT_texto(g, l, c.modo == 1 ? 0 : 1);
    EXPECT_EQ(achados, c.achados);
    if (c.achados.isEmpty()) EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Não há dados para estes filtros!")});
    janela->close();
    processa();
  }
}

// ------------------------------------------------------------------ labels

TEST_F(FiltroFornecedores, EtiquetasMarcasEImpressao)
{
  QList<TEtiquetaFornecedor> impressas;
  bool preview = false;
  TGanchosEtiquetaFornecedor g;
  g.ImprimeTexto = [&](const QList<TEtiquetaFornecedor>& e, bool p) {
    impressas = e;
    preview = p;
  };
  TFFiltroFo::setGanchosEtiqueta(g);
  abreFiltro(2);
  // Both codes blank: the code range selects nothing.
  rb("RbNumerica")->click();
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Não há dados para estes filtros!")});
  EXPECT_FALSE(grade("GridEtiq")->isVisible());
  EXPECT_TRUE(rb("RbAlfabetica")->isChecked());
  // Both names blank: every supplier, the one without a city row too.
  bt("BtOk")->click();
  QTableWidget* et = grade("GridEtiq");
  ASSERT_TRUE(et->isVisible());
  ASSERT_EQ(et->rowCount(), 3);
  EXPECT_EQ(et->columnCount(), 3);
  EXPECT_EQ(ffoT_texto(et, 2, 1), "000003");
  EXPECT_EQ(status(), "Quantidade de Etiquetas: 3");
  EXPECT_TRUE(bt("BtImp")->isEnabled());
  et->setFocus();
  et->setCurrentCell(1, 1);
  teclaEm(et, Qt::Key_Space, " ");
  EXPECT_EQ(ffoT_texto(et, 1, 0), "");
  EXPECT_EQ(status(), "Quantidade de Etiquetas: 2");
  // A double click toggles too: the third row off and on again.
  for (const char* marca : {"", "*"}) {
    // The events of a double click as the platform delivers them.
    const QPointF p = et->visualRect(et->model()->index(2, 2)).center();
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                           QEvent::MouseButtonRelease}) {
      const bool solta = t == QEvent::MouseButtonRelease;
      QMouseEvent e(t, p, et->viewport()->mapToGlobal(p), Qt::LeftButton, solta ? Qt::NoButton : Qt::LeftButton,
                    Qt::NoModifier);
      QApplication::sendEvent(et->viewport(), &e);
    }
    EXPECT_EQ(ffoT_texto(et, 2, 0), marca);
  }
  EXPECT_EQ(status(), "Quantidade de Etiquetas: 2");
  destino("BtVisualizar");
  bt("BtImp")->click();
  ASSERT_EQ(impressas.size(), 2);
  EXPECT_EQ(impressas[0].CodFornec, "000001");
  EXPECT_EQ(impressas[1].CodFornec, "000003");
  EXPECT_TRUE(preview);
}

TEST_F(FiltroFornecedores, EtiquetasSemDadosEComEtiquetaPersonalizada)
{
  abreFiltro(2);
  ed("EdNomeIni")->setText("ZZZ");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Não há dados para estes filtros!"});
  EXPECT_FALSE(grade("GridEtiq")->isVisible());
  EXPECT_FALSE(bt("BtImp")->isEnabled());

  // "Personalizado" needs a layout: asked for, then the layouts offered by label printing.
  rb("RbPersonalizado")->click();
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Informe qual etiqueta."});
  ed("EdCodEtiq")->setText("7");
  enter(ed("EdCodEtiq"));
  EXPECT_EQ(novasMensagens(), QStringList{"Etiqueta não cadastrada!"});
}

TEST_F(FiltroFornecedores, EtiquetasPersonalizadasDigitadasEExcluidas)
{
  QString layout;
  QList<TEtiquetaFornecedor> impressas;
  TGanchosEtiquetaFornecedor g;
  g.Layouts = [] { return QList<QPair<QString, QString>>{{"001", "ETIQUETA A4"}}; };
  g.LayoutConfigurado = [](const QString&) { return true; };
  g.ImprimeLayout = [&](const QString& cod, const QList<TEtiquetaFornecedor>& e) {
    layout = cod;
    impressas = e;
  };
  TFFiltroFo::setGanchosEtiqueta(g);
  abreFiltro(2);
  rb("RbPersonalizado")->click();
  ed("EdCodEtiq")->setText("1");
  enter(ed("EdCodEtiq"));
  EXPECT_EQ(ed("EdCodEtiq")->text(), "001");
  ed("EdNomeIni")->setText("BETA");
  ed("EdNomeFim")->setText("BETA");
  bt("BtOk")->click();
  QTableWidget* et = grade("GridEtiq");
  ASSERT_EQ(et->rowCount(), 2); // BETA and the row for typed suppliers
  EXPECT_EQ(et->columnCount(), 4);
  EXPECT_EQ(ffoT_texto(et, 0, 3), "1");
  // A supplier typed on the empty row: found, marked, a new empty row.
  et->setFocus();
  et->setCurrentCell(1, 1);
  et->item(1, 1)->setText("1");
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(ffoT_texto(et, 1, 1), "000001");
  EXPECT_EQ(ffoT_texto(et, 1, 2), "ALFA");
  EXPECT_EQ(ffoT_texto(et, 1, 0), "*");
  ASSERT_EQ(et->rowCount(), 3);
  EXPECT_EQ(status(), "Quantidade de Etiquetas: 2");
  // An unknown code empties the row.
  et->setCurrentCell(2, 1);
  et->item(2, 1)->setText("999");
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(novasMensagens(), QStringList{"Fornecedor não Encontrado"});
  EXPECT_EQ(ffoT_texto(et, 2, 1), "");
  // Removal asks first; "Não" keeps the row.
  et->setCurrentCell(0, 1);
  mensagens->responder(false);
  teclaEm(et, Qt::Key_Delete);
  EXPECT_EQ(novasMensagens(), QStringList{"Confirma exclusão do item ?"});
  EXPECT_EQ(et->rowCount(), 3);
  mensagens->responder(true);
  teclaEm(et, Qt::Key_Delete);
  EXPECT_EQ(et->rowCount(), 2);
  EXPECT_EQ(ffoT_texto(et, 0, 2), "ALFA");
  EXPECT_EQ(status(), "Quantidade de Etiquetas: 1");
  et->item(0, 3)->setText("3x");
  EXPECT_EQ(ffoT_texto(et, 0, 3), "3");
  bt("BtImp")->click();
  EXPECT_EQ(layout, "001");
  ASSERT_EQ(impressas.size(), 1);
  EXPECT_EQ(impressas[0].Quantidade, 3);
  EXPECT_FALSE(et->isVisible()); // cleared after printing
}

// Enter on an empty row of the custom label grid asks the supplier search:
// the chosen supplier fills the row, marked with one copy (a quantity already
// typed stays when the cursor is on it); left without a choice nothing is
// marked. Either way the cursor ends on the empty last row.
TEST_F(FiltroFornecedores, EnterNaLinhaVaziaDasEtiquetasAbreAPesquisa)
{
  TGanchosEtiquetaFornecedor g;
  g.Layouts = [] { return QList<QPair<QString, QString>>{{"001", "ETIQUETA A4"}}; };
  TFFiltroFo::setGanchosEtiqueta(g);
  struct Caso {
    const char* nome;
    const char* escolhido;
    int coluna;
    const char* qtdDigitada;
    const char* codigo;
    const char* marca;
    const char* qtd;
    int linhas;
    int etiquetas;
  };
  const Caso casos[] = {
    {"chosen on the code", "ALFA", 1, "", "000001", "*", "1", 3, 2},
    {"chosen on the quantity", "GAMA", 3, "5", "000003", "*", "5", 3, 2},
    {"chosen on a blank quantity", "GAMA", 3, "", "000003", "*", "1", 3, 2},
    {"search left", "", 3, "5", "", "", "", 2, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    QTableWidget* et = etiquetasPersonalizadas("BETA", "BETA");
    ASSERT_EQ(et->rowCount(), 2);
    et->item(1, 3)->setText(c.qtdDigitada);
    et->setFocus();
    et->setCurrentCell(1, c.coluna);
    pesquisas = 0;
    pesquisaEscolhe(QString::fromUtf8(c.escolhido));
    tecla(Qt::Key_Return, "\r");
    EXPECT_EQ(pesquisas, 1);
    EXPECT_EQ(ffoT_texto(et, 1, 1), c.codigo);
    EXPECT_EQ(ffoT_texto(et, 1, 0), c.marca);
    if (*c.codigo) EXPECT_EQ(ffoT_texto(et, 1, 3), c.qtd);
    EXPECT_EQ(et->rowCount(), c.linhas);
    EXPECT_EQ(status(), QStringLiteral("Quantidade de Etiquetas: %1").arg(c.etiquetas));
    EXPECT_EQ(et->currentRow(), et->rowCount() - 1);
    EXPECT_EQ(et->currentColumn(), 1);
    EXPECT_EQ(foco(), et);
    for (int col = 0; col < 4; ++col) EXPECT_EQ(ffoT_texto(et, et->rowCount() - 1, col), "") << col;
    EXPECT_TRUE(VCodFornecPesq.isEmpty());
    EXPECT_TRUE(novasMensagens().isEmpty());
    janela->close();
    processa();
  }
}

// A layout whose command is not configured prints nothing and keeps the grid.
TEST_F(FiltroFornecedores, EtiquetaPersonalizadaNaoConfigurada)
{
  int impressoes = 0;
  TGanchosEtiquetaFornecedor g;
  g.Layouts = [] { return QList<QPair<QString, QString>>{{"001", "ETIQUETA A4"}}; };
  g.LayoutConfigurado = [](const QString&) { return false; };
  g.ImprimeLayout = [&](const QString&, const QList<TEtiquetaFornecedor>&) { ++impressoes; };
  TFFiltroFo::setGanchosEtiqueta(g);
  ASSERT_TRUE(etiquetasPersonalizadas("", "")->isVisible());
  novasMensagens();
  bt("BtImp")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"A etiqueta deve ser Configurada!"});
  EXPECT_EQ(impressoes, 0);
  EXPECT_TRUE(grade("GridEtiq")->isVisible());
  EXPECT_EQ(status(), "Quantidade de Etiquetas: 3");
}

// "&Configurar" with "Personalizado" opens the layout editor on the layout
// typed, or on none to create one; an unknown code is refused. The layouts
// are offered again afterwards.
TEST_F(FiltroFornecedores, ConfigurarEtiquetaPersonalizada)
{
  QList<QPair<QString, QString>> layouts{{"001", "ETIQUETA A4"}};
  QStringList editados;
  TGanchosEtiquetaFornecedor g;
  g.Layouts = [&] { return layouts; };
  g.ConfiguraLayout = [&](const QString& cod) {
    editados << cod;
    layouts << qMakePair(QStringLiteral("002"), QStringLiteral("NOVA"));
  };
  TFFiltroFo::setGanchosEtiqueta(g);
  struct Caso {
    const char* codigo;
    QStringList editados;
    QStringList mensagens;
    const char* codigoDepois;
  };
  const Caso casos[] = {
    {"", {""}, {}, ""},
    {"1", {"001"}, {}, "001"},
    {"7", {}, {"Etiqueta não cadastrada!"}, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    layouts = {{"001", "ETIQUETA A4"}};
    editados.clear();
    abreFiltro(2);
    rb("RbPersonalizado")->click();
    ASSERT_TRUE(bt("BtConfig")->isEnabled());
    ed("EdCodEtiq")->setText(c.codigo);
    novasMensagens();
    bt("BtConfig")->click();
    EXPECT_EQ(editados, c.editados);
    EXPECT_EQ(novasMensagens(), c.mensagens);
    EXPECT_EQ(ed("EdCodEtiq")->text(), c.codigoDepois);
    auto* lista = janela->findChild<TComboLookup*>("CbEtiq");
    EXPECT_EQ(lista->count(), c.editados.isEmpty() ? 1 : 2);
    if (*c.codigoDepois) EXPECT_EQ(lista->KeyValue().toString(), c.codigoDepois);
    janela->close();
    processa();
  }
}

// ------------------------------------------------------------------ detailed listing

TEST_F(FiltroFornecedores, ListagemTotalDesenhadaEEmPdf)
{
  TConsulta q(conexao());
  TCriteriosSelFornecedor c;
  PAplicaSelecaoFornecedor(q, FMontaSelecaoListagemFornecedor(c));
  q.Open();
  const QDateTime emissao(QDate(2026, 3, 10), QTime(9, 30));
  const auto paginas = TRelListaFornecedores::FPaginas(conexao(), q, "FILIAL UM", "Contas a Pagar", emissao);
  ASSERT_EQ(paginas.size(), 1);
  const QStringList t = paginas[0].textos();
  for (const char* esperado :
       {"FILIAL UM", "Listagem de Fornecedores", "Emissão: 10/03/2026 09:30:00", "Contas a Pagar", "Página: 1",
        "Código : 000001   Nome: ALFA", "Tipo: 001 - INDUSTRIA", "Tipo Pessoa: Jurídica", "Tipo Pessoa: Física",
        "Estado: SP   Cidade: 00010 - CAMPINAS", "CEP: 13045-210", "CGC/CPF:  11.222.333/0001-81   Insc. Estadual: ",
        "CGC/CPF:  123.456.789-01   Insc. Estadual: ", "Conta Contábil: 10 - FORNECEDORES",
        "Conta Caixa:   01.01.001 - COMPRAS", "Ramo: METAL", "Observação: Entrega às terças.",
        "Total de registros ..: 2"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.join('\n').toStdString();
  int molduras = 0;
  for (const auto& e : paginas[0].Elementos) molduras += e.Tipo == TElementoListaFornecedores::ElMoldura;
  EXPECT_EQ(molduras, 3); // one block per supplier and the total

  // The page painted: every text drawn in the Arial twin, the frames as rectangles.
  QPicture figura;
  {
    QPainter p(&figura);
    TRelListaFornecedores::PPintaPagina(p, paginas[0], 4);
  }
  EXPECT_GT(figura.size(), 0u);
  EXPECT_GT(figura.boundingRect().width(), 4 * 180);
  const QString pdf = QFileInfo(caminhoBanco()).absolutePath() + "/listagem.pdf";
  ASSERT_TRUE(TRelListaFornecedores::FGravaPdf(paginas, pdf));
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.read(5) == "%PDF-");

  // No supplier: the header and the total line.
  TCriteriosSelFornecedor nenhum;
  nenhum.NomeInicial = "ZZZ";
  PAplicaSelecaoFornecedor(q, FMontaSelecaoListagemFornecedor(nenhum));
  q.Open();
  const auto vazias = TRelListaFornecedores::FPaginas(conexao(), q, "FILIAL UM", "Contas a Pagar", emissao);
  ASSERT_EQ(vazias.size(), 1);
  EXPECT_TRUE(vazias[0].textos().contains("Total de registros ..: 0"));
  EXPECT_FALSE(vazias[0].textos().join('\n').contains("Código :"));
}

TEST_F(FiltroFornecedores, ListagemTotalPelaJanela)
{
  // Many suppliers break into pages, the header repeated on each.
  for (int i = 10; i < 40; ++i)
    executar(QStringLiteral("INSERT INTO FORNECE (CODFORNEC, NOME, CODCIDADE) VALUES ('%1', 'F%1', '00010')")
               .arg(QString::number(i).rightJustified(6, '0')));
  abreFiltro(0);
  rb("RbTotal")->click();
  destino("BtVisualizar");
  bt("BtOk")->click();
  EXPECT_TRUE(dialogos.contains("PreviewListaFornecedores")) << dialogos.join(',').toStdString();
  EXPECT_TRUE(bt("BtOk")->isEnabled()); // cleared
  TConsulta q(conexao());
  PAplicaSelecaoFornecedor(q, FMontaSelecaoListagemFornecedor({}));
  q.Open();
  const auto paginas = TRelListaFornecedores::FPaginas(conexao(), q, "FILIAL UM", "Contas a Pagar", QDateTime());
  ASSERT_GE(paginas.size(), 7);
  EXPECT_TRUE(paginas.last().textos().contains(QStringLiteral("Página: %1").arg(paginas.size())));
  EXPECT_TRUE(paginas.last().textos().contains("Total de registros ..: 32"));
}

// ------------------------------------------------------------------ column configuration

class ConfigColunasJanela : public FiltroFornecedores {
protected:
  TFConfigVendas* abreConfig()
  {
    return abre<TFConfigVendas>([] { return new TFConfigVendas("FFILTROFO"); });
  }
  TFConfigVendas* cfg() const { return static_cast<TFConfigVendas*>(janela.data()); }
  QStringList escolhidos() const
  {
    QStringList r;
    for (int i = 0; i < cfg()->escolhidos()->count(); ++i) r << cfg()->escolhidos()->item(i)->text();
    return r;
  }
  QString linhas() { return valor("SELECT LIST(DESCRICAO || ':' || ORDEM || ':' || SELECIONADO || ':' || ORDPAD || ':' || PADRAO, ' ') "
                                   "FROM (SELECT * FROM VARCOREL WHERE NOMEFORM = 'FFILTROFO' ORDER BY CAMPO)").toString(); }
};

TEST_F(ConfigColunasJanela, SemLinhasAvisaEFecha)
{
  abreConfig();
  processa();
  processa();
  ASSERT_EQ(mensagens->caixas().size(), 1);
  EXPECT_EQ(mensagens->caixas()[0].texto,
            "Não há registros na tabela de configuração de consultas e relatórios\r(VarCoRel) para a opção "
            "NOMEFORM='FFILTROFO'.\rUtilize o suporte da Ziv para auxiliá-lo nesta configuração.");
  EXPECT_TRUE(!janela || !janela->isVisible());
}

TEST_F(ConfigColunasJanela, EscolhaOrdemEPadrao)
{
  colunasPadrao();
  coluna(3, "FORNECE", "ESTADO", "UF", 2, "", "N", "N");
  abreConfig();
  EXPECT_EQ(escolhidos(), (QStringList{"Nome", "Tipo", "Valor"}));
  EXPECT_EQ(cfg()->disponiveis()->item(0)->text(), "Nome"); // sorted
  // Adding a chosen one does nothing; the last chosen cannot go.
  cfg()->disponiveis()->setCurrentRow(0);
  teste::clica(cfg(), "BtAdiciona");
  EXPECT_EQ(escolhidos().size(), 3);
  cfg()->escolhidos()->setCurrentRow(0);
  teste::clica(cfg(), "BtSobe");
  EXPECT_EQ(novasMensagens(), QStringList{"Este é o primeiro campo !"});
  // Ticking "Definir como Padrão" and then moving unticks it.
  cfg()->definirPadrao()->setChecked(true);
  teste::clica(cfg(), "BtDesce");
  EXPECT_FALSE(cfg()->definirPadrao()->isChecked());
  EXPECT_EQ(escolhidos(), (QStringList{"Tipo", "Nome", "Valor"}));
  cfg()->disponiveis()->setCurrentRow(2); // "UF"
  teste::clica(cfg(), "BtAdiciona");
  teste::clica(cfg(), "BtOK");
  EXPECT_EQ(linhas(), "Tipo:0:S:1:S Valor:2:S:2:S UF:3:S:3:N Nome:1:S:0:S");
  // With the box ticked the choice becomes the default.
  abreConfig();
  cfg()->escolhidos()->setCurrentRow(3);
  for (int i = 0; i < 2; ++i) teste::clica(cfg(), "BtRemove"), cfg()->escolhidos()->setCurrentRow(0);
  cfg()->definirPadrao()->setChecked(true);
  teste::clica(cfg(), "BtOK");
  EXPECT_EQ(linhas(), "Tipo:999:N:999:N Valor:1:S:1:S UF:999:N:999:N Nome:0:S:0:S");
}

// Nothing chosen: OK asks in an information box with OK and Cancelar;
// Cancelar keeps the window, OK closes it without writing.
TEST_F(ConfigColunasJanela, NadaEscolhidoPerguntaComOkECancelar)
{
  coluna(0, "FORNECE", "NOME", "Nome", 10, "", "N", "N");
  coluna(1, "FORNECE", "CODTIPO", "Tipo", 5, "", "N", "N");
  const QString antes = linhas();
  abreConfig();
  ASSERT_TRUE(escolhidos().isEmpty());
  const struct {
    const char* caso;
    bool ok;
    bool aberta;
  } casos[] = {{"Cancelar", false, true}, {"OK", true, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    mensagens->responder(c.ok);
    const int n = mensagens->caixas().size();
    teste::clica(cfg(), "BtOK");
    processa();
    ASSERT_EQ(mensagens->caixas().size(), n + 1);
    const auto& caixa = mensagens->caixas().last();
    EXPECT_EQ(caixa.tipo, TTipoMensagem::Informacao);
    EXPECT_EQ(caixa.botoes, TBotoesMensagem::OkCancelar);
    EXPECT_EQ(caixa.texto, "Nenhum campo foi selecionado para o relatório!\rDeseja realmente sair?");
    EXPECT_EQ(janela && janela->isVisible(), c.aberta);
    EXPECT_EQ(linhas(), antes);
  }
}

TEST_F(ConfigColunasJanela, DuasLinhasComAMesmaDescricao)
{
  coluna(0, "FORNECE", "NOME", "Nome", 10);
  coluna(1, "FORNECE", "NOMEFANTASIA", "Nome", 10, "", "N", "N");
  abreConfig();
  ASSERT_EQ(cfg()->disponiveis()->count(), 2);
  // The second "Nome" is a row of its own: added and written.
  for (int r = 0; r < 2; ++r) {
    cfg()->disponiveis()->setCurrentRow(r);
    teste::clica(cfg(), "BtAdiciona");
  }
  EXPECT_EQ(escolhidos().size(), 2);
  teste::clica(cfg(), "BtOK");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM VARCOREL WHERE SELECIONADO = 'S'"), 2);
}

TEST_F(ConfigColunasJanela, ConfigurarDaSelecaoUsaAsColunasEscolhidas)
{
  colunasPadrao();
  abreFiltro(1);
  QPointer<QWidget> filtro = janela;
  TExecutorModal::setExecutor([this](QDialog* d) {
    auto* c = qobject_cast<TFConfigVendas*>(d);
    if (!c) return int(QDialog::Rejected);
    c->show();
    c->escolhidos()->setCurrentRow(0);
    teste::clica(c, "BtRemove"); // "Nome" out
    teste::clica(c, "BtOK");
    return int(QDialog::Accepted);
  });
  bt("BtConfig")->click();
  EXPECT_TRUE(j()->ColunasConfiguradas());
  bt("BtOk")->click();
  QTableWidget* g = grade("GridResultado");
  ASSERT_EQ(g->columnCount(), 2);
  EXPECT_EQ(g->horizontalHeaderItem(0)->text(), "Tipo");
  // Closing the selection undoes its column choice: the default order is back.
  janela->close();
  processa();
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM VARCOREL WHERE SELECIONADO = 'S'"), 0);
  EXPECT_EQ(linhas(), "Tipo:1:N:1:S Valor:2:N:2:S Nome:0:N:0:S");
}

TEST_F(FiltroFornecedores, CadaBotaoAbreASelecaoNoSeuModo)
{
  QList<int> modos;
  TExecutorModal::setExecutor([&](QDialog* d) {
    if (auto* f = qobject_cast<TFFiltroFo*>(d)) modos << f->Modo();
    return int(QDialog::Rejected);
  });
  for (int m = 0; m < 3; ++m) TFFiltroFo::PAbre(m);
  EXPECT_EQ(modos, (QList<int>{0, 1, 2}));
  delete FFiltroFo;
}

TEST_F(FiltroFornecedores, TabuladoLeSoAsColunasDoFornecedorQueMostra)
{
  coluna(0, "FORNECE", "COMISSAO", "Valor", 12, "###,##0.00", "S");
  coluna(1, "TIPOFOR", "DESCTIPO", "Tipo", 10);
  coluna(2, "CIDADES", "CIDADE", "Cidade", 10);
  coluna(3, "CONTACT", "DESCRICAO", "Conta", 20);
  const auto colunas = FLeColunasTabuladaFornecedor(conexao(), false);
  // The type is looked up by the supplier's own key column.
  EXPECT_EQ(FCamposFornecedorTabulada(conexao(), colunas), (QStringList{"COMISSAO", "CODTIPO"}));
  executar("INSERT INTO CADLINHA (CODLINHA, DESCRICAO) VALUES (5, 'PARAFUSOS')");
  executar("INSERT INTO LINHASFORNEC (CODFORNEC, CODLINHA) VALUES ('000002', 5)");
  struct Caso {
    const char* linha;
    QList<QStringList> linhas;
  };
  const Caso casos[] = {
    {"", {{"1500", "INDUSTRIA", "CAMPINAS", "FORNECEDORES"}, {"250,5", "INDUSTRIA", "CAMPINAS", ""}}},
    {"5", {{"250,5", "INDUSTRIA", "CAMPINAS", ""}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linha);
    TCriteriosSelFornecedor criterios;
    criterios.CodLinha = c.linha;
    TConsulta q(conexao());
    const TDadosTabuladaFornecedor d = FLeTabuladaFornecedor(conexao(), q, criterios, colunas, "01");
    EXPECT_EQ(d.Linhas, c.linhas);
    EXPECT_FALSE(q.Active());
  }
}
