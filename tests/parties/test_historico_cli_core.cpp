// The customer history frame itself: the liquidation command by module and
// mode, its refusals and its hand-over, the annotations of a due document,
// the customer's name and observation, the order colours and their button.
#include "UApoioCadastros.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/sessao/UNivelAcesso.h"
#include "core/sessao/USessao.h"
#include "parties/clientes/historico/UFHistoricoCli.h"
#include "parties/clientes/historico/UHistoricoCliGrades.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// The liquidation window's stand-in: it takes the document the history
// hands it and closes at once.
class TLiqIndTesteHistCore : public QDialog {
  Q_OBJECT
public:
  static inline QStringList recebido;
  static inline bool marcaDuranteEntrega = false;
  static inline QPointer<QDialog> ultima;
  TLiqIndTesteHistCore() { ultima = this; }
public slots:
  void PDefineDocumentoLiquidacao(const QString& cliente, const QString& tipo, const QString& documento)
  {
    recebido = {cliente, tipo, documento};
    marcaDuranteEntrega = TFHistoricoCli::LiquidacaoPeloHistorico();
  }
};

// The frame, counting the rebuilds of its due list.
class TFHistoricoCliTesteCore : public TFHistoricoCli {
public:
  int montagensVencimentos = 0;
  void PMontaVencimentos() override { ++montagensVencimentos; }
};

} // namespace

class HistoricoCliCore : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    UsuarioAtual = "ADMIN";
    EmpresaAtual = "01";
    TSessao::get()->limparNiveisAcesso();
    TLiqIndTesteHistCore::recebido.clear();
    TLiqIndTesteHistCore::marcaDuranteEntrega = false;
    executar("insert into CLIENTE (CODCLIENTE, NOME, OBSERVACAO) values ('00000007', 'JOANA PRADO', 'PAGA EM DIA')");
  }
  void TearDown() override
  {
    delete frame;
    TCatalogoJanelas::PLimpa();
    TSessao::get()->limparNiveisAcesso();
    TSessao::get()->setModulo("PAG");
    UsuarioAtual = "ADMIN";
    TesteCadastro::TearDown();
  }
  static void registraLiquidacao()
  {
    TCatalogoJanelas::registrar(TFHistoricoCli::FChaveLiquidacao(), [](QWidget*) { return new TLiqIndTesteHistCore; });
  }
  // The frame of customer 7 for the module and the host's mode, with a due
  // list of one row (its owner's columns found by title).
  void criaFrame(const QString& modulo, const QString& modo, const QString& emp = "01")
  {
    TSessao::get()->setModulo(modulo);
    frame = new TFHistoricoCliTesteCore;
    frame->resize(900, 600);
    frame->show();
    frame->setCodCliente("00000007");
    frame->setModoHost(modo);
    frame->PInicializa();
    grade = new QTableWidget(1, 3, frame);
    grade->setHorizontalHeaderLabels({"Emp", "TD.", "Documento"});
    grade->setItem(0, 0, new QTableWidgetItem(emp));
    grade->setItem(0, 1, new QTableWidgetItem("DP"));
    grade->setItem(0, 2, new QTableWidgetItem("000123"));
    grade->setCurrentCell(0, 0);
    frame->GridVencCli = grade;
    frame->setGradeMenu(grade);
  }
  // The menu as the right click raises it.
  void abreMenu() { emit frame->PopAnotacoes->aboutToShow(); }

  TFHistoricoCliTesteCore* frame = nullptr;
  QTableWidget* grade = nullptr;
};

TEST_F(HistoricoCliCore, LiquidacaoPorModuloEModo)
{
  registraLiquidacao();
  struct Caso {
    const char* modulo;
    bool visivel;
  };
  for (const Caso& c : {Caso{"PAG", false}, Caso{"REC", true}, Caso{"LIT", true}, Caso{"ERP", true}, Caso{"MLT", true},
                        Caso{"FAT", false}, Caso{"RNF", false}}) {
    criaFrame(c.modulo, "C");
    EXPECT_EQ(frame->EfetuarLiquidacao->isVisible(), c.visivel) << c.modulo;
    delete frame;
    frame = nullptr;
  }
  // Enabled only while the register consults or searches (never in the search dialog).
  for (const char* modo : {"C", "P", "A", "I", "E", ""}) {
    criaFrame("REC", modo);
    abreMenu();
    const bool consulta = QString(modo) == "C" || QString(modo) == "P";
    EXPECT_EQ(frame->EfetuarLiquidacao->isEnabled(), consulta) << modo;
    delete frame;
    frame = nullptr;
  }
}

TEST_F(HistoricoCliCore, LiquidacaoOcultaSemAJanela)
{
  criaFrame("REC", "C");
  EXPECT_FALSE(frame->EfetuarLiquidacao->isVisible());
}

TEST_F(HistoricoCliCore, DireitoDeLiquidacao)
{
  struct Caso {
    const char* usuario;
    const char* nivel;  // nullptr: no row for the key
    bool direito;
  };
  for (const Caso& c : {Caso{"ADMIN", nullptr, true}, Caso{"JOAO", nullptr, false}, Caso{"JOAO", "0", false},
                        Caso{"JOAO", "1", true}, Caso{"JOAO", "3", true}}) {
    UsuarioAtual = c.usuario;
    TSessao::get()->limparNiveisAcesso();
    if (c.nivel) TSessao::get()->setNivelAcesso(c.nivel, "fliqind");
    criaFrame("REC", "C");
    EXPECT_EQ(frame->DireitoLiquidacao(), c.direito) << c.usuario << " " << (c.nivel ? c.nivel : "-");
    delete frame;
    frame = nullptr;
  }
}

TEST_F(HistoricoCliCore, LiquidacaoRecusada)
{
  registraLiquidacao();
  const QString aberta = QString::fromUtf8("A tela de \"Liquidação Simples\" está aberta, feche-a para continuar.");
  const QString semPermissao = QString::fromUtf8("Usuário sem permissão para liquidação de documentos.");
  const QString outraFilial =
    QString::fromUtf8("Não é permitido fazer liquidação individual de documentos de outras filiais.");
  struct Caso {
    const char* nome;
    const char* usuario;
    const char* emp;
    bool janelaAberta;
    QString mensagem;
    int montagens;  // the due list rebuilt after the refusal
  };
  const Caso casos[] = {
    {"outra janela aberta", "ADMIN", "01", true, aberta, 0},
    {"sem direito", "JOAO", "01", false, semPermissao, 1},
    {"outra filial", "ADMIN", "02", false, outraFilial, 1},
    {"linha vazia", "ADMIN", "", false, outraFilial, 1},
  };
  for (const Caso& c : casos) {
    UsuarioAtual = c.usuario;
    criaFrame("REC", "C", c.emp);
    std::unique_ptr<QDialog> outra;
    if (c.janelaAberta) {
      outra = std::make_unique<QDialog>();
      outra->setObjectName("FLiqInd");
    }
    novasMensagens();
    abreMenu();
    frame->EfetuarLiquidacao->trigger();
    EXPECT_EQ(novasMensagens(), QStringList{c.mensagem}) << c.nome;
    EXPECT_EQ(frame->montagensVencimentos, c.montagens) << c.nome;
    EXPECT_TRUE(TLiqIndTesteHistCore::recebido.isEmpty()) << c.nome;
    EXPECT_FALSE(TFHistoricoCli::LiquidacaoPeloHistorico()) << c.nome;
    delete frame;
    frame = nullptr;
  }
}

TEST_F(HistoricoCliCore, LiquidacaoEntregaODocumento)
{
  registraLiquidacao();
  bool mostrada = false;
  TExecutorModal::setExecutor([&mostrada](QDialog* d) {
    mostrada = d->objectName() == "FLiqInd";
    return int(QDialog::Accepted);
  });
  // ADMIN needs no level row; another user needs a level on the key.
  for (const char* usuario : {"ADMIN", "JOAO"}) {
    UsuarioAtual = usuario;
    TSessao::get()->limparNiveisAcesso();
    if (QString(usuario) != "ADMIN") TSessao::get()->setNivelAcesso("1", "FLiqInd");
    TLiqIndTesteHistCore::recebido.clear();
    mostrada = false;
    criaFrame("REC", "C");
    novasMensagens();
    abreMenu();
    frame->EfetuarLiquidacao->trigger();
    EXPECT_TRUE(novasMensagens().isEmpty()) << usuario;
    EXPECT_TRUE(mostrada) << usuario;
    EXPECT_EQ(TLiqIndTesteHistCore::recebido, (QStringList{"00000007", "DP", "000123"})) << usuario;
    EXPECT_TRUE(TLiqIndTesteHistCore::marcaDuranteEntrega) << usuario;
    // After it: the mark lowered, the window gone, the due list rebuilt.
    EXPECT_FALSE(TFHistoricoCli::LiquidacaoPeloHistorico()) << usuario;
    EXPECT_TRUE(TLiqIndTesteHistCore::ultima.isNull()) << usuario;
    EXPECT_EQ(frame->montagensVencimentos, 1) << usuario;
    delete frame;
    frame = nullptr;
  }
}

// A due-list cell found by its column's title: blanks around the title do
// not matter, the cell's own text is kept as it is.
TEST(HistoricoCliCelulaPorTitulo, CelulaDaLinhaPeloTitulo)
{
  QTableWidget grade(2, 3);
  grade.setHorizontalHeaderLabels({"Emp ", "TD.", "Documento"});
  grade.setItem(0, 0, new QTableWidgetItem("01 "));
  grade.setItem(0, 1, new QTableWidgetItem("DP"));
  grade.setItem(1, 1, new QTableWidgetItem("NF"));
  const struct {
    int linha;
    const char* titulo;
    const char* esperado;
  } casos[] = {{0, "Emp", "01 "}, {0, "TD.", "DP"}, {1, "TD.", "NF"}, {1, "Emp", ""},
               {0, "Documento", ""}, {0, "Valor", ""}, {5, "TD.", ""}};
  for (const auto& c : casos)
    EXPECT_EQ(FCelulaPorTituloHistCli(&grade, c.linha, c.titulo), c.esperado) << c.linha << c.titulo;
  EXPECT_EQ(FCelulaPorTituloHistCli(nullptr, 0, "TD."), "");
}

TEST_F(HistoricoCliCore, AnotacoesDoVencimento)
{
  executar("insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, ANOTACOES) values "
           "('01', 'DP', '000123', '00000007', 'LIGAR ANTES DE COBRAR')");
  QStringList vistas;
  TExecutorModal::setExecutor([&vistas, this](QDialog* d) {
    vistas << d->windowTitle() + "|" + frame->MAnotacoes->toPlainText();
    EXPECT_EQ(frame->MAnotacoes->parentWidget(), d);
    EXPECT_TRUE(frame->MAnotacoes->isReadOnly());
    return int(QDialog::Rejected);
  });
  criaFrame("REC", "C");
  frame->ExibirAnotacoes1->trigger();
  // The empty row of a list without documents: the window opens empty.
  grade->item(0, 0)->setText("");
  grade->item(0, 1)->setText("");
  grade->item(0, 2)->setText("");
  frame->ExibirAnotacoes1->trigger();
  EXPECT_EQ(vistas, (QStringList{QString::fromUtf8("Anotações|LIGAR ANTES DE COBRAR"), QString::fromUtf8("Anotações|")}));
  // Both showings used the one window of the frame.
  EXPECT_EQ(frame->findChildren<QDialog*>(QStringLiteral("FAnotacoes")).size(), 1);
}

TEST_F(HistoricoCliCore, ClienteEObservacao)
{
  criaFrame("PAG", "C");
  frame->PMostraCliente();
  EXPECT_EQ(frame->PNomeCliente->text(), "JOANA PRADO");
  auto* observacao = frame->PageObs->findChild<QPlainTextEdit*>("Observacao");
  ASSERT_TRUE(observacao);
  EXPECT_EQ(observacao->toPlainText(), "PAGA EM DIA");
  frame->setCodCliente("99999999");
  frame->PMostraCliente();
  EXPECT_EQ(frame->PNomeCliente->text(), "");
  EXPECT_EQ(observacao->toPlainText(), "");
}

TEST_F(HistoricoCliCore, CoresDosPedidos)
{
  executar("delete from PARACAD");
  executar("insert into PARACAD (COR_PEDIDOFATURADO, COR_PEDIDONAOFATURADO) values ('clRed', '')");
  criaFrame("PAG", "C");
  const QColor texto = frame->palette().color(QPalette::WindowText);
  frame->PCarregaCoresPedidos();
  // Either colour empty: both are the text's.
  EXPECT_EQ(frame->CorFaturado(), texto);
  EXPECT_EQ(frame->CorNaoFaturado(), texto);
  executar("update PARACAD set COR_PEDIDONAOFATURADO = '$00FF0000'");
  frame->PCarregaCoresPedidos();
  EXPECT_EQ(frame->CorFaturado(), QColor(Qt::red));
  EXPECT_EQ(frame->CorNaoFaturado(), QColor(Qt::blue));
  // The button: MESTRE and ADMIN only, set when the frame is resized; each
  // resize reads the colours again.
  executar("update PARACAD set COR_PEDIDOFATURADO = '$0000FF00'");
  for (const char* usuario : {"ADMIN", "MESTRE", "JOAO"}) {
    UsuarioAtual = usuario;
    frame->resize(frame->width() + 1, frame->height());
    EXPECT_EQ(frame->BtConfig->isEnabled(), QString(usuario) != "JOAO") << usuario;
    EXPECT_EQ(frame->CorFaturado(), QColor(Qt::green)) << usuario;
  }
  int aberturas = 0;
  TExecutorModal::setExecutor([&aberturas](QDialog* d) {
    aberturas += d->windowTitle() == QString::fromUtf8("Configuração da Cor dos Pedidos") ? 1 : 0;
    return int(QDialog::Rejected);
  });
  frame->BtConfig->setEnabled(true);
  frame->BtConfig->click();
  frame->BtConfig->click();
  EXPECT_EQ(aberturas, 2);
  // The colours are read again after their window and at the initialisation.
  EXPECT_EQ(frame->CorFaturado(), QColor(Qt::green));
  executar("update PARACAD set COR_PEDIDOFATURADO = 'clRed'");
  frame->PInicializa();
  EXPECT_EQ(frame->CorFaturado(), QColor(Qt::red));
}

#include "test_historico_cli_core.moc"
