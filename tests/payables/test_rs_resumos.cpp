// The summaries of open payables: per due date and per supplier, overdue and
// to fall due, converted into the chosen currency at each due date; the
// windows driven through the payables filter, their grids and totals, Esc,
// the refusals of the balances and the menu keys.
#include "UApoioCoAPAna.h"
#include "UCliqueUsuario.h"
#include "UApoioPagar.h"
#include "UCliqueUsuario.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UComboLookup.h"
#include "payables/URegistroJanelasPayables.h"
#include "payables/queries/UFCoApSi.h"
#include "payables/queries/UFCoSaldo.h"
#include "payables/queries/UFiltroContasPagar.h"
#include "payables/queries/UResumosPagar.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Builds a filter that lets everything through unless told otherwise: branches 00 to 03, a period
// from 1901 to 2999, and empty supplier and type, which mean no restriction. A case names just
// what it narrows.
TFiltroCoAPAna rsFiltro(const char* moeda = "01", const char* tipoFor = "", QDate ini = QDate(1901, 1, 1),
                        QDate fim = QDate(2999, 1, 1), const char* fornec = "")
{
  TFiltroCoAPAna f;
  f.CodEmpresa1 = QStringLiteral("00");
  f.CodEmpresa2 = QStringLiteral("03");
  f.CodFornec = QString::fromUtf8(fornec);
  f.TipoFor = QString::fromUtf8(tipoFor);
  f.DataIni = ini;
  f.DataFim = fim;
  f.CodMoeda = QString::fromUtf8(moeda);
  return f;
}

// Rounds to two places with a point, so expected texts stay short: 40 / 5.5 = 7.2727 reads "7.27".
QString rsN(double v) { return QString::number(v, 'f', 2); }

} // namespace

class RsResumos : public CaTesteConsulta {};

// Movement date 10/03/2024: the 28/02 and 05/03 payables are overdue, the
// one due that very day is not; the protested 12/03 one is counted; the
// payable of a supplier missing from FORNECE and the paid one are not.
TEST_F(RsResumos, PorVencimentoEPorFornecedorNaMoedaEscolhida)
{
  TConexaoBanco* db = TConexoesPrograma::get()->DbOrvalis();
  // The date that divides the two columns: due before it is overdue, due on it or later is still
  // to fall due.
  const QDate mov(2024, 3, 10);
  // The two lists are the same payables grouped in two ways. For supplier 000001 in currency 01,
  // 67 is overdue, and 50 due on 12/03 plus 55 due on 20/03 make the 105 to fall due. In currency
  // 02, 15 due on 28/02 becomes 3.75 at 4, and 40 due on 02/04 becomes 7.27 at 5.5. Supplier
  // 000003 is listed with an empty name.
  const struct {
    const char* caso;
    TFiltroCoAPAna filtro;
    QStringList porData;      // "due|overdue|to fall due"
    QStringList porFornec;    // "supplier|name|overdue|to fall due"
  } casos[] = {
    {"moeda 01", rsFiltro(),
     {"28/02/2024|15.00|0.00", "05/03/2024|67.00|0.00", "10/03/2024|0.00|200.00", "12/03/2024|0.00|50.00",
      "20/03/2024|0.00|55.00", "02/04/2024|0.00|40.00"},
     {"000001|ALFA LTDA|67.00|105.00", "000002|BETA SA|15.00|200.00", "000003||0.00|40.00"}},
    // Each amount at the quotation of its own due date (4 up to 29/02, 5
    // from 01/03, 5.5 from 15/03); the "02" payable is taken as stored.
    {"moeda 02", rsFiltro("02"),
     {"28/02/2024|3.75|0.00", "05/03/2024|13.40|0.00", "10/03/2024|0.00|40.00", "12/03/2024|0.00|10.00",
      "20/03/2024|0.00|10.00", "02/04/2024|0.00|7.27"},
     {"000001|ALFA LTDA|13.40|20.00", "000002|BETA SA|3.75|40.00", "000003||0.00|7.27"}},
    {"tipo de fornecedor 002", rsFiltro("01", "002"), {"28/02/2024|15.00|0.00", "10/03/2024|0.00|200.00"},
     {"000002|BETA SA|15.00|200.00"}},
    {"um fornecedor e um período", rsFiltro("01", "", QDate(2024, 3, 5), QDate(2024, 3, 12), "000001"),
     {"05/03/2024|67.00|0.00", "12/03/2024|0.00|50.00"}, {"000001|ALFA LTDA|67.00|50.00"}},
    {"nada no período", rsFiltro("01", "", QDate(2030, 1, 1)), {}, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Filled by the two queries through the pointer they receive, and compared below with sums
    // made from the returned lines.
    TTotaisRs td, tf;
    QStringList porData, porFornec;
    double vencidos = 0, aVencer = 0;
    for (const TLinhaSinteticoRs& l : FLinhasSinteticoRs(db, c.filtro, mov, &td)) {
      porData << QStringList{l.DtVencimento.toString("dd/MM/yyyy"), rsN(l.Vencidos), rsN(l.AVencer)}.join('|');
      vencidos += l.Vencidos;
      aVencer += l.AVencer;
    }
    EXPECT_EQ(porData, c.porData);
    // The totals are compared with the unrounded line amounts, not with the rounded texts.
    EXPECT_DOUBLE_EQ(td.Vencidos, vencidos);
    EXPECT_DOUBLE_EQ(td.AVencer, aVencer);
    // The same two accumulators serve the second summary, so they start again from zero.
    vencidos = aVencer = 0;
    for (const TLinhaSaldoRs& l : FLinhasSaldoRs(db, c.filtro, mov, &tf)) {
      porFornec << QStringList{l.CodFornec, l.Nome, rsN(l.Vencidos), rsN(l.AVencer)}.join('|');
      vencidos += l.Vencidos;
      aVencer += l.AVencer;
    }
    EXPECT_EQ(porFornec, c.porFornec);
    EXPECT_DOUBLE_EQ(tf.Vencidos, vencidos);
    EXPECT_DOUBLE_EQ(tf.AVencer, aVencer);
    // Both summaries sum the same payables.
    EXPECT_NEAR(td.total(), tf.total(), 1e-9);
  }
}

TEST_F(RsResumos, TextoDasConsultasNaoLevaValorDigitado)
{
  // Both texts hold a quote, which would end an SQL literal early if it were pasted into the
  // statement. The dates use 2024 so that a date written into the text would show as well.
  const TFiltroCoAPAna f = rsFiltro("02", "O'R", QDate(2024, 1, 1), QDate(2024, 2, 1), "X'--");
  for (const QString& sql : {FSqlSinteticoRs(f), FSqlSaldoRs(f)}) {
    EXPECT_FALSE(sql.contains("O'R"));
    EXPECT_FALSE(sql.contains("X'--"));
    EXPECT_FALSE(sql.contains("2024"));
    // The placeholders must be present: their absence would mean that the filter was dropped, not
    // bound.
    EXPECT_TRUE(sql.contains(":PCodFornec"));
    EXPECT_TRUE(sql.contains(":PTipoFor"));
  }
  // Such a supplier matches nothing and harms nothing.
  EXPECT_TRUE(FLinhasSaldoRs(TConexoesPrograma::get()->DbOrvalis(), f, QDate(2024, 3, 10)).isEmpty());
}

TEST_F(RsResumos, MoedaSemCotacaoRecusaAConsulta)
{
  // Without quotations a payable held in another currency cannot be converted, and the query must
  // throw instead of summing unconverted amounts. Currency 01 is refused as well, because one of
  // the payables is stored in "02".
  executar("DELETE FROM VLMOEDA");
  EXPECT_THROW(FLinhasSinteticoRs(TConexoesPrograma::get()->DbOrvalis(), rsFiltro("02"), QDate(2024, 3, 10)), EErro);
  EXPECT_THROW(FLinhasSaldoRs(TConexoesPrograma::get()->DbOrvalis(), rsFiltro("01"), QDate(2024, 3, 10)), EErro);
}

// ---------------------------------------------------------------------------
// Windows

class RsJanela : public CaTesteConsulta {
protected:
  // The cast goes to the type both summary windows share, so the helpers below serve TFCoApSi and
  // TFCoSaldo alike.
  TFResumoPagar* w() { return static_cast<TFResumoPagar*>(janela.data()); }
  TFiltroContasPagar* f() { return w()->filtro(); }

  // One text per row from the four columns. A cell without an item reads as empty, so it shows up
  // in the comparison instead of crashing.
  QStringList grade()
  {
    QStringList r;
    QTableWidget* g = w()->grade();
    for (int i = 0; i < g->rowCount(); ++i) {
      QStringList c;
      for (int j = 0; j < 4; ++j) c << (g->item(i, j) ? g->item(i, j)->text() : QString());
      r << c.join('|');
    }
    return r;
  }
  // Overdue, to fall due and their sum, in that order. After clearing, the labels are empty and
  // this reads "||", unlike a query without results, which reads "0,00|0,00|0,00".
  QString totais() { return QStringList{w()->Label9->text(), w()->Label11->text(), w()->Label12->text()}.join('|'); }

  // The filter controls, buttons and grid: "H" enabled, "D" disabled, "O" not shown.
  QStringList estado()
  {
    QStringList r;
    // The order has to match esperado, because the lists are compared position by position.
    const QList<QWidget*> ws{f()->CodEmpresa1, f()->MostraEmpresa1, f()->CodEmpresa2, f()->MostraEmpresa2,
                             f()->CodFornec,   f()->TipoDocto,      f()->MostraTipoDoc, f()->TipoFor,
                             f()->MostraTipoFor, f()->DataIni,      f()->DataFim,     f()->CodMoeda,
                             f()->MostraMoeda, w()->BtOk,           w()->NovaConsulta, w()->BtSair};
    for (QWidget* c : ws) r << c->objectName() + (c->isVisible() ? (c->isEnabled() ? ":H" : ":D") : ":O");
    r << QStringLiteral("grade") + (w()->grade()->isVisible() ? ":V" : ":O");
    return r;
  }
  static QStringList esperado(const char* filtros, const char* ok, const char* grade)
  {
    QStringList r;
    for (const char* n : {"CodEmpresa1", "MostraEmpresa1", "CodEmpresa2", "MostraEmpresa2", "CodFornec", "TipoDocto",
                          "MostraTipoDoc", "TipoFor", "MostraTipoFor", "DataIni", "DataFim", "CodMoeda", "MostraMoeda"})
      r << QString::fromLatin1(n) + filtros;
    // The filters change together and BtOk has its own suffix; NovaConsulta and BtSair are
    // expected enabled in both states.
    r << QStringLiteral("BtOk") + ok << "NovaConsulta:H" << "BtSair:H" << QStringLiteral("grade") + grade;
    return r;
  }
  // Opened by its menu key; each step done by clicks and keys, then the
  // controls' state against the table.
  void percorreEstados(const char* chave)
  {
    // Opens the branch lists for choosing, as the expected ":H" of MostraEmpresa1 and
    // MostraEmpresa2 requires. An UPDATE on an empty PARACAD would change nothing, hence the
    // INSERT when it has no row.
    executar(contagem("SELECT COUNT(*) FROM PARACAD") ? QStringLiteral("UPDATE PARACAD SET ABRIRCOMBOFILIAIS = 'S'")
                                                      : QStringLiteral("INSERT INTO PARACAD (ABRIRCOMBOFILIAIS) VALUES ('S')"));
    PRegistraJanelasPayables();
    abre<QWidget>([chave] { return TCatalogoJanelas::criar(QString::fromLatin1(chave), nullptr); });
    // Runs the entry and result cycle twice, leaving the result once by the button and once by
    // Esc, to show that both lead back to the same state.
    const struct {
      const char* caso;
      std::function<void()> acao;
      QStringList esperado;
    } passos[] = {
      {"filtrando", [] {}, esperado(":H", ":H", ":O")},
      {"resultado", [this] { teste::clica(w()->BtOk); }, esperado(":D", ":D", ":V")},
      {"limpar", [this] { teste::clica(w()->NovaConsulta); }, esperado(":H", ":H", ":O")},
      {"resultado de novo", [this] { teste::clica(w()->BtOk); }, esperado(":D", ":D", ":V")},
      {"Esc limpa", [this] { tecla(Qt::Key_Escape); }, esperado(":H", ":H", ":O")},
    };
    for (const auto& p : passos) {
      SCOPED_TRACE(p.caso);
      p.acao();
      processa();
      EXPECT_EQ(novasMensagens(), QStringList{});
      EXPECT_EQ(estado(), p.esperado);
    }
    // Esc on a list dropped down from an empty code: the balances empty the
    // code and move on; the summary's Esc is its own (nothing filled: it
    // closes).
    f()->TipoDocto->setFocus();
    processa();
    // Enter on the empty document type drops its list down, which puts the list under the Esc that
    // follows.
    tecla(Qt::Key_Return);
    processa();
    ASSERT_TRUE(f()->MostraTipoDoc->view()->isVisible());
    tecla(Qt::Key_Escape);
    // If that Esc closed the window, its deferred delete is delivered here, before janela is
    // looked at.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The two windows part here: in the balances the first Esc just closes the list and moves the
    // focus to TipoFor, so a second one is needed to close the window. The summary has already
    // closed.
    if (QLatin1String(chave) == QLatin1String("FCoSaldo")) {
      ASSERT_TRUE(janela);
      EXPECT_FALSE(f()->MostraTipoDoc->view()->isVisible());
      EXPECT_EQ(foco(), f()->TipoFor);
      EXPECT_EQ(estado(), esperado(":H", ":H", ":O"));
      // Nothing filled: Esc closes.
      tecla(Qt::Key_Escape);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_FALSE(janela);
  }
};

TEST_F(RsJanela, SinteticoEstadosPorModo) { percorreEstados("FCoAPSi"); }

TEST_F(RsJanela, SaldosEstadosPorModo) { percorreEstados("FCoSaldo"); }

TEST_F(RsJanela, SinteticoGradeETotais)
{
  abre<TFCoApSi>([] { return new TFCoApSi(); });
  EXPECT_EQ(w()->windowTitle(), "Consulta de Contas a Pagar Sintética");
  EXPECT_EQ(w()->grade()->objectName(), "Sintetico");
  EXPECT_FALSE(f()->chkChequePre->isVisible());
  // The totals follow from the rows: in currency 01, 15 + 67 = 82 overdue and 200 + 50 + 55 + 40 =
  // 345 to fall due, 427 together. Starting at 10/03 leaves out both overdue dates, so the second
  // case has 0,00 there.
  const struct {
    const char* caso;
    const char* moeda;
    const char* dataIni;
    QStringList linhas;
    const char* totais;
  } casos[] = {
    {"moeda 01", "01", "",
     {"28/02/2024|15,00|0,00|15,00", "05/03/2024|67,00|0,00|67,00", "10/03/2024|0,00|200,00|200,00",
      "12/03/2024|0,00|50,00|50,00", "20/03/2024|0,00|55,00|55,00", "02/04/2024|0,00|40,00|40,00"},
     "82,00|345,00|427,00"},
    {"moeda 02", "02", "10/03/2024",
     {"10/03/2024|0,00|40,00|40,00", "12/03/2024|0,00|10,00|10,00", "20/03/2024|0,00|10,00|10,00",
      "02/04/2024|0,00|7,27|7,27"},
     "0,00|67,27|67,27"},
    {"nenhum resultado", "01", "01/01/2030", {}, "0,00|0,00|0,00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    f()->CodMoeda->setText(c.moeda);
    f()->DataIni->setText(c.dataIni);
    teste::clica(w()->BtOk);
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{});
    EXPECT_EQ(grade(), c.linhas);
    EXPECT_EQ(totais(), c.totais);
    EXPECT_TRUE(w()->grade()->isVisible());
    EXPECT_FALSE(w()->BtOk->isEnabled());
    EXPECT_FALSE(f()->CodFornec->isEnabled());
    // The summary fills empty branch fields with "00" and "03"; the balances window writes the
    // first branch's own code, "01".
    EXPECT_EQ(f()->CodEmpresa1->text(), "00");
    EXPECT_EQ(f()->CodEmpresa2->text(), "03");
    // The filters are locked while a result is shown, so the next case needs this step to return
    // to entry.
    teste::clica(w()->NovaConsulta);
    processa();
    EXPECT_FALSE(w()->grade()->isVisible());
    EXPECT_TRUE(w()->BtOk->isEnabled());
    EXPECT_EQ(totais(), "||");
  }
}

TEST_F(RsJanela, SaldosGradeTotaisEFiliaisCompletadas)
{
  abre<TFCoSaldo>([] { return new TFCoSaldo(); });
  EXPECT_EQ(w()->windowTitle(), "Consulta de Saldos de Contas a Pagar");
  EXPECT_EQ(w()->grade()->objectName(), "Saldos");
  // The fourth column is the row's own sum, and the totals add the columns: in currency 02, 13,40
  // + 3,75 = 17,15 overdue, and with 67,27 to fall due that makes 84,42. The last case drops the
  // supplier of the other type and its 215,00.
  const struct {
    const char* caso;
    const char* moeda;
    const char* tipoFor;
    QStringList linhas;
    const char* totais;
  } casos[] = {
    {"moeda 01", "01", "",
     {"000001 - ALFA LTDA|67,00|105,00|172,00", "000002 - BETA SA|15,00|200,00|215,00", "000003 - |0,00|40,00|40,00"},
     "82,00|345,00|427,00"},
    {"moeda 02 convertida", "02", "",
     {"000001 - ALFA LTDA|13,40|20,00|33,40", "000002 - BETA SA|3,75|40,00|43,75", "000003 - |0,00|7,27|7,27"},
     "17,15|67,27|84,42"},
    {"tipo de fornecedor 001", "01", "001", {"000001 - ALFA LTDA|67,00|105,00|172,00", "000003 - |0,00|40,00|40,00"},
     "67,00|145,00|212,00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    f()->CodMoeda->setText(c.moeda);
    f()->TipoFor->setText(c.tipoFor);
    teste::clica(w()->BtOk);
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{});
    EXPECT_EQ(grade(), c.linhas);
    EXPECT_EQ(totais(), c.totais);
    // Empty branch fields run from the first to the last branch and show them.
    EXPECT_EQ(f()->CodEmpresa1->text(), "01");
    EXPECT_EQ(f()->CodEmpresa2->text(), "03");
    teste::clica(w()->NovaConsulta);
    processa();
  }
  // No payable: no line for an empty supplier, the totals at zero.
  f()->DataIni->setText("01/01/2030");
  teste::clica(w()->BtOk);
  processa();
  EXPECT_EQ(grade(), QStringList{});
  EXPECT_EQ(totais(), "0,00|0,00|0,00");
}

TEST_F(RsJanela, SaldosRecusasComSeusTextosENadaConsultado)
{
  abre<TFCoSaldo>([] { return new TFCoSaldo(); });
  // Each row spoils one field of an otherwise acceptable filter, so a single message is due.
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
    {"moeda em branco", "CodMoeda", "", "A moeda não pode ficar em branco !"},
    {"moeda inexistente", "CodMoeda", "77", "Código de Moeda Não Encontrado !"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Clears what the previous case typed, since a refusal leaves the window in entry with its
    // other fields as they were.
    teste::clica(w()->NovaConsulta);
    novasMensagens();
    w()->findChild<QLineEdit*>(c.campo)->setText(QString::fromUtf8(c.texto));
    teste::clica(w()->BtOk);
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)});
    // A refusal shows no grid and leaves BtOk open, so the entry can be corrected and sent again.
    EXPECT_FALSE(w()->grade()->isVisible());
    EXPECT_TRUE(w()->BtOk->isEnabled());
  }
  // An empty currency is refused by "&OK" even while its list has the focus.
  {
    SCOPED_TRACE("moeda em branco com a lista no foco");
    teste::clica(w()->NovaConsulta);
    novasMensagens();
    f()->CodMoeda->clear();
    // With the focus on the list, the empty code has not been left in the ordinary way, so the
    // refusal has to come from BtOk's own check.
    f()->MostraMoeda->setFocus();
    teste::clica(w()->BtOk);
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{"A moeda não pode ficar em branco !"});
    EXPECT_FALSE(w()->grade()->isVisible());
  }
  // A refusal empties only what its check names, from "&OK" too.
  const struct {
    const char* caso;
    const char* e1;
    const char* e2;
    const char* dataIni;
    const char* dataFim;
    const char* mensagem;
    // What the three checked fields hold after the refusal. In the inverted range "03" to "01",
    // the first is emptied and "01" stays; with "01" and the unknown "09", it is the other way
    // round.
    const char* ficaE1;
    const char* ficaE2;
    // "//" is an empty date field. In the last row the end date is the one that is no date, while
    // the start date is the one emptied.
    const char* ficaIni;
  } peloOk[] = {
    {"faixa invertida: só a primeira", "03", "01", "", "", "A 2ª empresa ou filial não pode ser inferior a primeira !",
     "", "01", "//"},
    {"segunda inexistente: só ela", "01", "09", "", "", "Empresa não Cadastrada !", "01", "", "//"},
    {"data final que não é data: a inicial checada", "", "", "01/03/2024", "31/02/2024", "Data Inválida !", "", "",
     "//"},
  };
  for (const auto& c : peloOk) {
    SCOPED_TRACE(c.caso);
    teste::clica(w()->NovaConsulta);
    novasMensagens();
    // The four fields are written in each case, empty texts included, so nothing from the case
    // before takes part.
    f()->CodEmpresa1->setText(c.e1);
    f()->CodEmpresa2->setText(c.e2);
    f()->DataIni->setText(c.dataIni);
    f()->DataFim->setText(c.dataFim);
    teste::clica(w()->BtOk);
    processa();
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)});
    EXPECT_EQ(f()->CodEmpresa1->text(), c.ficaE1);
    EXPECT_EQ(f()->CodEmpresa2->text(), c.ficaE2);
    EXPECT_EQ(f()->DataIni->text(), c.ficaIni);
    EXPECT_FALSE(w()->grade()->isVisible());
  }
}

TEST_F(RsJanela, EscLimpaOuFechaCadaJanela)
{
  // Summary: only the currency changed closes; a supplier typed clears.
  abre<TFCoApSi>([] { return new TFCoApSi(); });
  // A supplier counts as something filled in, so the first Esc clears it and keeps the window
  // open.
  f()->CodFornec->setText("000001");
  f()->CodFornec->setFocus();
  tecla(Qt::Key_Escape);
  processa();
  ASSERT_TRUE(janela);
  EXPECT_EQ(f()->CodFornec->text(), "");
  teste::clica(w()->BtOk);
  processa();
  ASSERT_TRUE(w()->grade()->isVisible());
  tecla(Qt::Key_Escape);
  processa();
  ASSERT_TRUE(janela);
  EXPECT_FALSE(w()->grade()->isVisible());
  // A changed currency does not count as filled in: Esc closes at once although the field no
  // longer holds its first value.
  f()->CodMoeda->setText("02");
  tecla(Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(janela);

  // Balances: results shown clear; otherwise Esc closes, filled or not.
  abre<TFCoSaldo>([] { return new TFCoSaldo(); });
  teste::clica(w()->BtOk);
  processa();
  ASSERT_TRUE(w()->grade()->isVisible());
  tecla(Qt::Key_Escape);
  processa();
  ASSERT_TRUE(janela);
  EXPECT_FALSE(w()->grade()->isVisible());
  // The same typed supplier that made the summary clear does not hold this window open.
  f()->CodFornec->setText("000001");
  tecla(Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(janela);
}

TEST_F(RsJanela, ChavesDoMenuAbremAsJanelas)
{
  PRegistraJanelasPayables();
  const struct {
    const char* chave;
    const char* titulo;
  } casos[] = {
    {"FCoAPSi", "Consulta de Contas a Pagar Sintética"},
    {"FCoSaldo", "Consulta de Saldos de Contas a Pagar"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.chave);
    ASSERT_TRUE(TCatalogoJanelas::existe(c.chave));
    QWidget* j = TCatalogoJanelas::criar(c.chave, nullptr);
    // The fixture keeps hold of the window while the checks run, so it is not lost if one of them
    // ends the test early.
    janela = j;
    EXPECT_EQ(j->windowTitle(), QString::fromUtf8(c.titulo));
    EXPECT_EQ(TCatalogoJanelas::criar(c.chave, nullptr), j);
    // The window must be destroyed before the next key is tried, which is why the deferred delete
    // is delivered right after the close.
    j->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST(RsRelSaldo, CorpoDoRelatorioEmColunas)
{
  // 101 characters is the full width of the report, and the rule marks it.
  const QString regua(101, '-');
  // The text part takes 58 places, so the 80-letter name is cut to 48 after "000002 - " and one
  // space is left before the amounts. The third amount adds the other two: 1.234.567,89 + 10,50 =
  // 1.234.578,39. With no supplier the rules and a zero total are still printed.
  const struct {
    const char* caso;
    QList<TLinhaSaldoRs> linhas;
    TTotaisRs totais;
    QStringList esperado;
  } casos[] = {
    {"dois fornecedores",
     {{"000001", "ALFA LTDA", 1234567.89, 10}, {"000002", QString(80, 'N'), 0, 0.5}},
     {1234567.89, 10.5},
     {"000001 - ALFA LTDA                                          1.234.567,89          10,00  1.234.577,89",
      "000002 - " + QString(48, 'N') + " " + "          0,00           0,50          0,50",
      regua,
      "Total Geral :                                               1.234.567,89          10,50  1.234.578,39",
      regua}},
    {"nenhum fornecedor", {}, {}, {regua, "Total Geral :                                                       0,00           0,00          0,00", regua}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const QStringList r = FCorpoRelSaldoRs(c.linhas, c.totais);
    EXPECT_EQ(r, c.esperado);
    // No line may pass the rule's width, however long the supplier's name is.
    for (const QString& l : r) EXPECT_LE(l.size(), 101);
  }
  // 1.234.567,89 ends at column 71; the other two end at 86 and 100.
  const QString l = FCorpoRelSaldoRs({{"000001", "A", 1234567.89, 0}}, {}).first();
  // The amounts are 14 wide, at 58, 73 and 87. A blank separates the first two; the third starts
  // directly after the second and relies on its own padding.
  EXPECT_EQ(l.mid(58, 14), "  1.234.567,89");
  EXPECT_EQ(l.mid(73, 14), "          0,00");
  EXPECT_EQ(l.mid(87, 14), "  1.234.567,89");
}
