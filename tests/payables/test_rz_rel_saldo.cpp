// The balances report window: the printed text on the query fixture (one
// line per supplier converted into the chosen currency, the grand total,
// nothing for an empty selection but the rules and zero totals), the filters
// cleared after printing and kept when the destination is cancelled, the
// refusals with their texts and nothing printed, and the menu key.
#include "UApoioCoAPAna.h"
#include "UCliqueUsuario.h"
#include "UApoioPagar.h"
#include "UCliqueUsuario.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "payables/URegistroJanelasPayables.h"
#include "payables/queries/UFRlSaldo.h"
#include "payables/queries/UFiltroContasPagar.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QDateTime>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

namespace {
// The rule is 101 characters wide, the same width as a line built by rzLinha (58 + 14 + 15 + 14),
// so both span columns 0 to 100. A change to one width needs the same change in the other.
const QString rzRegua(101, QLatin1Char('-'));

// A line of the report: the text up to column 57, the amounts ending at
// columns 71, 86 and 100, under their headings.
QString rzLinha(const char* texto, const char* vencidos, const char* aVencer, const char* total)
{
  // Padding only adds blanks and cuts nothing: a text over 58 characters, or an amount wider than
  // its field, would push everything after it to the right and the comparison would fail.
  return QString::fromUtf8(texto).leftJustified(58, ' ') + QString::fromLatin1(vencidos).rightJustified(14, ' ') +
         QString::fromLatin1(aVencer).rightJustified(15, ' ') + QString::fromLatin1(total).rightJustified(14, ' ');
}
} // namespace

// Fixture that drives the balances window through its fields and buttons and reads back what the
// print engine kept. The window is opened on the first call of w(), the print dialog is answered
// by the executor that escolhe() installs, and corpo() returns the printed lines from the column
// heading on. The destination, branch name and system title are globals, and the executor and
// clock are static, so SetUp saves or sets them and TearDown puts them back for the tests that
// follow.
class RzRelSaldo : public CaTesteConsulta {
protected:
  void SetUp() override
  {
    CaTesteConsulta::SetUp();
    m_opcaoAntes = OpcaoImpressao;
    m_filialAntes = NomeFilialAtual;
    m_tituloAntes = TituloSistema;
    // The branch name is printed in the page heading, where ImprimeOsSaldosPorFornecedor looks for
    // it.
    NomeFilialAtual = QStringLiteral("FILIAL UM");
    TituloSistema = QStringLiteral("CONTAS A PAGAR");
    // With the engine's clock pinned, whatever it prints from that clock is the same on every run.
    TPrintFast::setRelogio([] { return QDateTime(QDate(2024, 3, 10), QTime(9, 30, 0)); });
    // Default answer for the print dialog; a test that needs another destination calls escolhe()
    // again, which replaces this executor.
    escolhe("V");
  }
  void TearDown() override
  {
    // The installed executor holds a pointer to this fixture, so it has to go before the fixture
    // is destroyed.
    TExecutorModal::setExecutor({});
    TPrintFast::setRelogio({});
    OpcaoImpressao = m_opcaoAntes;
    NomeFilialAtual = m_filialAntes;
    TituloSistema = m_tituloAntes;
    CaTesteConsulta::TearDown();
  }
  // The destination chosen in the dialog; counts the dialogs shown.
  void escolhe(const char* opcao)
  {
    // The text is copied into a QString and captured by value, so the executor does not depend on
    // the caller's pointer staying valid.
    const QString o = QString::fromLatin1(opcao);
    TExecutorModal::setExecutor([this, o](QDialog* d) {
      // Any other modal dialog is accepted without being counted, so m_dialogos tells only how
      // often the print destination was asked for.
      if (QLatin1String(d->metaObject()->className()) != QLatin1String("TTelaImp")) return int(QDialog::Accepted);
      ++m_dialogos;
      // The answer travels through the global and not through the dialog's result: even the
      // cancelling "C" returns Accepted, and the window has to read OpcaoImpressao to learn of it.
      OpcaoImpressao = o;
      return int(QDialog::Accepted);
    });
  }
  TFRlSaldo* w()
  {
    // Opens the window only when janela is null, so repeated calls in a test work on the same one
    // and a closed window is replaced by a new one.
    if (!janela) {
      abre<TFRlSaldo>([] { return new TFRlSaldo(); });
      // The nested w() ends at once because abre has set janela by then. Keeping the content has
      // to be switched on before printing, since the tests read the report from
      // ConteudoGuardado().
      w()->motor()->ForcarGuardarConteudo = true;
    }
    return static_cast<TFRlSaldo*>(janela.data());
  }
  TFiltroContasPagar* f() { return w()->filtro(); }
  // The lines printed from the first column heading on.
  QStringList corpo()
  {
    // The lines before the column heading (titles, branch, period) are skipped. When no line
    // starts with "Fornecedor" the index reaches the end and the result is an empty list.
    const QStringList& t = w()->motor()->ConteudoGuardado();
    qsizetype i = 0;
    while (i < t.size() && !t.at(i).startsWith(QStringLiteral("Fornecedor"))) ++i;
    QStringList r;
    for (qsizetype j = i; j < t.size(); ++j) r << t.at(j);
    while (!r.isEmpty() && r.last().trimmed().isEmpty()) r.removeLast();
    return r;
  }
  int m_dialogos = 0;

private:
  QString m_opcaoAntes, m_filialAntes, m_tituloAntes;
};

TEST_F(RzRelSaldo, ImprimeOsSaldosPorFornecedor)
{
  // Each heading ends where its amounts end: 10 + 54 + 8 = 72 characters put the last letter of
  // "Vencidos" in column 71, 7 + 8 more put "A Vencer" at 86, and 9 + 5 more put "Total" at 100.
  const QString cab = QStringLiteral("Fornecedor") + QString(54, ' ') + QStringLiteral("Vencidos") + QString(7, ' ') +
                      QStringLiteral("A Vencer") + QString(9, ' ') + QStringLiteral("Total");
  // In currency 02 the lines do not share one rate: 67,00 becomes 13,40 (a rate of 5) while 15,00
  // becomes 3,75 (a rate of 4). The grand total is therefore the sum of the converted lines, 13,40
  // + 3,75 + 0,00 = 17,15, and not the total in currency 01 divided once. Supplier 000003 has no
  // name to print after its dash.
  const struct {
    const char* caso;
    const char* moeda;
    const char* dataIni;
    QStringList esperado;
  } casos[] = {
    {"moeda 01", "01", "",
     {rzLinha("000001 - ALFA LTDA", "67,00", "105,00", "172,00"),
      rzLinha("000002 - BETA SA", "15,00", "200,00", "215,00"),
      rzLinha("000003 -", "0,00", "40,00", "40,00"),
      rzRegua,
      rzLinha("Total Geral :", "82,00", "345,00", "427,00"),
      rzRegua}},
    {"moeda 02 convertida", "02", "",
     {rzLinha("000001 - ALFA LTDA", "13,40", "20,00", "33,40"),
      rzLinha("000002 - BETA SA", "3,75", "40,00", "43,75"),
      rzLinha("000003 -", "0,00", "7,27", "7,27"),
      rzRegua,
      rzLinha("Total Geral :", "17,15", "67,27", "84,42"),
      rzRegua}},
    // No payable: no line for an empty supplier, the zero totals.
    {"nada no período", "01", "01/01/2030",
     {rzRegua, rzLinha("Total Geral :", "0,00", "0,00", "0,00"),
      rzRegua}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    m_dialogos = 0;
    f()->CodMoeda->setText(QString::fromLatin1(c.moeda));
    f()->DataIni->setText(QString::fromLatin1(c.dataIni));
    teste::clica(w()->BtImp);
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{});
    // Exactly one dialog: the destination is asked for once per print.
    EXPECT_EQ(m_dialogos, 1);
    const QStringList r = corpo();
    // Stops here when nothing was printed, because first() on an empty list is not allowed.
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r.first().trimmed(), cab);
    EXPECT_EQ(r.value(1), rzRegua);
    // The first two lines, heading and rule, were checked above, so the comparison starts at the
    // third and covers everything to the end of the report.
    EXPECT_EQ(r.mid(2), c.esperado);
    // The titles of the report and the period as the fields showed it.
    const QString todo = w()->motor()->ConteudoGuardado().join('\n');
    EXPECT_TRUE(todo.contains(QStringLiteral("RELATORIO DE SALDOS")));
    // An empty start date is printed as 01/01/1901 and an empty end date as 01/01/2999. The
    // *c.dataIni test looks at the first character, which is the terminator when the row leaves
    // the date empty.
    EXPECT_TRUE(todo.contains(QStringLiteral("PERIODO : ") +
                              QString::fromLatin1(*c.dataIni ? c.dataIni : "01/01/1901") +
                              QStringLiteral(" a 01/01/2999")));
    EXPECT_TRUE(todo.contains(QStringLiteral("FILIAL UM")));
    // Every filter cleared, the currency back to "01".
    for (QLineEdit* e : {f()->CodEmpresa1, f()->CodEmpresa2, f()->CodFornec, f()->TipoDocto, f()->TipoFor})
      EXPECT_TRUE(e->text().trimmed().isEmpty()) << e->objectName().toStdString();
    EXPECT_EQ(f()->CodMoeda->text(), "01");
    EXPECT_TRUE(f()->CodFornec->isEnabled());
    // With the window closed and janela cleared, the next w() opens a fresh one, so a row does not
    // inherit the printed content of the row before.
    janela->close();
    processa();
  }
}

// The period narrows only what is still to fall due: ALFA keeps its 67,00 overdue, while 105,00
// drops to 50,00 because the other 55,00 lies outside 05/03 to 12/03. With a single supplier the
// grand total repeats its line.
TEST_F(RzRelSaldo, UmFornecedorEUmPeriodo)
{
  f()->CodFornec->setText("000001");
  f()->DataIni->setText("05/03/2024");
  f()->DataFim->setText("12/03/2024");
  teste::clica(w()->BtImp);
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_EQ(corpo().mid(2),
            (QStringList{rzLinha("000001 - ALFA LTDA", "67,00", "50,00", "117,00"),
                         rzRegua,
                         rzLinha("Total Geral :", "67,00", "50,00", "117,00"),
                         rzRegua}));
}

TEST_F(RzRelSaldo, CancelarNaoImprimeEMantemOsFiltros)
{
  escolhe("C");
  f()->CodFornec->setText("000001");
  f()->TipoFor->setText("001");
  teste::clica(w()->BtImp);
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{});
  // The dialog was reached, so the filters had passed their checks and it was the "C" that stopped
  // the print.
  EXPECT_EQ(m_dialogos, 1);
  EXPECT_TRUE(w()->motor()->ConteudoGuardado().isEmpty());
  EXPECT_EQ(f()->CodFornec->text(), "000001");
  EXPECT_EQ(f()->TipoFor->text(), "001");
}

TEST_F(RzRelSaldo, RecusasComSeusTextosENadaImpresso)
{
  // Each row puts one bad value into an otherwise cleared form, so the message can come only from
  // the check of that field.
  const struct {
    const char* caso;
    const char* campo;
    const char* texto;
    const char* mensagem;
  } casos[] = {
    {"filial inexistente", "CodEmpresa1", "09", "Empresa não Cadastrada !"},
    {"fornecedor inexistente", "CodFornec", "999", "Fornecedor não Cadastrado !"},
    {"tipo de documento inexistente", "TipoDocto", "XX", "Tipo de Documento não Cadastrado !"},
    {"tipo de fornecedor inexistente", "TipoFor", "999", "Tipo de Fornecedor não Cadastrado !"},
    {"data inválida", "DataIni", "31/02/2024", "Data Inválida !"},
    {"moeda em branco", "CodMoeda", "", "Moeda não pode ficar em branco !"},
    {"moeda inexistente", "CodMoeda", "77", "Código de Moeda Não Encontrado !"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Clearing first removes the previous row's bad value, which could otherwise be refused before
    // the one under test.
    teste::clica(w()->BtLimpa);
    // Called for its effect: it takes the pending messages, so that the check below sees only
    // those of this row.
    novasMensagens();
    m_dialogos = 0;
    // The field is looked up by object name; a name that does not exist gives null and a crash
    // here.
    w()->findChild<QLineEdit*>(c.campo)->setText(QString::fromUtf8(c.texto));
    teste::clica(w()->BtImp);
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)});
    // The refusal comes before the destination is asked for.
    EXPECT_EQ(m_dialogos, 0);
    EXPECT_TRUE(w()->motor()->ConteudoGuardado().isEmpty());
  }
  teste::clica(w()->BtLimpa);
  f()->CodEmpresa1->setText("03");
  f()->CodEmpresa2->setText("01");
  teste::clica(w()->BtImp);
  processa();
  EXPECT_EQ(novasMensagens(), QStringList{"A 2ª empresa ou filial não pode ser inferior a primeira !"});
  EXPECT_EQ(m_dialogos, 0);
  // No clearing is needed in between: the refusal above has emptied both branch fields, as
  // FaixaDeFiliaisInvertidaEsvaziaAsDuas checks, so the run now gets as far as the dates.
  f()->DataIni->setText("10/03/2024");
  f()->DataFim->setText("01/03/2024");
  teste::clica(w()->BtImp);
  processa();
  EXPECT_FALSE(novasMensagens().isEmpty());
  EXPECT_EQ(m_dialogos, 0);
  EXPECT_TRUE(w()->motor()->ConteudoGuardado().isEmpty());
}

// "&Imprimir" checks the supplier type after the dates; a refusal empties
// only what its check names: the second branch alone, the start date checked
// against an end date that is none, and an unknown currency stays as typed.
TEST_F(RzRelSaldo, OrdemDasRecusasEOQueFica)
{
  // In the first row both fields are bad, yet the message is the date's and "999" stays, which
  // shows that the type check had not run. The "//" is an emptied date: text() of a masked field
  // drops the blanks and leaves the separators.
  const struct {
    const char* caso;
    QList<QPair<const char*, const char*>> campos;
    const char* mensagem;
    QList<QPair<const char*, const char*>> depois;
  } casos[] = {
    {"tipo de fornecedor depois das datas", {{"TipoFor", "999"}, {"DataIni", "31/02/2024"}}, "Data Inválida !",
     {{"TipoFor", "999"}, {"DataIni", "//"}}},
    {"segunda filial inexistente", {{"CodEmpresa1", "01"}, {"CodEmpresa2", "09"}}, "Empresa não Cadastrada !",
     {{"CodEmpresa1", "01"}, {"CodEmpresa2", ""}}},
    {"data final que não é data", {{"DataIni", "01/03/2024"}, {"DataFim", "31/02/2024"}}, "Data Inválida !",
     {{"DataIni", "//"}, {"DataFim", "31/02/2024"}}},
    {"moeda inexistente fica", {{"CodMoeda", "77"}}, "Código de Moeda Não Encontrado !", {{"CodMoeda", "77"}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    teste::clica(w()->BtLimpa);
    novasMensagens();
    // The fields are filled by setText alone, without typing or leaving them, so the checks seen
    // here are those started by the print button.
    for (const auto& [campo, texto] : c.campos) w()->findChild<QLineEdit*>(campo)->setText(QString::fromUtf8(texto));
    teste::clica(w()->BtImp);
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)});
    for (const auto& [campo, texto] : c.depois)
      EXPECT_EQ(w()->findChild<QLineEdit*>(campo)->text(), QString::fromUtf8(texto)) << campo;
    EXPECT_TRUE(w()->motor()->ConteudoGuardado().isEmpty());
  }
}

// The currency stands before the period: a field accepted with Enter hands
// the focus on as the report has it, and Esc on an open list empties its
// code and leaves the focus there.
TEST_F(RzRelSaldo, EnterEEscSeguemOArranjoDoRelatorio)
{
  const struct {
    const char* campo;
    const char* texto;
    const char* foco;
  } casos[] = {
    {"TipoDocto", "DP", "DataIni"},
    {"TipoFor", "1", "CodMoeda"},
    {"CodMoeda", "1", "DataIni"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.campo);
    saiCom(w()->findChild<QLineEdit*>(c.campo), QString::fromUtf8(c.texto));
    EXPECT_EQ(novasMensagens(), QStringList{});
    // The next line dereferences the focused widget, so a lost focus has to end the test here.
    ASSERT_NE(foco(), nullptr);
    EXPECT_EQ(foco()->objectName(), QString::fromLatin1(c.foco));
  }
  // Both positions are mapped to the window before they are compared, because y() alone is
  // relative to each field's own parent.
  EXPECT_LT(f()->CodMoeda->mapTo(w(), QPoint()).y(), f()->DataIni->mapTo(w(), QPoint()).y());
  f()->TipoDocto->clear();
  f()->TipoDocto->setFocus();
  processa();
  tecla(Qt::Key_Return);
  processa();
  // The list must be open before Esc is sent: with no list open, Esc closes the window, as
  // EscFechaAJanela shows.
  ASSERT_TRUE(f()->MostraTipoDoc->view()->isVisible());
  tecla(Qt::Key_Escape);
  processa();
  ASSERT_TRUE(janela);
  EXPECT_FALSE(f()->MostraTipoDoc->view()->isVisible());
  EXPECT_EQ(foco(), f()->TipoDocto);
}

// The first branch refused for sorting after the second empties both branch
// fields, whether it is left with Enter or checked by "&Imprimir".
TEST_F(RzRelSaldo, FaixaDeFiliaisInvertidaEsvaziaAsDuas)
{
  // Both ways of reaching the check must give one message, the same emptied fields and the same
  // focus.
  for (bool peloImprimir : {false, true}) {
    SCOPED_TRACE(peloImprimir ? "Imprimir" : "Enter");
    teste::clica(w()->BtLimpa);
    novasMensagens();
    // The second branch is set first, so that "03" is compared with "02" when the first is
    // checked.
    f()->CodEmpresa2->setText("02");
    f()->CodEmpresa1->setFocus();
    processa();
    f()->CodEmpresa1->setText("03");
    if (peloImprimir) teste::clica(w()->BtImp);
    else tecla(Qt::Key_Return);
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{"A 2ª empresa ou filial não pode ser inferior a primeira !"});
    EXPECT_EQ(f()->CodEmpresa1->text(), "");
    EXPECT_EQ(f()->CodEmpresa2->text(), "");
    // The list beside the second code must lose its choice too, or it would show a branch whose
    // code is empty.
    EXPECT_TRUE(f()->MostraEmpresa2->KeyValue().isNull());
    EXPECT_EQ(foco(), f()->CodEmpresa1);
  }
}

TEST_F(RzRelSaldo, ChaveDoMenuAbreAJanela)
{
  PRegistraJanelasPayables();
  ASSERT_TRUE(TCatalogoJanelas::existe("FRlSaldo"));
  QWidget* j = TCatalogoJanelas::criar("FRlSaldo", nullptr);
  // janela follows the window from here on, and the last check relies on it becoming null when the
  // window is deleted.
  janela = j;
  EXPECT_EQ(j->windowTitle(), "Relatório de Saldos");
  // Asking for the key again while the window is open returns that same window, not a second one.
  EXPECT_EQ(TCatalogoJanelas::criar("FRlSaldo", nullptr), j);
  j->close();
  // The deletion that follows the close is a posted event; it is delivered here explicitly so that
  // the next line can see its effect.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(janela);
}

// With no rates left, currency 02 still exists but cannot be converted. The run ends in one
// message and, unlike a finished print, leaves the filters as they were.
TEST_F(RzRelSaldo, SemCotacaoNadaImpressoEFiltrosMantidos)
{
  executar("DELETE FROM VLMOEDA");
  f()->CodMoeda->setText("02");
  f()->CodFornec->setText("000001");
  teste::clica(w()->BtImp);
  processa();
  EXPECT_EQ(novasMensagens().size(), 1);
  EXPECT_TRUE(w()->motor()->ConteudoGuardado().isEmpty());
  EXPECT_EQ(f()->CodMoeda->text(), "02");
  EXPECT_EQ(f()->CodFornec->text(), "000001");
}

TEST_F(RzRelSaldo, EscFechaAJanela)
{
  f()->CodFornec->setText("000001");
  f()->CodFornec->setFocus();
  tecla(Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(janela);
}

// Opened by its menu key and driven by clicks: the filters in use while
// editing; a cancelled print keeps them, a printed report and "&Limpar"
// clear them (the currency back to "01").
TEST_F(RzRelSaldo, EstadosPeloUsuario)
{
  PRegistraJanelasPayables();
  auto* j = abre<TFRlSaldo>([] { return static_cast<TFRlSaldo*>(TCatalogoJanelas::criar("FRlSaldo", nullptr)); });
  // This window was not opened through w(), so the flag that w() sets has to be set here.
  j->motor()->ForcarGuardarConteudo = true;
  TFiltroContasPagar* fl = j->filtro();
  // One letter per control, in the order of the list: H visible and enabled, D visible but
  // disabled, O hidden. The column heads above the expected string follow the same order, so a
  // control added here needs a place there too.
  const auto estado = [j, fl] {
    QString r;
    const QList<QWidget*> ws{fl->CodEmpresa1, fl->CodEmpresa2, fl->CodFornec, fl->TipoDocto, fl->MostraTipoDoc,
                             fl->TipoFor,     fl->MostraTipoFor, fl->CodMoeda, fl->MostraMoeda, fl->DataIni,
                             fl->DataFim,     j->BtImp,        j->BtLimpa,    j->BtSair};
    for (QWidget* c : ws) r += c->isVisible() ? (c->isEnabled() ? u'H' : u'D') : u'O';
    return r;
  };
  //                            E1 E2 Fo TD LT TF LF Mo LM DI DF Im Li Sa
  const QString editando = QStringLiteral("HHHHHHHHHHHHHH");
  EXPECT_EQ(j->BtLimpa->toolTip(), "Limpa todos os campos");
  const auto preenche = [fl] {
    fl->CodEmpresa1->setText("01");
    fl->TipoDocto->setText("DP");
    fl->CodMoeda->setText("02");
  };
  // The steps share one window and depend on their order: "impressa" prints with the filters that
  // the cancelled step left filled, so it does not fill them again.
  const struct {
    const char* caso;
    const char* opcao;
    std::function<void()> acao;
    bool limpo;
  } passos[] = {
    {"ao abrir", "V", [] {}, true},
    {"impressão cancelada", "C", [&] { preenche(); teste::clica(j->BtImp); }, false},
    {"impressa", "V", [&] { teste::clica(j->BtImp); }, true},
    {"limpar", "V", [&] { preenche(); teste::clica(j->BtLimpa); }, true},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.caso);
    escolhe(p.opcao);
    p.acao();
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{});
    EXPECT_EQ(estado(), editando);
    // The document type stands for the filters as a whole; the currency is checked apart because
    // clearing gives it "01" and not an empty text.
    EXPECT_EQ(fl->TipoDocto->text().isEmpty(), p.limpo);
    EXPECT_EQ(fl->CodMoeda->text(), p.limpo ? "01" : "02");
  }
}
