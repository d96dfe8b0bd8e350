// The settings group of the entry window driven offscreen: who may open it,
// the pages as read from the tables, the grids' row checks and messages,
// "&Salvar" (the page "Gerais" is written even when the CT-e settings are
// refused) and "&Cancelar"; the older database restructured; the CT-e
// buttons while the import window is not registered; the model-57 check of
// the header confirmation.
#include "UGestosUsuario.h"
#include "UJanelaEntradaTeste.h"
#include "UVerificaLayout.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "purchasing/entry/UFEntMat.h"
#include "purchasing/entry/UFEntMatConfig.h"
#include "purchasing/entry/UImportaCTeEntMat.h"
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <functional>
#include <vector>
#include <gtest/gtest.h>
#include "UCliqueUsuario.h"
#include <QTest>

namespace {

class ConfigEntMatJanela : public TesteJanelaEntrada {
protected:
  void SetUp() override
  {
    TesteJanelaEntrada::SetUp();
    executar("UPDATE PARAMAT SET IMPORTAROCMAT = NULL, MATNAOCADOC = NULL, OBRIGATORIOOCENTMAT = 'S', "
             "PERCTOLPRECOOCMAT = 2.5, TIPODOCPADRAO = 'DP'");
    executar("UPDATE PARAFAT SET TIPODOCPAGARFRETE = 'FR'");
    m_xsd = m_pasta.filePath(QStringLiteral("xsd"));
    QDir().mkpath(m_xsd);
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_DADOS_TESTE_EXTERNOS "/cte/PL_CTe_300a/procCTe_v3.00.xsd"),
                            m_xsd + QStringLiteral("/procCTe_v3.00.xsd")));
    // Without the NF-e keys dialog, whatever a window opened before in this
    // process registered.
    entmat::PRegistraDialogoChavesNFe({});
    abreEntrada();
  }
  TFEntMatConfig* c() const { return e()->PaginaConfig(); }
  QTableWidget* versoes() const { return c()->DBGridDirXsd(); }
  QTableWidget* xsds() const { return c()->DBGridArqValidacao(); }
  void celula(QTableWidget* g, int l, int col, const QString& t)
  {
    if (!g->item(l, col)) g->setItem(l, col, new QTableWidgetItem);
    g->item(l, col)->setText(t);
  }
  // The CT-e page open with one new version row.
  void abreGradesCTe()
  {
    teste::clica(e()->botao("BtConfigurar"));
    processa();
    c()->Paginas()->setCurrentIndex(1);
    c()->PIncluiVersao();
  }
  QStringList linhas(const QString& sql)
  {
    QStringList r;
    for (int i = 0;; ++i) {
      const QVariant v = valor(sql + QStringLiteral(" ROWS %1 TO %1").arg(i + 1));
      if (v.isNull()) break;
      r << v.toString().trimmed();
    }
    return r;
  }

  QTemporaryDir m_pasta;
  QString m_xsd;
};

TEST_F(ConfigEntMatJanela, AbreComOsValoresDasTabelas)
{
  ASSERT_TRUE(e()->botao("BtConfigurar")->isEnabled());
  e()->botao("BtConfigurar")->click();
  processa();
  ASSERT_TRUE(c());
  EXPECT_TRUE(janela->findChild<QGroupBox*>("Configuracoes")->isVisible());
  EXPECT_FALSE(janela->findChild<QWidget*>("PanelBtns")->isVisible());
  EXPECT_EQ(e()->estado().Opcao, "CONF");
  EXPECT_TRUE(janela->findChild<QCheckBox*>("ObrigatorioOCEntMat")->isChecked());
  // An empty import setting shows "Parcial"; an empty MATNAOCADOC no choice.
  EXPECT_TRUE(janela->findChild<QRadioButton*>("ImportarOCMat0")->isChecked());
  EXPECT_FALSE(janela->findChild<QRadioButton*>("MatNaoCadOC0")->isChecked());
  EXPECT_FALSE(janela->findChild<QRadioButton*>("MatNaoCadOC1")->isChecked());
  EXPECT_DOUBLE_EQ(janela->findChild<TNumEdit*>("PercTolPrecoOcMat")->Value(), 2.5);
  EXPECT_EQ(ed("Frete")->text(), "FR");
  EXPECT_EQ(ed("CodTipoDoc")->text(), "DP");
  EXPECT_LE(janela->frameGeometry().width(), 1366);
  EXPECT_LE(janela->frameGeometry().height(), 768);
  EXPECT_EQ(teste::problemasDeLayout(janela), QStringList());
  // Cancelled: nothing stored, the entry back.
  janela->findChild<QCheckBox*>("ObrigatorioOCEntMat")->setChecked(false);
  c()->BtCancelarConf()->click();
  processa();
  EXPECT_FALSE(janela->findChild<QGroupBox*>("Configuracoes")->isVisible());
  EXPECT_TRUE(janela->findChild<QWidget*>("PanelBtns")->isVisible());
  EXPECT_EQ(e()->estado().Opcao, "");
  EXPECT_EQ(linhas("SELECT OBRIGATORIOOCENTMAT FROM PARAMAT"), QStringList{"S"});
}

TEST_F(ConfigEntMatJanela, GradesChecagensEGravacao)
{
  teste::clica(e()->botao("BtConfigurar"));
  processa();
  c()->Paginas()->setCurrentIndex(1);
  c()->PIncluiVersao();
  celula(versoes(), 0, 0, QStringLiteral("3"));
  celula(versoes(), 0, 1, m_xsd);
  versoes()->setCurrentCell(0, 0);
  c()->PIncluiXsd();
  celula(xsds(), 0, 0, QStringLiteral("1"));
  celula(xsds(), 0, 1, QStringLiteral("procCTe_v3.00.xsd"));
  // A second row with the same version: warned and emptied.
  c()->PIncluiVersao();
  novasMensagens();
  celula(versoes(), 1, 0, QStringLiteral("3.0"));
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Versão de layout duplicada.")});
  EXPECT_EQ(versoes()->item(1, 0)->text(), "");
  // A version that does not convert: the store refuses and writes nothing.
  celula(versoes(), 1, 0, QStringLiteral(".4"));
  celula(versoes(), 1, 1, m_xsd);
  versoes()->setCurrentCell(1, 0);
  c()->PIncluiXsd();
  celula(xsds(), 0, 0, QStringLiteral("1"));
  celula(xsds(), 0, 1, QStringLiteral("procCTe_v3.00.xsd"));
  janela->findChild<QRadioButton*>("MatNaoCadOC1")->setChecked(true);
  c()->BtSalvarConf()->click();
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Versão do layout inválida.")});
  EXPECT_TRUE(janela->findChild<QGroupBox*>("Configuracoes")->isVisible());
  EXPECT_EQ(versoes()->currentRow(), 1);
  // The page "Gerais" stays written; the CT-e settings are not.
  EXPECT_EQ(linhas("SELECT MATNAOCADOC || IMPORTAROCMAT FROM PARAMAT"), QStringList{"2P"});
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONFCTEIMPORTACAO"), 0);
  // The offending row deleted (confirmed): stored, the group closes.
  versoes()->setCurrentCell(1, 0);
  mensagens->responder(true);
  c()->PExcluiVersao();
  c()->BtSalvarConf()->click();
  processa();
  EXPECT_EQ(novasMensagens().filter(QStringLiteral("excluir")).size(), 1);
  EXPECT_FALSE(janela->findChild<QGroupBox*>("Configuracoes")->isVisible());
  EXPECT_EQ(linhas("SELECT VERSAOLAYOUT FROM CONFCTEIMPORTACAO"), QStringList{"3.00"});
  EXPECT_EQ(linhas("SELECT NOMEXSD FROM CONFCTEIMPORTACAOXSD"), QStringList{"procCTe_v3.00.xsd"});
  EXPECT_EQ(linhas("SELECT MATNAOCADOC || IMPORTAROCMAT FROM PARAMAT"), QStringList{"2P"});
  // Opened again, the stored rows are listed.
  teste::clica(e()->botao("BtConfigurar"));
  processa();
  ASSERT_EQ(versoes()->rowCount(), 1);
  EXPECT_EQ(versoes()->item(0, 0)->text(), "3.00");
  EXPECT_EQ(xsds()->rowCount(), 1);
}

// The grids driven by the keyboard: Enter walks the columns and checks the
// row before the next one, Down leaves only a complete row, Insert starts a
// row with no schema files.
TEST_F(ConfigEntMatJanela, GradesPeloTeclado)
{
  abreGradesCTe();
  QTableWidget* v = versoes();
  QTableWidget* x = xsds();
  novasMensagens();
  // An incomplete row: Down is swallowed.
  celula(v, 0, 0, QStringLiteral("3"));
  v->setCurrentCell(0, 0);
  teclaEm(v, Qt::Key_Down);
  EXPECT_EQ(v->currentRow(), 0);
  // Enter in the first column goes to the folder.
  teclaEm(v, Qt::Key_Return);
  EXPECT_EQ(v->currentColumn(), 1);
  // A folder that does not exist is refused in the last column.
  celula(v, 0, 1, m_pasta.filePath(QStringLiteral("nada")));
  teclaEm(v, Qt::Key_Return);
  processa();
  EXPECT_EQ(novasMensagens(),
            QStringList{QString::fromUtf8("O diretório informado para a versão 3 é inválido.")});
  EXPECT_EQ(v->rowCount(), 1);
  // A valid row: Enter at the end appends a new row, with no schema files.
  celula(v, 0, 1, m_xsd);
  v->setCurrentCell(0, 1);
  teclaEm(v, Qt::Key_Return);
  processa();
  EXPECT_EQ(novasMensagens(), QStringList());
  ASSERT_EQ(v->rowCount(), 2);
  EXPECT_EQ(v->currentRow(), 1);
  EXPECT_EQ(v->currentColumn(), 0);
  EXPECT_EQ(x->rowCount(), 0);
  // Back on the complete first row, Down moves on; Insert adds a third row.
  v->setCurrentCell(0, 0);
  teclaEm(v, Qt::Key_Down);
  EXPECT_EQ(v->currentRow(), 1);
  v->setCurrentCell(0, 0);
  c()->PIncluiXsd();
  ASSERT_EQ(x->rowCount(), 1);
  teclaEm(v, Qt::Key_Insert);
  EXPECT_EQ(v->rowCount(), 3);
  EXPECT_EQ(x->rowCount(), 0);

  // The schema files of the first version.
  v->setCurrentCell(0, 0);
  ASSERT_EQ(x->rowCount(), 1);
  x->setFocus();
  x->setCurrentCell(0, 0);
  novasMensagens();
  teclaEm(x, Qt::Key_Down);
  EXPECT_EQ(x->currentRow(), 0);
  celula(x, 0, 0, QStringLiteral("1"));
  teclaEm(x, Qt::Key_Return);
  EXPECT_EQ(x->currentColumn(), 1);
  struct Caso {
    const char* arquivo;
    QString mensagem;
  } casos[] = {
    {"", QString::fromUtf8("Favor preencher o campo arquivo XSD.")},
    {"faltando.xsd", QString::fromUtf8("Arquivo não encontrado para a ordem de utilização 1.")},
  };
  for (const Caso& cs : casos) {
    SCOPED_TRACE(cs.arquivo);
    celula(x, 0, 1, QString::fromLatin1(cs.arquivo));
    x->setCurrentCell(0, 1);
    teclaEm(x, Qt::Key_Return);
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{cs.mensagem});
    EXPECT_EQ(x->rowCount(), 1);
  }
  celula(x, 0, 1, QStringLiteral("procCTe_v3.00.xsd"));
  x->setCurrentCell(0, 1);
  teclaEm(x, Qt::Key_Return);
  processa();
  EXPECT_EQ(novasMensagens(), QStringList());
  ASSERT_EQ(x->rowCount(), 2);
  EXPECT_EQ(x->currentRow(), 1);
  EXPECT_EQ(x->currentColumn(), 0);

  // A key in the schema files of a version with no folder sends the focus
  // to the folder.
  celula(v, 0, 1, QString());
  x->setFocus();
  processa();
  teclaEm(x, Qt::Key_Right);
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Favor preencher o campo diretório XSD.")});
  EXPECT_EQ(foco(), v);
  EXPECT_EQ(v->currentColumn(), 1);
}

// A schema-file cell being edited: Down acts as Enter, and both act on the
// typed text.
// Entering another column of a version with no folder sends the focus to
// the folder.
TEST_F(ConfigEntMatJanela, ArquivosEmEdicaoEVersaoSemPasta)
{
  abreGradesCTe();
  QTableWidget* v = versoes();
  QTableWidget* x = xsds();
  celula(v, 0, 0, QStringLiteral("3.00"));
  celula(v, 0, 1, m_xsd);
  v->setCurrentCell(0, 0);
  c()->PIncluiXsd();
  ASSERT_EQ(x->rowCount(), 1);
  novasMensagens();
  struct Caso {
    int tecla, coluna;
    const char* texto;
    int linhas, linhaDepois, colunaDepois;
    QStringList mensagens;
  } casos[] = {
    {Qt::Key_Down, 0, "1", 1, 0, 1, {}},
    {Qt::Key_Return, 1, "faltando.xsd", 1, 0, 1,
     {QString::fromUtf8("Arquivo não encontrado para a ordem de utilização 1.")}},
    {Qt::Key_Down, 1, "procCTe_v3.00.xsd", 2, 1, 0, {}},
  };
  for (const Caso& cs : casos) {
    SCOPED_TRACE(cs.texto);
    x->setFocus();
    x->setCurrentCell(0, cs.coluna);
    x->editItem(x->item(0, cs.coluna));
    auto* editor = qobject_cast<QLineEdit*>(foco());
    ASSERT_TRUE(editor);
    editor->setText(QString::fromLatin1(cs.texto));
    teclaEm(editor, cs.tecla);
    processa();
    EXPECT_EQ(x->item(0, cs.coluna)->text(), QString::fromLatin1(cs.texto));
    EXPECT_EQ(novasMensagens(), cs.mensagens);
    EXPECT_EQ(x->rowCount(), cs.linhas);
    EXPECT_EQ(x->currentRow(), cs.linhaDepois);
    EXPECT_EQ(x->currentColumn(), cs.colunaDepois);
  }
  EXPECT_EQ(c()->configuracao().versoes[0].xsds[0].nomeXsd, "procCTe_v3.00.xsd");

  // The folder emptied: another row of the same column passes, another
  // column warns once and sends the focus to the folder.
  celula(v, 0, 1, QString());
  x->setFocus();
  x->setCurrentCell(0, 0);
  processa();
  EXPECT_EQ(novasMensagens(), QStringList());
  x->setCurrentCell(0, 1);
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Favor preencher o campo diretório XSD.")});
  EXPECT_EQ(foco(), v);
  EXPECT_EQ(v->currentRow(), 0);
  EXPECT_EQ(v->currentColumn(), 1);
}

TEST_F(ConfigEntMatJanela, BotoesDoCTeSemAJanelaDeImportacao)
{
  entmat::PRegistraJanelaImportaCTe({});
  teste::clica(e()->botao("BtInc"));
  processa();
  EXPECT_FALSE(e()->botao("btImportaCTe")->isEnabled());
  EXPECT_FALSE(e()->botao("btChaveNFe")->isEnabled());
  // The model-57 check of the confirmation.
  ed("ModeloNF")->setText(QStringLiteral("57"));
  novasMensagens();
  EXPECT_FALSE(e()->FValidaDadosCTe());
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("O estado não pode ficar em branco.")});
  // "3 - Destinatário" fills an empty destination with the logged branch's.
  executar("UPDATE OR INSERT INTO ESTADOS (ESTADO) VALUES ('SP') MATCHING (ESTADO)");
  executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) VALUES ('00123', 'CAMPINAS', 'SP', '3509502')");
  executar("UPDATE FILIAIS SET ESTADO = 'SP', CODCIDADE = '00123' WHERE CODEMPRESA = '01'");
  janela->findChild<QComboBox*>("cmbTomadorServico")->setCurrentIndex(3);
  EXPECT_EQ(ed("edtUFDestinoCTe")->text(), "SP");
  EXPECT_EQ(ed("edtCodCidadeDestinoCTe")->text(), "00123");
  // A city code typed short is looked up zero-filled.
  ed("edtUFOrigemCTe")->setText(QStringLiteral("SP"));
  ed("edtCodCidadeOrigemCTe")->setText(QStringLiteral("123"));
  e()->PSaidaCidadeCTe(true);
  EXPECT_EQ(ed("edtCodCidadeOrigemCTe")->text(), "00123");
  novasMensagens();
  EXPECT_TRUE(e()->FValidaDadosCTe());
  EXPECT_EQ(novasMensagens(), QStringList());
  ed("ModeloNF")->setText(QStringLiteral("55"));
  EXPECT_TRUE(e()->FValidaDadosCTe());
}

// The CT-e page as its user drives it, from "Configurar": the page's tab,
// clicks on cells and keys only. Each step gives the page shown, the rows of
// both grids, the current cell, the messages and, where it matters, a cell.
TEST_F(ConfigEntMatJanela, PaginaCTePeloUsuario)
{
  executar("INSERT INTO CONFCTEIMPORTACAO (CODIGO, CODEMPRESA, VERSAOLAYOUT, DIRETORIOXSD) VALUES (1, '01', '3.00', '" +
           m_xsd + "')");
  executar("INSERT INTO CONFCTEIMPORTACAOXSD (CODIGO, CODIGOCONFCTEIMPORTACAO, ORDEM, NOMEXSD) VALUES "
           "(1, 1, 1, 'procCTe_v3.00.xsd')");
  const auto aba = [this](int i) {
    QTabBar* barra = c()->Paginas()->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
    processa();
  };
  // Typed on the current cell: the first key opens its editor, the rest go
  // into it, Enter ends.
  const auto edita = [this](const QString& texto) {
    QTest::keyClicks(versoes(), texto.left(1));
    processa();
    QLineEdit* editor = nullptr;
    for (QLineEdit* l : versoes()->viewport()->findChildren<QLineEdit*>())
      if (l->isVisible()) editor = l;
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, texto.mid(1));
    teclaEm(editor, Qt::Key_Return);
    processa();
  };
  const auto teclaNasVersoes = [this](int k, Qt::KeyboardModifiers m = {}) {
    QTest::keyClick(versoes(), Qt::Key(k), m);
    processa();
  };
  const QString nada = m_pasta.filePath(QStringLiteral("nada"));
  struct Passo {
    const char* nome;
    std::function<void()> faz;
    int pagina, versoes, xsds, linha, coluna;
    QStringList mensagens;
    const char* versao = nullptr;  // the version cell of the current row
  };
  const std::vector<Passo> passos = {
    {"Configurar", [this] { teste::clica(e()->botao("BtConfigurar")); processa(); }, 0, 1, 1, 0, 0, {}},
    {"a página do CT-e", [&] { aba(1); }, 1, 1, 1, 0, 0, {}, "3.00"},
    {"Enter na versão vai à pasta", [&] { teste::clicaCelula(versoes(), 0, 0); teclaNasVersoes(Qt::Key_Return); },
     1, 1, 1, 0, 1, {}},
    {"Ctrl+Enter na versão inclui uma linha",
     [&] { teste::clicaCelula(versoes(), 0, 0); teclaNasVersoes(Qt::Key_Return, Qt::ControlModifier); },
     1, 2, 0, 1, 0, {}, ""},
    {"Ctrl+Enter na pasta sem versão avisa",
     [&] { teclaNasVersoes(Qt::Key_Right); teclaNasVersoes(Qt::Key_Return, Qt::ControlModifier); },
     1, 2, 0, 1, 1, {QString::fromUtf8("Informe a versão do layout antes de selecionar o caminho.")}, ""},
    {"vírgula não entra na versão", [&] { teclaNasVersoes(Qt::Key_Left); edita(QStringLiteral("4,.0")); }, 1, 2, 0, 1, 1, {},
     "4.0"},
    {"Baixo numa linha sem pasta não sai", [&] { teclaNasVersoes(Qt::Key_Down); }, 1, 2, 0, 1, 1, {}, "4.0"},
    {"pasta inexistente", [&] { edita(nada); }, 1, 2, 0, 1, 1,
     {QString::fromUtf8("O diretório informado para a versão 4.0 é inválido.")}, "4.0"},
    {"versão repetida é esvaziada", [&] { teclaNasVersoes(Qt::Key_Left); edita(QStringLiteral("3.00")); }, 1, 2, 0, 1, 0,
     {QString::fromUtf8("Versão de layout duplicada.")}, ""},
    {"Ctrl+Delete: Não mantém", [&] { mensagens->responder(false); teclaNasVersoes(Qt::Key_Delete, Qt::ControlModifier); },
     1, 2, 0, 1, 0, {QStringLiteral("Deseja excluir o registro?")}, ""},
    {"Ctrl+Delete: Sim exclui", [&] { mensagens->responder(true); teclaNasVersoes(Qt::Key_Delete, Qt::ControlModifier); },
     1, 1, 1, 0, 0, {QStringLiteral("Deseja excluir o registro?")}, "3.00"},
    {"arquivo: Ctrl+Delete, Sim", [&] {
       teste::clicaCelula(xsds(), 0, 0);
       mensagens->responder(true);
       QTest::keyClick(xsds(), Qt::Key_Delete, Qt::ControlModifier);
       processa();
     },
     1, 1, 0, 0, 0, {QStringLiteral("Confirma excluir o registro?")}, "3.00"},
    {"Gerais e de volta: o que não foi salvo se perde", [&] { aba(0); aba(1); }, 1, 1, 1, 0, 0, {}, "3.00"},
  };
  novasMensagens();
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.nome);
    p.faz();
    ASSERT_TRUE(c());
    EXPECT_EQ(c()->Paginas()->currentIndex(), p.pagina);
    EXPECT_EQ(novasMensagens(), p.mensagens);
    EXPECT_EQ(versoes()->rowCount(), p.versoes);
    EXPECT_EQ(xsds()->rowCount(), p.xsds);
    EXPECT_EQ(versoes()->currentRow(), p.linha);
    EXPECT_EQ(versoes()->currentColumn(), p.coluna);
    if (p.versao) {
      const QTableWidgetItem* i = versoes()->item(versoes()->currentRow(), 0);
      EXPECT_EQ(i ? i->text() : QString(), QString::fromUtf8(p.versao));
    }
  }
  // The hints under the grids.
  QStringList dicas;
  for (QLabel* l : c()->findChildren<QLabel*>())
    if (l->text().startsWith(QStringLiteral("Para "))) dicas << l->text();
  EXPECT_EQ(dicas.size(), 4);
  EXPECT_TRUE(dicas.contains(QStringLiteral("Para incluir um item pressione < Ctrl+Enter >")));
  EXPECT_TRUE(dicas.contains(QStringLiteral("Para deletar um item pressione < Ctrl+Delete >")));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONFCTEIMPORTACAOXSD"), 1);
}

TEST_F(ConfigEntMatJanela, OutroUsuarioNaoConfigura)
{
  TServicosJanelas::setUsuarioLogado([] { return QStringLiteral("JOAO"); });
  janela->close();
  processa();
  abre<TFEntMat>([] { return new TFEntMat(); });
  processa();
  EXPECT_FALSE(teste::podeClicar(e()->botao("BtConfigurar")));
  EXPECT_FALSE(e()->PaginaConfig());
}

// The settings group as its user meets it, from the entry window's button:
// each step, then the group, the entry's button row and the buttons that can
// be clicked.
TEST_F(ConfigEntMatJanela, EstadosPeloUsuario)
{
  enum class Passo { Nenhum, Configurar, Esc, Cancelar, Salvar, Inclusao, CancelarEntrada };
  struct Caso {
    const char* nome;
    Passo passo;
    bool grupo;
    const char* opcao;
    QStringList clicaveis;
  };
  const QStringList botoes{"BtInc", "BtCons", "BtPesq", "BtAlt", "BtExc", "BtLista", "BtConfigurar",
                           "BtOk", "BtCancelar", "BtSalvarConf", "BtCancelarConf"};
  const QStringList ocioso{"BtInc", "BtCons", "BtPesq", "BtAlt", "BtExc", "BtLista", "BtConfigurar"};
  const QStringList aberto{"BtSalvarConf", "BtCancelarConf"};
  const std::vector<Caso> casos{
    {"ocioso", Passo::Nenhum, false, "", ocioso},
    {"aberto", Passo::Configurar, true, "CONF", aberto},
    {"Esc fecha", Passo::Esc, false, "", ocioso},
    {"aberto de novo", Passo::Configurar, true, "CONF", aberto},
    {"Cancelar fecha", Passo::Cancelar, false, "", ocioso},
    {"aberto outra vez", Passo::Configurar, true, "CONF", aberto},
    {"Salvar grava e fecha", Passo::Salvar, false, "", ocioso},
    {"em inclusão", Passo::Inclusao, false, "I", {"BtOk", "BtCancelar"}},
    {"inclusão cancelada", Passo::CancelarEntrada, false, "", ocioso},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    switch (caso.passo) {
    case Passo::Nenhum: break;
    case Passo::Configurar: teste::clica(e()->botao("BtConfigurar")); break;
    case Passo::Esc: tecla(Qt::Key_Escape); break;
    case Passo::Cancelar: teste::clica(c()->BtCancelarConf()); break;
    case Passo::Salvar: teste::clica(c()->BtSalvarConf()); break;
    case Passo::Inclusao: teste::clica(e()->botao("BtInc")); break;
    case Passo::CancelarEntrada:
      mensagens->responder(true);
      teste::clica(e()->botao("BtCancelar"));
      break;
    }
    processa();
    novasMensagens();
    auto* grupo = janela->findChild<QGroupBox*>("Configuracoes");
    EXPECT_EQ(grupo->isVisible(), caso.grupo);
    EXPECT_EQ(janela->findChild<QWidget*>("PanelBtns")->isVisible(), !caso.grupo);
    // The entry's fields and its items tab are out of sight while the group is open.
    EXPECT_EQ(janela->findChild<QWidget*>("chkDescontoAbateICMS")->isVisible(), !caso.grupo);
    EXPECT_EQ(e()->PageEntMat()->isVisible(), !caso.grupo);
    EXPECT_EQ(e()->estado().Opcao, caso.opcao);
    EXPECT_EQ(habilitados(botoes), caso.clicaveis);
    if (caso.grupo) {
      EXPECT_EQ(c()->Paginas()->currentIndex(), 0);
      EXPECT_EQ(c()->Paginas()->tabText(0), "Gerais");
      EXPECT_EQ(c()->Paginas()->tabText(1), QString::fromUtf8("Configurações de importação CT-e"));
      // Every option of the page can be used.
      for (const char* n : {"ObrigatorioOCEntMat", "ImportarOCMat0", "ImportarOCMat1", "GerarDocPrev", "MatNaoCadOC0",
                            "MatNaoCadOC1", "PercTolPrecoOcMat", "PercTolQtdeOcMat", "Frete", "CodTipoDoc",
                            "MostraTipoDoc"}) {
        QWidget* w = c()->findChild<QWidget*>(QString::fromLatin1(n));
        ASSERT_TRUE(w) << n;
        EXPECT_TRUE(w->isVisible() && w->isEnabled()) << n;
      }
    }
  }
}

// What the page shows and stores: "Parcial" for an empty import setting,
// no choice and 0 for an empty MATNAOCADOC, tolerances of 0 stored as 0;
// what was typed and not stored is gone at the next opening.
TEST_F(ConfigEntMatJanela, GeraisDigitadosEGravados)
{
  executar("UPDATE PARAMAT SET IMPORTAROCMAT = 'P', PERCTOLQTDEOCMAT = 3, GERARDOCPREV = 'N'");
  teste::clica(e()->botao("BtConfigurar"));
  processa();
  auto* parcial = janela->findChild<QRadioButton*>("ImportarOCMat0");
  EXPECT_TRUE(parcial->isChecked());
  EXPECT_FALSE(janela->findChild<QRadioButton*>("MatNaoCadOC0")->isChecked());
  EXPECT_FALSE(janela->findChild<QRadioButton*>("MatNaoCadOC1")->isChecked());
  // Typed and cancelled: read again at the next opening.
  teste::clica(janela->findChild<QCheckBox*>("GerarDocPrev"));
  teste::clica(c()->BtCancelarConf());
  processa();
  teste::clica(e()->botao("BtConfigurar"));
  processa();
  EXPECT_FALSE(janela->findChild<QCheckBox*>("GerarDocPrev")->isChecked());
  // The tolerances emptied to 0, the document types typed in lower case.
  auto* tolPreco = janela->findChild<TNumEdit*>("PercTolPrecoOcMat");
  auto* tolQtde = janela->findChild<TNumEdit*>("PercTolQtdeOcMat");
  for (TNumEdit* t : {tolPreco, tolQtde}) {
    t->setFocus();
    // The whole text selected as a user does it (a numeric edit has no Ctrl+A).
    QTest::keyClick(t, Qt::Key_Home);
    QTest::keyClick(t, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClicks(t, QStringLiteral("0"));
  }
  ed("Frete")->setFocus();
  ed("Frete")->selectAll();
  QTest::keyClicks(ed("Frete"), QStringLiteral("ct"));
  EXPECT_EQ(ed("Frete")->text(), "CT");
  teste::clica(janela->findChild<QCheckBox*>("GerarDocPrev"));
  teste::clica(c()->BtSalvarConf());
  processa();
  EXPECT_FALSE(janela->findChild<QGroupBox*>("Configuracoes")->isVisible());
  EXPECT_EQ(linhas("SELECT IMPORTAROCMAT || '|' || MATNAOCADOC || '|' || CAST(PERCTOLPRECOOCMAT * 100 AS INTEGER) || "
                   "'|' || CAST(PERCTOLQTDEOCMAT * 100 AS INTEGER) || '|' || GERARDOCPREV FROM PARAMAT"),
            QStringList{"P|0|0|0|S"});
  EXPECT_EQ(linhas("SELECT TIPODOCPAGARFRETE FROM PARAFAT"), QStringList{"CT"});
}

// A database whose PARAMAT lacks an option column: the opening adds it,
// warns and ends the program; the next opening shows the page.
TEST_F(ConfigEntMatJanela, BancoAntigoGanhaAColunaEEncerra)
{
  janela->close();
  processa();
  executar("ALTER TABLE PARAMAT DROP GERARDOCPREV");
  abreEntrada();
  int encerrou = 0;
  e()->setEncerraPrograma([&] { ++encerrou; });
  teste::clica(e()->botao("BtConfigurar"));
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Atenção: O sistema está atualizando a estrutura da tabela de "
                                                            "configuração da \rentrada de materiais. Reinicie o sistema.")});
  EXPECT_EQ(encerrou, 1);
  EXPECT_FALSE(janela->findChild<QGroupBox*>("Configuracoes")->isVisible());
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PARAMAT' "
                     "AND RDB$FIELD_NAME = 'GERARDOCPREV' AND RDB$FIELD_SOURCE = 'VARCHAR1'"),
            1);
  teste::clica(e()->botao("BtConfigurar"));
  processa();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(encerrou, 1);
  EXPECT_TRUE(janela->findChild<QGroupBox*>("Configuracoes")->isVisible());
}

// The default document type left with Enter: an unknown code is refused,
// emptied and focused; a known one is padded, its list follows it and the
// focus moves on.
TEST_F(ConfigEntMatJanela, TipoDocumentoPadraoNoEnter)
{
  executar("UPDATE OR INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('DP', 'DUPLICATA') MATCHING (TIPODOCTO)");
  executar("UPDATE OR INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('01', 'BOLETO') MATCHING (TIPODOCTO)");
  teste::clica(e()->botao("BtConfigurar"));
  processa();
  auto* lista = janela->findChild<TComboLookup*>("MostraTipoDoc");
  ASSERT_TRUE(lista);
  EXPECT_EQ(lista->KeyValue().toString(), "DP");
  struct Caso {
    const char* digitado;
    QString mensagem;
    const char* depois;
    const char* foco;
  };
  const std::vector<Caso> casos{
    {"zz", QString::fromUtf8("Tipo de documento não encontrado."), "", "CodTipoDoc"},
    {"1", QString(), "01", "MostraTipoDoc"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.digitado);
    ed("CodTipoDoc")->setFocus();
    ed("CodTipoDoc")->selectAll();
    QTest::keyClicks(ed("CodTipoDoc"), QString::fromLatin1(caso.digitado));
    novasMensagens();
    tecla(Qt::Key_Return);
    processa();
    EXPECT_EQ(novasMensagens(), caso.mensagem.isEmpty() ? QStringList() : QStringList{caso.mensagem});
    EXPECT_EQ(ed("CodTipoDoc")->text(), caso.depois);
    ASSERT_TRUE(foco());
    EXPECT_EQ(foco()->objectName(), caso.foco);
  }
  EXPECT_EQ(lista->KeyValue().toString(), "01");
  EXPECT_EQ(lista->currentText(), "BOLETO");
}

} // namespace
