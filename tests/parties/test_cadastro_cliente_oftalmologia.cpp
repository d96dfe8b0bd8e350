// The optical consultations of the customer register, driven offscreen on a
// real database: consultations typed during an inclusion and written with
// the new customer's code only by its save, two patients on one date, the
// editor's refusals (same date and patient, no patient, a negative value, an
// impossible date), the change and the deletion of stored consultations, the
// lens manufacturer by code, a consultation printed to PDF with the branch's
// logo, the logo's setting, the prescriptions button, and the customer's
// save with consultations failed at each of its statements.
#include "UCadClieTeste.h"
#include "UFalhaEmCadaComando.h"
#include "ULinhasLegiveis.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "finance/clientes/UClienteDao.h"
#include "parties/clientes/UConsultasOftalmologicas.h"
#include "parties/clientes/UImpressaoConsultaOftalmologica.h"
#include "parties/clientes/regras/UGravacaoCliente.h"
#include "ui_UFCadClieOftalmologia.h"
#include <QBuffer>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <functional>
#include <sys/stat.h>
#include <gtest/gtest.h>

namespace {

QString u8Oft(const char* t) { return QString::fromUtf8(t); }

// A tab page chosen as the user does, by a click on its tab.
void clicaAbaOft(QTabWidget* abas, QWidget* pagina)
{
  // Clicking the tab's centre sends the events a user would cause, which setCurrentWidget skips. A
  // failed ASSERT leaves this helper but not the test that called it.
  QTabBar* barra = abas->tabBar();
  QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(abas->indexOf(pagina)).center());
  ASSERT_EQ(abas->currentWidget(), pagina);
}

// The prescriptions window as the catalogue would give it: it records the
// customers it is asked to show.
class TReceitasTesteOft : public QWidget {
  Q_OBJECT
public:
  using QWidget::QWidget;
  // The catalogue creates the window, so a test has no pointer to it; the list is static to be
  // read without one. TearDown empties it for the next test.
  static inline QStringList consultados;
  // Invokable by name through the meta-object, so a caller need not know this type. That is why
  // the class carries Q_OBJECT and the file includes its .moc at the end.
  Q_INVOKABLE void PConsultaReceitasCliente(const QString& codigo) { consultados << codigo; }
};

// Fixture with one stored customer, 00000050, and one lens manufacturer, 00003, plus helpers that
// act on the window's fields and buttons. The helpers for the editor change the consultation list
// held by the window; the table changes when ok() saves the customer, or when guardaConsulta()
// writes to it directly.
class OftalmologiaCadClie : public CadastroCliente {
protected:
  void SetUp() override
  {
    CadastroCliente::SetUp();
    // Fixes the movement date so that the printout can be compared with a known text.
    DataMovAtual = "10/01/2024";
    // The state comes before the city and the city before the customer that uses them. The
    // parameter tables are emptied and given one row, so their settings are known. GRAVARRECEITAS
    // 'C' goes with the consultations page being shown; the prescriptions test changes it to 'P'.
    for (const char* sql : {"update or insert into ESTADOS (ESTADO) values ('SP') matching (ESTADO)",
                            "insert into CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) "
                            "values ('03509', 'CAMPINAS', 'SP', '3509502')",
                            "delete from PARAFAT", "insert into PARAFAT (BLOQUEIACPFCGC) values (null)",
                            teste::kSemGuardaParatlm, "delete from PARATLM", "insert into PARATLM (VALIDADECADASTRO) values (0)",
                            "delete from CAMPOSOBRIGATORIOS",
                            "update PARACAD set DADOSOFTALMOLOGICOSCLI = 'S', GRAVARRECEITAS = 'C'",
                            "insert into CADFABR (CODFABRIC, DESCRICAO) values ('00003', 'LENTES BOA VISTA')",
                            "insert into CLIENTE (CODCLIENTE, NOME, CGCCPF, PESSOA_FJ, ESTADO, CODCIDADE, DT_CADASTRO, "
                            "ATIVO, BAIRRO, CONTRIBUINTEICMS, ENDERECO, NUMERO, CEP) values ('00000050', 'OTICA ANTIGA', "
                            "'11222333000181', 'J', 'SP', '03509', '2020-03-01', 'S', 'CENTRO', 0, 'RUA VELHA', '10', "
                            "'13045210')"})
      executar(sql);
  }
  void TearDown() override
  {
    CadastroCliente::TearDown();
    // The catalogue outlives the test, so a window registered here would make the prescriptions
    // button appear in a later one.
    TCatalogoJanelas::PLimpa();
    TReceitasTesteOft::consultados.clear();
  }
  Ui::TFCadClieOftalmologia* o() const { return j()->interfaceOft(); }
  // One text per row with the columns joined by "|"; a null or empty column leaves nothing between
  // two bars, as in "0.00||0.00".
  QStringList linhas(const QString& sql) { return teste::linhasLegiveis(conexao(), sql); }
  // A consultation stored for the customer 50.
  void guardaConsulta(const char* data, const char* paciente, const char* medico)
  {
    // Goes around the window, so it has to run before the customer is loaded to appear in the
    // grid. The fixed values come back in later checks: sphere -2 is printed as "-2,00", prism 0.5
    // as "0,50" and prism type 1 as "TEMPORAL".
    executar(QStringLiteral("insert into CLIENTEOFTALMOLOGICO (CODCLIENTE, DATACONS, PACIENTE, MEDICO, VALOR, "
                            "LONGELENTESFABRIC, TIPOPRISMA, PRISMA, LONGEODESF) values ('00000050', '%1', '%2', '%3', "
                            "80, '00003', 1, 0.5, -2)")
               .arg(data, paciente, medico));
  }
  // A customer the checks accept, typed in "Inclusão".
  void preencheCliente()
  {
    // Needs the inclusion already started. The name is also the patient that the editor proposes,
    // and the city is typed without its leading zero, 3509 for the stored 03509.
    u()->CodTipoPes->setText("J");
    u()->CGCCPF->setText("45.723.174/0001-10");
    u()->Nome->setText("OTICA NOVA VISAO LTDA");
    u()->Cep->setText("13045-210");
    u()->Endereco->setText("RUA DAS FLORES");
    u()->edtNumero->setText("100");
    u()->Bairro->setText("CENTRO");
    u()->Estado->setText("SP");
    u()->CodCidade->setText("3509");
  }
  // The customer typed in a mode's code field and left with Enter.
  void escolhe(const char* botao, const char* codigo)
  {
    // The text is set directly, so it is the Enter that makes the register look the customer up. A
    // short code is enough: "50" finds 00000050.
    bt(botao)->click();
    u()->CodCliente->setFocus();
    u()->CodCliente->setText(codigo);
    tecla(Qt::Key_Return, "\r");
  }
  // A new consultation typed and recorded with "Gravar consulta".
  void digitaConsulta(const QString& data, const QString& paciente, const QString& medico, double valor = 100)
  {
    // "Incluir consulta" has to come first, as it enables the fields and proposes the customer as
    // patient, which is then overwritten. When the editor refuses the data, it stays open with
    // what was typed.
    o()->BtIncOft->click();
    o()->DataConsulta->setText(data);
    o()->Paciente->setText(paciente);
    o()->Medico->setText(medico);
    o()->Valor->setValue(valor);
    o()->GravarOft->click();
  }
  void clicaLinha(int linha)
  {
    // The click goes to the viewport, where an item view receives its mouse events, at the centre
    // of the row's first cell.
    const QRect celula = u()->GridConsultas->visualRect(u()->GridConsultas->model()->index(linha, 0));
    QTest::mouseClick(u()->GridConsultas->viewport(), Qt::LeftButton, {}, celula.center());
  }
  // Gives "date|doctor|patient" for each row. A grid without consultations still has one blank
  // row, so an empty list reads as "||" and not as no rows; a cell without an item counts as
  // empty.
  QStringList grade() const
  {
    QStringList r;
    const QTableWidget* g = u()->GridConsultas;
    for (int l = 0; l < g->rowCount(); ++l) {
      QStringList c;
      for (int k = 0; k < 3; ++k) c << (g->item(l, k) ? g->item(l, k)->text() : QString());
      r << c.join("|");
    }
    return r;
  }
  // "Imprimir consulta" answered with "Gerar PDF" into a file of the test's.
  QString imprimeEmPdf()
  {
    // Prints nothing by itself: it installs the answers to the dialogs and must run before the
    // print button is clicked. The executor presses "Gerar PDF" in the print dialog and returns
    // the result of other dialogs untouched. The path is captured by value because the function
    // has returned by the time it is used.
    const QString pdf = m_pastaPdf.filePath("consulta.pdf");
    TExecutorModal::setExecutor([](QDialog* d) {
      if (d->objectName() == "ImpressaoConsultaOft") d->findChild<QPushButton*>("BtPdf")->click();
      return d->result();
    });
    TExecutorModal::setArquivoSalvar([pdf](const QString&, const QString&) { return pdf; });
    return pdf;
  }
  // Runs an outside program and gives its standard output. A program that is not installed gives
  // an empty text, so the checks on its contents fail instead of passing unnoticed.
  static QString saida(const QString& programa, const QStringList& argumentos)
  {
    QProcess p;
    p.start(programa, argumentos);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
  }
  // Lives as long as the test, so the PDF can still be read after the window has written it.
  QTemporaryDir m_pastaPdf;
  // Brings the optical page to the front, since a field on a hidden page cannot take the focus.
  // The inner page of the editor is left to the caller, who must have chosen the one that holds
  // the field.
  void enter(QWidget* campo)
  {
    u()->PageCliente->setCurrentWidget(u()->DadosOftalmologicos);
    campo->setFocus();
    tecla(Qt::Key_Return, "\r");
  }
};

// ------------------------------------------------------------ inclusion

TEST_F(OftalmologiaCadClie, ConsultasDaInclusaoSoGravadasPeloOkComOCodigoNovo)
{
  abreClie();
  EXPECT_TRUE(abaVisivel(u()->DadosOftalmologicos));
  bt("BtInc")->click();
  preencheCliente();
  EXPECT_FALSE(o()->Paciente->isEnabled()) << "the editor waits for \"Incluir consulta\"";
  o()->BtIncOft->click();
  EXPECT_EQ(o()->Paciente->text(), "OTICA NOVA VISAO LTDA") << "the patient proposed is the customer";
  EXPECT_TRUE(o()->DataConsulta->isEnabled());
  o()->DataConsulta->setText("05/03/2024");
  // The blanks around the name must be gone in the grid and in the table, where it appears as
  // "MARIA DA SILVA".
  o()->Paciente->setText("  MARIA DA SILVA ");
  o()->Medico->setText("DR. JOSE");
  o()->Valor->setValue(150);
  o()->LongeOdEsf->setValue(-1.25);
  o()->Prisma->setValue(0);
  EXPECT_FALSE(o()->TipoPrisma->isEnabled()) << "no prism, no prism type";
  o()->Prisma->setValue(0.5);
  EXPECT_TRUE(o()->TipoPrisma->isEnabled());
  o()->rbTipoPrisma3->setChecked(true);
  // The far manufacturer typed as 3 becomes 00003 and moves on to the near page.
  o()->PageOftal->setCurrentWidget(o()->Longe);
  o()->LongeCodFabric->setText("3");
  enter(o()->LongeCodFabric);
  EXPECT_EQ(o()->LongeCodFabric->text(), "00003");
  EXPECT_EQ(o()->LongeMostraFabric->text(), "LENTES BOA VISTA");
  EXPECT_EQ(o()->PageOftal->currentWidget(), o()->Perto);
  EXPECT_EQ(foco(), o()->PertoODEsf);
  o()->GravarOft->click();
  // The same day, another patient: a consultation of its own.
  digitaConsulta("05/03/2024", "JOAO DA SILVA", "DR. JOSE", 0);
  EXPECT_EQ(novasMensagens(), QStringList());
  // The grid keeps the order of typing, while the query after the save sorts by patient and so
  // lists JOAO first.
  EXPECT_EQ(grade(), QStringList({"05/03/2024|DR. JOSE|MARIA DA SILVA", "05/03/2024|DR. JOSE|JOAO DA SILVA"}));
  EXPECT_EQ(contagem("select count(*) from CLIENTEOFTALMOLOGICO"), 0) << "nothing before the customer's OK";

  ok();
  EXPECT_EQ(novasMensagens(), QStringList{u8Oft("O código deste cliente é 00000001")});
  // The casts give the numbers a fixed form, 150 becoming "150.00". JOAO's row also shows that a
  // new consultation starts blank: neither the manufacturer 00003 nor the prism 0.5 typed for
  // MARIA passed on to it.
  EXPECT_EQ(linhas("select CODCLIENTE, DATACONS, PACIENTE, MEDICO, cast(VALOR as numeric(9,2)), "
                   "cast(LONGEODESF as numeric(9,2)), LONGELENTESFABRIC, cast(PRISMA as numeric(9,2)), TIPOPRISMA "
                   "from CLIENTEOFTALMOLOGICO order by PACIENTE"),
            QStringList({"00000001|05/03/2024|JOAO DA SILVA|DR. JOSE|0.00|0.00||0.00|0",
                         "00000001|05/03/2024|MARIA DA SILVA|DR. JOSE|150.00|-1.25|00003|0.50|3"}));
  EXPECT_EQ(grade(), QStringList{"||"}) << "the next inclusion starts with no consultation";
  EXPECT_TRUE(j()->ConsultasOftalmologicas().consultas().isEmpty());
}

TEST_F(OftalmologiaCadClie, InclusaoRecusadaGuardaAsConsultasParaONovoOk)
{
  abreClie();
  bt("BtInc")->click();
  preencheCliente();
  digitaConsulta("05/03/2024", "MARIA", "DR. JOSE");
  executar("create exception E_CONSULTA_RECUSADA 'Consulta recusada pelo teste'");
  // Makes the database refuse the consultation while the customer's own data is valid, so a
  // customer left in the table would mean that the two are not saved together.
  executar("create trigger T_CONSULTA_RECUSADA for CLIENTEOFTALMOLOGICO before insert as begin "
           "exception E_CONSULTA_RECUSADA; end");
  novasMensagens();
  ok();
  const QStringList vistas = novasMensagens();
  ASSERT_EQ(vistas.size(), 1);
  EXPECT_TRUE(vistas.first().startsWith(u8Oft("Ocorreu um erro durante a inclusão do cliente:\r")));
  EXPECT_TRUE(vistas.first().contains("Consulta recusada pelo teste"));
  // Leaves out the two codes that are not the new customer's; any other row would be a half-saved
  // inclusion.
  EXPECT_EQ(contagem("select count(*) from CLIENTE where CODCLIENTE <> '00000050' and CODCLIENTE <> '00000000'"), 0);
  EXPECT_EQ(grade(), QStringList{"05/03/2024|DR. JOSE|MARIA"}) << "the consultation is still there to be saved";
  executar("drop trigger T_CONSULTA_RECUSADA");
  // Nothing is typed again: the second OK works with what the window kept. The customer still gets
  // 00000001, so the failed attempt used up no code.
  ok();
  EXPECT_EQ(linhas("select CODCLIENTE, PACIENTE from CLIENTEOFTALMOLOGICO"), QStringList{"00000001|MARIA"});
}

// ------------------------------------------------------------ the editor's refusals

struct TCasoRecusaOft {
  const char* nome;
  const char* data;
  const char* paciente;
  double valor;
  const char* mensagem;  // empty: accepted
  const char* foco;      // the field focused after the refusal
};

// Joins the window fixture with the table of cases; GetParam() gives the case of the current run.
class RecusaOftCadClie : public OftalmologiaCadClie, public ::testing::WithParamInterface<TCasoRecusaOft> {};

TEST_P(RecusaOftCadClie, GravarConsulta)
{
  const TCasoRecusaOft& c = GetParam();
  abreClie();
  bt("BtInc")->click();
  preencheCliente();
  digitaConsulta("05/03/2024", "MARIA", "DR. JOSE");
  novasMensagens();
  // The list already holds MARIA on 05/03/2024, so this second consultation is the one judged. Its
  // doctor differs, which must not be enough to tell it from the first.
  digitaConsulta(c.data, c.paciente, "DR. PAULO", c.valor);
  EXPECT_EQ(novasMensagens(), *c.mensagem ? QStringList{u8Oft(c.mensagem)} : QStringList());
  if (*c.mensagem) {
    EXPECT_EQ(grade(), QStringList{"05/03/2024|DR. JOSE|MARIA"}) << "the list as it was";
    EXPECT_TRUE(o()->GravarOft->isEnabled()) << "the consultation stays open to be mended";
    // An empty expected focus means that the case makes no claim about it, as with the duplicate.
    if (*c.foco) EXPECT_EQ(foco()->objectName(), c.foco);
  } else {
    EXPECT_EQ(grade().size(), 2);
    EXPECT_FALSE(o()->GravarOft->isEnabled());
  }
}

// The cases sit on the edges: -0.01 is refused and 0 accepted, three blanks count as no patient,
// and MARIA is refused again on the same day but accepted on the next. Messages are compared
// whole, so the two blanks ending the invalid-date text belong to it. The case name becomes part
// of the test name and therefore has letters only.
INSTANTIATE_TEST_SUITE_P(
  Tabela, RecusaOftCadClie,
  ::testing::Values(
    TCasoRecusaOft{"MesmaDataEPaciente", "05/03/2024", "MARIA", 10,
                   "Já existe esta consulta cadastrada. Não sera possível recadastra-la.", ""},
    TCasoRecusaOft{"PacienteEmBranco", "06/03/2024", "   ", 10, "Paciente não foi informado favor verificar.",
                   "Paciente"},
    TCasoRecusaOft{"ValorNegativo", "06/03/2024", "MARIA", -0.01, "Valor da consulta não pode ser negativo.", "Valor"},
    TCasoRecusaOft{"DataImpossivel", "31/02/2024", "MARIA", 10, "Data da consulta inválida.  ", "DataConsulta"},
    TCasoRecusaOft{"DataEmBranco", "", "MARIA", 10, "Data da consulta não pode ficar em branco.", "DataConsulta"},
    TCasoRecusaOft{"ValorZeroOutroDia", "06/03/2024", "MARIA", 0, "", ""}),
  [](const auto& info) { return std::string(info.param.nome); });

// ------------------------------------------------------------ alteration and deletion

TEST_F(OftalmologiaCadClie, AlteracaoEExclusaoChegamAoBancoPeloOkDoCliente)
{
  guardaConsulta("2024-01-05", "ANA", "DR. ANTIGO");
  guardaConsulta("2024-01-05", "BIA", "DR. ANTIGO");
  abreClie();
  escolhe("BtAlt", "50");
  ASSERT_EQ(j()->Opcao(), "A");
  EXPECT_EQ(grade(), QStringList({"05/01/2024|DR. ANTIGO|ANA", "05/01/2024|DR. ANTIGO|BIA"}));
  novasMensagens();

  // Nothing chosen: nothing to change.
  o()->BtAltOft->click();
  EXPECT_EQ(novasMensagens(), QStringList{u8Oft("Favor selecionar uma consulta antes de selecionar está opção.")});

  // A click fills the editor for viewing. The manufacturer's name and prism type are shown, but
  // the fields stay disabled until "Alterar", even though the stored prism of 0.5 would allow a
  // type.
  clicaLinha(0);
  EXPECT_EQ(o()->LongeMostraFabric->text(), "LENTES BOA VISTA");
  EXPECT_TRUE(o()->rbTipoPrisma1->isChecked());
  EXPECT_FALSE(o()->TipoPrisma->isEnabled());
  o()->BtAltOft->click();
  EXPECT_FALSE(o()->DataConsulta->isEnabled()) << "date and patient identify the consultation";
  EXPECT_FALSE(o()->Paciente->isEnabled());
  o()->Medico->setText("DR. NOVO");
  o()->GravarOft->click();
  EXPECT_EQ(grade(), QStringList({"05/01/2024|DR. NOVO|ANA", "05/01/2024|DR. ANTIGO|BIA"}));

  // The deletion asks; "Não" keeps the consultation, "Sim" takes it out.
  for (bool resposta : {false, true}) {
    clicaLinha(1);
    mensagens->responder(resposta);
    o()->BtExcOft->click();
    EXPECT_EQ(novasMensagens(), QStringList{u8Oft("Confirma exclusão desta consulta?")});
    EXPECT_EQ(grade().size(), resposta ? 1 : 2);
  }
  EXPECT_EQ(linhas("select PACIENTE, MEDICO from CLIENTEOFTALMOLOGICO order by PACIENTE"),
            QStringList({"ANA|DR. ANTIGO", "BIA|DR. ANTIGO"}))
    << "the table waits for the customer's OK";

  ok();
  // One save carries both the change and the deletion. Manufacturer and prism type, which were not
  // edited, must survive the rewriting of ANA's row.
  EXPECT_EQ(linhas("select CODCLIENTE, PACIENTE, MEDICO, LONGELENTESFABRIC, TIPOPRISMA from CLIENTEOFTALMOLOGICO"),
            QStringList{"00000050|ANA|DR. NOVO|00003|1"});
}

TEST_F(OftalmologiaCadClie, FabricanteDesconhecidoRecusado)
{
  abreClie();
  bt("BtInc")->click();
  o()->BtIncOft->click();
  o()->PageOftal->setCurrentWidget(o()->Perto);
  // The setup registers manufacturer 00003 alone, so 77 is unknown. The refusal empties both
  // fields and keeps the focus there for another try.
  o()->PertoCodFabric->setText("77");
  novasMensagens();
  enter(o()->PertoCodFabric);
  EXPECT_EQ(novasMensagens(), QStringList{u8Oft("Fabricante não cadastrado.")});
  EXPECT_EQ(o()->PertoCodFabric->text(), "");
  EXPECT_EQ(o()->PertoMostraFabric->text(), "");
  EXPECT_EQ(foco(), o()->PertoCodFabric);
}

// Entering a manufacturer's code enables its name; "OK" clicked with the
// code empty is refused on that code's page, and the customer is not saved.
TEST_F(OftalmologiaCadClie, FabricanteEmBrancoRecusadoPeloOk)
{
  abreClie();
  bt("BtInc")->click();
  // Taken before the refused saves and compared at the end, so it shows that neither of them
  // stored a customer.
  const QStringList clientes = linhas("select CODCLIENTE from CLIENTE order by 1");
  // The rest of the form is made valid, so that the blank manufacturer is the one reason left to
  // refuse.
  preencheValido();
  clicaAbaOft(u()->PageCliente, u()->DadosOftalmologicos);
  ASSERT_TRUE(teste::clica(o()->BtIncOft));
  struct Caso {
    QWidget* pagina;
    QLineEdit* codigo;
    QLineEdit* nome;
  };
  // Both pages are tried within the same inclusion, which the first refusal must leave open; that
  // is what the check for "I" at the end of the pass protects.
  for (const Caso& c : {Caso{o()->Longe, o()->LongeCodFabric, o()->LongeMostraFabric},
                        Caso{o()->Perto, o()->PertoCodFabric, o()->PertoMostraFabric}}) {
    SCOPED_TRACE(c.codigo->objectName().toStdString());
    clicaAbaOft(o()->PageOftal, c.pagina);
    EXPECT_FALSE(c.nome->isEnabled());
    QTest::mouseClick(c.codigo, Qt::LeftButton);
    EXPECT_EQ(foco(), c.codigo);
    EXPECT_TRUE(c.nome->isEnabled());
    // A leftover name with no code behind it, which the refusal has to wipe.
    c.nome->setText("SOBRA");
    // Another page is put in front before OK, so finding c.pagina current afterwards shows that
    // the refusal itself went back to it.
    clicaAbaOft(o()->PageOftal, o()->TabConsulta);
    c.codigo->setFocus();
    novasMensagens();
    QTest::mouseClick(u()->BtOk, Qt::LeftButton);
    EXPECT_EQ(novasMensagens(), QStringList{u8Oft("O fabricante não pode ficar em branco.")});
    EXPECT_EQ(u()->PageCliente->currentWidget(), u()->DadosOftalmologicos);
    EXPECT_EQ(o()->PageOftal->currentWidget(), c.pagina);
    EXPECT_EQ(foco(), c.codigo);
    EXPECT_EQ(c.nome->text(), "");
    EXPECT_FALSE(c.nome->isEnabled());
    EXPECT_EQ(j()->Opcao(), "I");
  }
  EXPECT_EQ(linhas("select CODCLIENTE from CLIENTE order by 1"), clientes);
}

// The prism type only for a prism above zero.
TEST_F(OftalmologiaCadClie, TipoDoPrismaSoComPrismaMaiorQueZero)
{
  abreClie();
  bt("BtInc")->click();
  clicaAbaOft(u()->PageCliente, u()->DadosOftalmologicos);
  ASSERT_TRUE(teste::clica(o()->BtIncOft));
  clicaAbaOft(o()->PageOftal, o()->Outros);
  // The last "0" matters as much as the first: it checks that the type is disabled again after 0,5
  // had enabled it. The comma is the decimal separator typed by the user.
  for (const auto& [digitado, habilitado] : {std::pair{"0", false}, std::pair{"0,5", true}, std::pair{"0", false}}) {
    SCOPED_TRACE(digitado);
    o()->Prisma->setFocus();
    // The old value is selected and erased first, otherwise the keys would be added to the number
    // already there.
    o()->Prisma->selectAll();
    QTest::keyClick(o()->Prisma, Qt::Key_Backspace);
    QTest::keyClicks(o()->Prisma, digitado);
    EXPECT_EQ(o()->TipoPrisma->isEnabled(), habilitado);
  }
}

// ------------------------------------------------------------ Enter and Esc in the editor

TEST_F(OftalmologiaCadClie, EnterLevaDePaginaEmPaginaEEscDescartaAConsulta)
{
  QStringList modais;
  // Stands in for a user who closes the search without choosing. It records the title, so the test
  // knows which dialog was asked for, and no dialog waits for input.
  TExecutorModal::setExecutor([&modais](QDialog* d) {
    modais << d->windowTitle();
    d->done(QDialog::Rejected);
    return d->result();
  });
  abreClie();
  bt("BtInc")->click();
  o()->BtIncOft->click();
  EXPECT_EQ(foco(), o()->DataConsulta);
  enter(o()->Paciente);
  EXPECT_EQ(o()->PageOftal->currentWidget(), o()->Longe);
  EXPECT_EQ(foco(), o()->LongeOdEsf);
  // An empty manufacturer opens "Localiza Fabricante"; nothing chosen leaves it empty.
  enter(o()->LongeCodFabric);
  EXPECT_EQ(modais, QStringList{"Localiza Fabricante"});
  EXPECT_EQ(o()->LongeCodFabric->text(), "");
  EXPECT_EQ(foco(), o()->LongeCodFabric);
  o()->PageOftal->setCurrentWidget(o()->Perto);
  enter(o()->PertoSai);
  EXPECT_EQ(o()->PageOftal->currentWidget(), o()->Outros);
  EXPECT_EQ(foco(), o()->Prisma);
  o()->PageOftal->setCurrentWidget(o()->TabConsulta);
  o()->DataConsulta->setText("31/02/2024");
  novasMensagens();
  enter(o()->DataConsulta);
  EXPECT_EQ(novasMensagens(), QStringList{u8Oft("Data da consulta inválida.  ")});
  // Looks for digits instead of comparing with an empty text, so separators that remain in the
  // field do not matter.
  EXPECT_FALSE(o()->DataConsulta->text().contains(QRegularExpression("[0-9]")));
  // Esc drops the consultation being typed, not the customer.
  tecla(Qt::Key_Escape);
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(j()->Opcao(), "I");
  // The register stays in inclusion while the editor's own operation ends; the two modes are kept
  // apart.
  EXPECT_EQ(j()->OperacaoOftalmologica(), "");
  EXPECT_FALSE(o()->Paciente->isEnabled());
}

// Leaving the patient, the last near-vision field and the consultation date
// with Tab does what leaving them with Enter does.
TEST_F(OftalmologiaCadClie, TabSaiComoOEnter)
{
  abreClie();
  bt("BtInc")->click();
  o()->BtIncOft->click();
  // Built after "Incluir consulta", with the widgets of the open window. For the impossible date
  // the page and focus expected are those it started from, since the refusal must hold the user
  // there.
  const struct {
    const char* nome;
    QWidget* pagina;  // the page the field is on
    QWidget* campo;
    const char* texto;  // typed first (nullptr: left as it is)
    QWidget* paginaDepois;
    QWidget* focoDepois;
    QStringList mensagens;
  } casos[] = {
    {"paciente", o()->TabConsulta, o()->Paciente, nullptr, o()->Longe, o()->LongeOdEsf, {}},
    {"último campo de perto", o()->Perto, o()->PertoSai, nullptr, o()->Outros, o()->Prisma, {}},
    {"data da consulta impossível", o()->TabConsulta, o()->DataConsulta, "31/02/2024", o()->TabConsulta,
     o()->DataConsulta, {u8Oft("Data da consulta inválida.  ")}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    o()->PageOftal->setCurrentWidget(c.pagina);
    // The page is chosen first, so that the field can take the focus, and the events are processed
    // before the check that it has it. Without that, the Tab could leave from another field.
    c.campo->setFocus(Qt::MouseFocusReason);
    processa();
    ASSERT_EQ(foco(), c.campo);
    // The cast holds because the one case with a text is the consultation date, a line edit; the
    // others pass null and skip it.
    if (c.texto) static_cast<QLineEdit*>(c.campo)->setText(QString::fromUtf8(c.texto));
    novasMensagens();
    tecla(Qt::Key_Tab, "\t");
    processa();
    EXPECT_EQ(novasMensagens(), c.mensagens);
    EXPECT_EQ(o()->PageOftal->currentWidget(), c.paginaDepois);
    EXPECT_EQ(foco(), c.focoDepois);
  }
  EXPECT_FALSE(o()->DataConsulta->text().contains(QRegularExpression("[0-9]")));
}

// ------------------------------------------------------------ editor states

// The consultation editor's buttons and fields, step by step, in each mode
// of the register: what is enabled after each user step.
enum class TPassoOft { Aba, Linha0, Incluir, DigitaData, Gravar, Alterar, Cancelar, ExcluirNao, ExcluirSim };

struct TEstadoOft {
  TPassoOft passo;
  // Names in the same order as controles below, because the two lists are compared element by
  // element.
  QStringList habilitados;
};

TEST_F(OftalmologiaCadClie, EstadosDoEditorPorModo)
{
  guardaConsulta("2024-01-05", "ANA", "DR. ANTIGO");
  // The four states of the editor. Recording goes back to the idle buttons but leaves "Cancelar"
  // enabled until it is used. A change in progress disables the grid, so another row cannot be
  // chosen under it, and also the date and patient, which identify the consultation.
  const QStringList base = {"BtIncOft", "BtAltOft", "BtExcOft", "ImprimirOft", "GridConsultas"};
  const QStringList incluindo = {"BtIncOft",    "BtAltOft",      "BtExcOft",     "GravarOft", "BtCancelaOftal",
                                 "ImprimirOft", "GridConsultas", "DataConsulta", "Paciente",  "Medico"};
  const QStringList gravada = {"BtIncOft", "BtAltOft", "BtExcOft", "BtCancelaOftal", "ImprimirOft", "GridConsultas"};
  const QStringList alterando = {"BtAltOft", "GravarOft", "BtCancelaOftal", "Medico"};
  using P = TPassoOft;
  // Each mode is a path where a step starts from the state the previous one left, so steps cannot
  // be reordered freely. In inclusion a row is clicked again before each deletion, and
  // consultation allows viewing and printing alone.
  const struct {
    const char* modo;
    std::vector<TEstadoOft> passos;
  } casos[] = {
    {"BtInc",
     {{P::Aba, base},
      {P::Incluir, incluindo},
      {P::DigitaData, incluindo},
      {P::Gravar, gravada},
      {P::Alterar, gravada},  // nothing chosen: refused
      {P::Linha0, gravada},
      {P::Alterar, alterando},
      {P::Cancelar, base},
      {P::Linha0, base},
      {P::ExcluirNao, base},
      {P::Linha0, base},
      {P::ExcluirSim, base}}},
    {"BtAlt",
     {{P::Aba, base},
      {P::Linha0, base},
      {P::Alterar, alterando},
      {P::Gravar, gravada},
      {P::Incluir, incluindo},
      {P::Cancelar, base}}},
    {"BtCons", {{P::Aba, {"ImprimirOft", "GridConsultas"}}, {P::Linha0, {"ImprimirOft", "GridConsultas"}}}},
  };
  // These are the controls looked at; an enabled control outside this list goes unnoticed.
  const QStringList controles = {"BtIncOft",    "BtAltOft",      "BtExcOft",     "GravarOft", "BtCancelaOftal",
                                 "ImprimirOft", "GridConsultas", "DataConsulta", "Paciente",  "Medico"};
  for (const auto& caso : casos) {
    abreClie();
    if (QString(caso.modo) == "BtInc") {
      ASSERT_TRUE(teste::clica(bt("BtInc")));
      preencheCliente();
    } else {
      escolhe(caso.modo, "50");
      // The Enter that showed the customer is released where the focus went.
      QKeyEvent solta(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
      QApplication::sendEvent(foco(), &solta);
    }
    int n = 0;
    for (const TEstadoOft& e : caso.passos) {
      switch (e.passo) {
      case P::Aba:
        clicaAbaOft(u()->PageCliente, u()->DadosOftalmologicos);
        break;
      case P::Linha0: clicaLinha(0); break;
      case P::Incluir: ASSERT_TRUE(teste::clica(o()->BtIncOft)); break;
      case P::DigitaData:
        EXPECT_EQ(foco(), o()->DataConsulta);
        // The patient proposed and the date typed next are enough for the consultation to be
        // accepted, which is why no step types a name.
        EXPECT_EQ(o()->Paciente->text(), "OTICA NOVA VISAO LTDA");
        // Home puts the cursor at the start of the date, so the eight digits fill day, month and
        // year in order, giving 07/01/2024.
        tecla(Qt::Key_Home);
        QTest::keyClicks(o()->DataConsulta, "07012024");
        break;
      case P::Gravar: ASSERT_TRUE(teste::clica(o()->GravarOft)); break;
      case P::Alterar: ASSERT_TRUE(teste::clica(o()->BtAltOft)); break;
      case P::Cancelar: ASSERT_TRUE(teste::clica(o()->BtCancelaOftal)); break;
      case P::ExcluirNao:
      case P::ExcluirSim:
        // The answer has to be waiting before the click, as the question comes up during it.
        mensagens->responder(e.passo == P::ExcluirSim);
        ASSERT_TRUE(teste::clica(o()->BtExcOft));
        break;
      }
      QStringList ligados;
      for (const QString& nome : controles) {
        // A control that is not found by name counts as disabled, so it fails the comparison where
        // it was expected to be enabled.
        auto* w = janela->findChild<QWidget*>(nome);
        if (w && w->isEnabled()) ligados << nome;
      }
      EXPECT_EQ(ligados, e.habilitados) << caso.modo << " step " << n;
      ++n;
    }
    // Read after the whole path, so the list also proves what did not appear: in inclusion there
    // is the one refused change and the two deletion questions, and nothing else.
    const QStringList vistas = novasMensagens();
    if (QString(caso.modo) == "BtInc") {
      EXPECT_EQ(vistas, (QStringList{u8Oft("Favor selecionar uma consulta antes de selecionar está opção."),
                                     u8Oft("Confirma exclusão desta consulta?"),
                                     u8Oft("Confirma exclusão desta consulta?")}));
      EXPECT_EQ(grade(), QStringList{"||"}) << "the one consultation typed was deleted";
    } else if (QString(caso.modo) == "BtCons") {
      EXPECT_EQ(o()->DataConsulta->text(), "05/01/2024") << "a click shows the consultation";
    }
    // Closed without OK, so what the steps did to the list does not reach the table and the next
    // mode finds ANA's consultation as stored.
    fecha();
  }
}

// ------------------------------------------------------------ printing

TEST_F(OftalmologiaCadClie, ConsultaImpressaEmPdfComOLogoDaFilial)
{
  QImage logo(40, 20, QImage::Format_RGB32);
  logo.fill(Qt::darkBlue);
  QByteArray bmp;
  QBuffer b(&bmp);
  b.open(QIODevice::WriteOnly);
  ASSERT_TRUE(logo.save(&b, "BMP"));
  {
    TConsulta q(conexao());
    // Branch 01 gets a real bitmap, because the printout has to draw it and the image is counted
    // in the PDF.
    q.setSQL("update FILIAIS set LOGOFILIAL = :L where CODEMPRESA = '01'");
    q.ParamByName("L").setAsBlob(bmp);
    q.ExecSQL();
  }
  guardaConsulta("2024-01-05", "ANA PACIENTE", "DR. ANTIGO");
  const QString pdf = imprimeEmPdf();

  abreClie();
  novasMensagens();
  // Three clicks, two messages: with no customer there is nothing to print, with a customer but no
  // row the choice is asked for, and with a row chosen it prints in silence.
  o()->ImprimirOft->click();
  escolhe("BtCons", "50");
  o()->ImprimirOft->click();
  clicaLinha(0);
  o()->ImprimirOft->click();
  EXPECT_EQ(novasMensagens(), QStringList({u8Oft("Não a dados para gerar esta impressão"),
                                           u8Oft("Selecione a consulta a ser impressa.")}));
  ASSERT_TRUE(QFile::exists(pdf));
  // The "-" sends the text to standard output, where saida() reads it; -layout keeps the page's
  // arrangement.
  const QString t = saida("pdftotext", {"-layout", pdf, "-"});
  // Each text comes from a different source: the date from DataMovAtual, the manufacturer's name
  // from its code 00003, and the numbers from guardaConsulta(), now written with a decimal comma.
  for (const char* esperado : {"FILIAL UM", "Consulta Oftalmológica", "10/01/2024", "ANA PACIENTE", "DR. ANTIGO",
                               "LENTES BOA VISTA", "TEMPORAL", "-2,00", "0,50"})
    EXPECT_TRUE(t.contains(u8Oft(esperado))) << esperado << "\n" << t.toStdString();
  // The tool prints two heading lines and then one for each image, so three lines mean exactly one
  // image.
  EXPECT_EQ(saida("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts).size(), 3)
    << "the two heading lines and the logo";
}

TEST_F(OftalmologiaCadClie, ConsultaDeClienteAindaSemCodigoImpressa)
{
  const QString pdf = imprimeEmPdf();
  abreClie();
  bt("BtInc")->click();
  // Neither customer nor consultation is in the database yet, so the printout has to take its data
  // from the list held by the window.
  digitaConsulta("05/03/2024", "PACIENTE NOVO", "DR. JOSE");
  clicaLinha(0);
  o()->ImprimirOft->click();
  EXPECT_TRUE(saida("pdftotext", {pdf, "-"}).contains("PACIENTE NOVO"));
}

TEST(ImpressaoOftalmologica, TipoDoPrismaImpresso)
{
  // Indexes outside 0 to 3 give an empty text. The null case is there because a null QVariant
  // converts to 0, which without a check of its own would print "NASAL".
  const std::pair<QVariant, const char*> casos[] = {{0, "NASAL"}, {1, "TEMPORAL"}, {2, "INFERIOR"}, {3, "SUPERIOR"},
                                                    {4, ""},      {-1, ""},        {QVariant(), ""}};
  for (const auto& [indice, texto] : casos)
    EXPECT_EQ(TImpressaoConsultaOftalmologica::FTipoPrisma(indice), texto) << indice.toString().toStdString();
}

// ------------------------------------------------------------ the logo

struct TCasoLogoOft {
  const char* nome;
  const char* arquivo;     // the file chosen ("" none)
  const char* formato;     // what it holds; "GRANDE" a bitmap past 10 MB, "FIFO" a named pipe
  bool logoAntes;          // a logo is already stored
  // Queued in this order before the click; empty when no question is expected.
  QList<bool> respostas;
  const char* filial;      // the logged branch
  QStringList mensagens;
  const char* gravado;     // "arquivo" the file's bytes, "bmp" a bitmap, "antes" unchanged, "" none
};

class LogoOftCadClie : public OftalmologiaCadClie, public ::testing::WithParamInterface<TCasoLogoOft> {};

TEST_P(LogoOftCadClie, ConfigurarLogo)
{
  const TCasoLogoOft& c = GetParam();
  QTemporaryDir pasta;
  const QString arquivo = *c.arquivo ? pasta.filePath(c.arquivo) : QString();
  if (QByteArray(c.formato) == "GRANDE") {
    QImage imagem(8, 4, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    ASSERT_TRUE(imagem.save(arquivo, "BMP"));
    QFile f(arquivo);
    // One byte more than 10 x 1024 x 1024 = 10485760. The file is first saved as a valid bitmap
    // and then stretched, so its size is what gets it refused.
    ASSERT_TRUE(f.resize(10485761));
  } else if (QByteArray(c.formato) == "FIFO") {
    // Opening a pipe that nobody writes to waits without end, so a program that tried to read this
    // file would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(arquivo).constData(), 0600), 0);
  } else if (!arquivo.isEmpty()) {
    QImage imagem(8, 4, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    ASSERT_TRUE(imagem.save(arquivo, c.formato));
  }
  // Any bytes will do, since the stored logo is compared and not drawn.
  const QByteArray antes("LOGO ANTIGO");
  if (c.logoAntes) {
    TConsulta q(conexao());
    q.setSQL("update FILIAIS set LOGOFILIAL = :L where CODEMPRESA = '01'");
    q.ParamByName("L").setAsBlob(antes);
    q.ExecSQL();
  }
  // Replaces the file dialog; an empty path means that the user chose nothing.
  TExecutorModal::setArquivoAbrir([arquivo](const QString&) { return arquivo; });
  abreClie();
  // Set after the window is open, so the branch that counts is the one current when the button is
  // clicked.
  EmpresaAtual = c.filial;
  for (bool r : c.respostas) mensagens->responder(r);
  novasMensagens();
  o()->BtImagem->click();
  QStringList esperadas;
  for (const QString& m : c.mensagens) esperadas << m;
  EXPECT_EQ(novasMensagens(), esperadas);
  // Branch 01 is read even when the case logs in as "99", which shows that a failed save did not
  // fall on another branch.
  const QByteArray gravado = valor("select LOGOFILIAL from FILIAIS where CODEMPRESA = '01'").toByteArray();
  const QString g = c.gravado;
  if (g == "arquivo") {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(gravado, f.readAll());
  } else if (g == "bmp") {
    // A JPEG is stored converted, so its bytes cannot be compared with the file. The bitmap
    // signature and the unchanged 8 x 4 size are checked instead.
    EXPECT_TRUE(gravado.startsWith("BM"));
    EXPECT_EQ(QImage::fromData(gravado).size(), QSize(8, 4));
  } else if (g == "antes") {
    EXPECT_EQ(gravado, antes);
  } else {
    EXPECT_TRUE(gravado.isEmpty());
  }
}

const QString kGravadaOft = u8Oft("Imagem gravada com sucesso.");
const QString kErroLogoOft = u8Oft("Erro ao gravar a imagem no banco de dados.");
const QString kJaExisteOft = u8Oft("Já existe uma imagem salva, deseja altera-la?");

// The extension "BmP" checks that letter case does not matter. A bitmap is stored as it is, a JPEG
// is turned into one, and a PNG is refused with the same general message as a branch that does not
// exist.
INSTANTIATE_TEST_SUITE_P(
  Tabela, LogoOftCadClie,
  ::testing::Values(TCasoLogoOft{"BitmapGuardadoComoEsta", "logo.BmP", "BMP", false, {}, "01", {kGravadaOft}, "arquivo"},
                    TCasoLogoOft{"JpegGuardadoComoBitmap", "logo.jpeg", "JPEG", false, {}, "01", {kGravadaOft}, "bmp"},
                    TCasoLogoOft{"SubstituiOAnterior", "logo.jpg", "JPEG", true, {true}, "01", {kJaExisteOft, kGravadaOft},
                                 "bmp"},
                    TCasoLogoOft{"MantemOAnterior", "logo.jpg", "JPEG", true, {false}, "01", {kJaExisteOft}, "antes"},
                    TCasoLogoOft{"NenhumArquivo", "", "", false, {}, "01", {}, ""},
                    TCasoLogoOft{"PngNaoEJpeg", "logo.png", "PNG", false, {}, "01", {kErroLogoOft}, ""},
                    TCasoLogoOft{"FilialInexistente", "logo.bmp", "BMP", false, {}, "99", {kErroLogoOft}, ""},
                    // Refused before a byte is read: past the size of a branch's
                    // logo, or a pipe under an image's name (which would hold the window).
                    TCasoLogoOft{"GrandeDemaisRecusadoSemLer", "logo.bmp", "GRANDE", false, {}, "01",
                                 {u8Oft("A imagem selecionada excede o tamanho máximo de 10MB.")}, ""},
                    TCasoLogoOft{"PipeRecusado", "logo.bmp", "FIFO", false, {}, "01",
                                 {u8Oft("O arquivo selecionado não é um arquivo comum (é uma pasta, um pipe ou um "
                                        "dispositivo) e não pode ser usado como logo.")},
                                 ""}),
  [](const auto& info) { return std::string(info.param.nome); });

// ------------------------------------------------------------ prescriptions

TEST_F(OftalmologiaCadClie, ReceitasContadasEAbertasPeloCatalogo)
{
  // With 'P' in place of the 'C' from the setup, the consultations page disappears and the
  // prescriptions button takes its turn, provided that its window is in the catalogue.
  executar("update PARACAD set GRAVARRECEITAS = 'P'");
  executar("recreate table CAB_RECEITAOFTALMOLOGICA (CODIGO varchar(8), CODCLIENTE varchar(8))");
  abreClie();
  EXPECT_FALSE(u()->BtReceitas->isVisible()) << "no prescriptions window in the program";
  EXPECT_FALSE(abaVisivel(u()->DadosOftalmologicos));
  fecha();
  // Registered between two openings, because the register looks at the catalogue when it opens.
  TCatalogoJanelas::registrar("FormReceitas", [](QWidget* pai) { return new TReceitasTesteOft(pai); });
  abreClie();
  EXPECT_TRUE(u()->BtReceitas->isVisible());
  EXPECT_EQ(u()->BtReceitas->text(), "Recei&tas");
  escolhe("BtCons", "50");
  ASSERT_TRUE(u()->BtReceitas->isEnabled());
  novasMensagens();
  u()->BtReceitas->click();
  EXPECT_EQ(novasMensagens(), QStringList{u8Oft("Este cliente não possui receitas.")});
  EXPECT_EQ(TReceitasTesteOft::consultados, QStringList());
  // The customer is not loaded again, so the window opening now shows that the prescriptions are
  // counted at the click.
  executar("insert into CAB_RECEITAOFTALMOLOGICA values ('00000001', '00000050')");
  u()->BtReceitas->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(TReceitasTesteOft::consultados, QStringList{"00000050"});
}

// The printout's logo is the branch's: only MESTRE and ADMIN are offered it.
TEST_F(OftalmologiaCadClie, LogoSoParaMestreEAdmin)
{
  // The user is a global that outlives this test, so it is kept here and put back at the end. It
  // is changed before each opening, when the button's state is decided.
  const QString anterior = UsuarioAtual;
  for (const auto& [usuario, oferecido] : {std::pair{"ADMIN", true}, std::pair{"MESTRE", true}, std::pair{"OTICA", false}}) {
    SCOPED_TRACE(usuario);
    UsuarioAtual = QString::fromLatin1(usuario);
    abreClie();
    EXPECT_EQ(o()->BtImagem->isEnabled(), oferecido);
    fecha();
  }
  UsuarioAtual = anterior;
}

// ------------------------------------------------------------ fault injection

TEST_F(OftalmologiaCadClie, GravacaoComConsultasNaoFicaPelaMetade)
{
  guardaConsulta("2024-01-05", "ANA", "DR. ANTIGO");
  guardaConsulta("2024-01-06", "BIA", "DR. ANTIGO");
  TConexaoBanco* db = TConexoesPrograma::get()->DbOrvalis();
  // A new object for each attempt, so nothing remembered from a failed save can help or harm the
  // next one.
  auto gravacao = [db] { return TGravacaoCliente(db, TParametrosGravacaoCliente::Ler(db), "01"); };
  auto consulta = [](const char* cod, QDate data, const char* paciente, const char* medico) {
    TConsultaOftalmologica c;
    c.codCliente = cod;
    c.dataCons = data;
    c.paciente = paciente;
    c.valores.insert("MEDICO", medico);
    c.valores.insert("VALOR", 90.0);
    return c;
  };
  // The tables a customer's save may touch, handed to the checker that fails the statements one by
  // one.
  const QStringList tabelas = {"CLIENTE", "NCLIENTE", "CLIENTEOFTALMOLOGICO", "COMPCLIE", "CLIENTECONTATOS",
                               "COMPCLIENTE", "MOVLOG"};
  // The NF-e address alone does not hold the inclusion back.
  const QStringList nfe = {"Update CompClie Set EnderecoNfe", "Insert Into CompClie (CodCliente, EnderecoNfe"};

  TConsultasOftalmologicas novas;
  // The code is provisional: the save must replace it with the one given to the new customer, as
  // the query further down shows with 00000001 and 00000002.
  novas.FGrava(consulta("00000000", QDate(2024, 3, 5), "MARIA", "DR. JOSE"), true);
  novas.FGrava(consulta("00000000", QDate(2024, 3, 5), "JOAO", "DR. JOSE"), true);
  {
    SCOPED_TRACE("inclusão");
    teste::verificaFalhaEmCadaComandoTolerando(conexao(), tabelas, [&] {
      TCliente cliente;
      cliente.SetNome("OTICA NOVA");
      cliente.SetPessoa_fj("F");
      TDadosGravacaoCliente dados;
      // The same list serves all the runs, so a save must leave it unchanged; otherwise the last
      // run would store fewer consultations than the two expected.
      dados.consultasOftalmologicas = &novas;
      gravacao().Incluir(cliente, dados);
    }, {}, nfe);
  }
  // The run whose NF-e address failed saved its customer too.
  EXPECT_EQ(linhas("select CODCLIENTE, PACIENTE from CLIENTEOFTALMOLOGICO where CODCLIENTE <> '00000050' "
                   "order by PACIENTE, CODCLIENTE"),
            QStringList({"00000001|JOAO", "00000002|JOAO", "00000001|MARIA", "00000002|MARIA"}));

  TConsultasOftalmologicas alteradas;
  alteradas.Carregar(db, "00000050");
  ASSERT_EQ(alteradas.consultas().size(), 2);
  // A copy, so the list changes only when FGrava accepts it. The second argument tells a change,
  // false, from a new consultation, true.
  TConsultaOftalmologica ana = alteradas.consultas().at(0);
  ana.valores.insert("MEDICO", "DR. NOVO");
  ASSERT_TRUE(alteradas.FGrava(ana, false));
  // BIA is deleted and then entered again with the same date and patient. The save has to end with
  // the new row, "BIA|DR. OUTRO", so the deletion must not take away what was entered after it.
  ASSERT_TRUE(alteradas.FExclui("00000050", QDate(2024, 1, 6), "BIA"));
  ASSERT_TRUE(alteradas.FGrava(consulta("00000050", QDate(2024, 1, 6), "BIA", "DR. OUTRO"), true));
  ASSERT_TRUE(alteradas.FGrava(consulta("00000050", QDate(2024, 2, 1), "CAIO", "DR. JOSE"), true));
  {
    SCOPED_TRACE("alteração");
    teste::verificaFalhaEmCadaComando(conexao(), tabelas, [&] {
      // The customer is read again in each run, so no run starts from an object that an earlier
      // one changed.
      auto cliente = TClienteDao(db).BuscarPorCodigo("00000050");
      TDadosGravacaoCliente dados;
      dados.consultasOftalmologicas = &alteradas;
      // Leaves out the NF-e address, whose failure the inclusion tolerates. Here no failure is
      // tolerated, so the checker is called without that list.
      dados.gravaEnderecoNfe = false;
      gravacao().Alterar(*cliente, dados);
    });
  }
  EXPECT_EQ(linhas("select PACIENTE, MEDICO from CLIENTEOFTALMOLOGICO where CODCLIENTE = '00000050' order by PACIENTE"),
            QStringList({"ANA|DR. NOVO", "BIA|DR. OUTRO", "CAIO|DR. JOSE"}));
}

} // namespace

#include "test_cadastro_cliente_oftalmologia.moc"
