// The printed list of fuel-supply contracts (golden text of the page), the
// period dialog and the query of customers with freight letter, notes or CTF.
#include "UAutAbastTeste.h"
#include "UCliqueUsuario.h"
#include "UEstadoImpressaoTeste.h"
#include "core/controles/UExecutorModal.h"
#include "parties/abastecimento/UConsClieEmiteCF.h"
#include "parties/abastecimento/UFDigitaData.h"
#include "reporting/textprint/UDadosImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Prints the list to a file and compares its text. The clock is fixed and a modal executor plays
// the user in both dialogs, so a test only sets the period, the cancel flag or the destination
// button, clicks BtLista and reads impresso().
class ListaAbast : public ContratoAbastTeste {
protected:
  void SetUp() override
  {
    ContratoAbastTeste::SetUp();
    // The printing state is shared by the whole process, so it is cleared before this test
    // configures its own report.
    teste::PLimpaEstadoImpressao();
    // Placed beside the test database. No test creates this file itself: it exists only if
    // something was printed.
    porta = QFileInfo(caminhoBanco()).absolutePath() + "/abast.prn";
    // The report's port is set to the file path, which sends the page there instead of to a
    // printer.
    executar(QStringLiteral("insert into RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, "
                            "LINHASRODAPE, PORTA) values ('PAG', 'FAutAbas', '*DEFAULT*', 66, 0, 0, '%1')")
               .arg(porta));
    // The page header carries date and time, so a fixed clock is what makes the expected text
    // constant.
    TPrintFast::setRelogio([] { return QDateTime(QDate(2026, 3, 20), QTime(10, 30, 0)); });
    // The period typed, then "Imprimir" in the print destination.
    TExecutorModal::setExecutor([this](QDialog* d) {
      // One executor serves both dialogs that BtLista opens, and the type tells them apart: the
      // period dialog is filled in here, any other is taken as the print destination. The fields
      // are read when a dialog opens, so a test may change them between clicks.
      if (auto* p = qobject_cast<TFDigitaData*>(d)) {
        p->show();
        p->DataIni()->setText(inicio);
        p->DataFim()->setText(fim);
        if (cancelaPeriodo) teste::clica(p, "BtCancelar");
        else teste::clica(p, "BtOK");
        // The result is the one set by the button clicked, so the code under test sees the same
        // answer as from a real user.
        return d->result();
      }
      d->show();
      processa();
      d->findChild<QPushButton*>(destino)->click();
      processa();
      return d->result();
    });
  }
  void TearDown() override
  {
    // The clock and the print data outlive the fixture, so both are dropped here, before the base
    // class tears down what it set up.
    TPrintFast::setRelogio({});
    TDadosImpressao::PDescarta();
    ContratoAbastTeste::TearDown();
  }
  QStringList impresso()
  {
    QFile f(porta);
    // A missing file gives an empty list, which is how the tests recognise that nothing was
    // printed.
    if (!f.open(QIODevice::ReadOnly)) return {};
    // The page is in the printer's code page: what is not ASCII is read as "?".
    QString texto = QString::fromLatin1(f.readAll()).remove('\r').remove('\f');
    // Latin-1 turns each byte into exactly one character, so replacing the accented ones keeps the
    // columns aligned. This is why the header is expected with "P?gina:".
    for (QChar& c : texto)
      if (c.unicode() > 127) c = '?';
    QStringList linhas;
    for (const QString& l : texto.split('\n')) {
      // Trailing blanks are cut from the lines, and empty lines from the end of the page, so the
      // comparison ignores padding that cannot be seen on paper.
      QString aparada = l;
      while (aparada.endsWith(' ')) aparada.chop(1);
      linhas << aparada;
    }
    while (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    // The printer's start codes come before the page.
    if (!linhas.isEmpty()) linhas[0] = linhas[0].mid(linhas[0].indexOf("20/03/2026"));
    // The first line now starts at the fixed date, whatever codes preceded it.
    return linhas;
  }
  // Pads a with blanks up to the column and appends b: aColuna("PLACA", 20, "VEICULO") puts
  // VEICULO at position 20, counting from zero. If a is already longer it is not cut, and b simply
  // follows it.
  static QString aColuna(const QString& a, int coluna, const QString& b) { return a.leftJustified(coluna, ' ') + b; }
  // Title and period are centred on column 50 of a 100-column page. The title has 41 characters,
  // so it starts at 50 - 20 = 30; the default period line has 34 and starts at 50 - 17 = 33. The
  // period comes from inicio and fim, so call this after changing them.
  QStringList cabecalho() const
  {
    const QString titulo = "Relatorio de Autorizacao de Abastecimento";
    const QString periodo = "Periodo de " + inicio + " a " + fim;
    return {aColuna(aColuna(aColuna("20/03/2026 10:30:00", 50 - titulo.size() / 2, titulo), 88, "P?gina:"), 96, "0001"),
            aColuna("FILIAL UM", 50 - periodo.size() / 2, periodo), "Contas a Pagar", QString(100, '-')};
  }
  QString porta;
  QString inicio = "01/03/2026", fim = "31/03/2026";
  // When true, the period dialog is cancelled after the dates are typed, so the dates alone must
  // not cause a print.
  bool cancelaPeriodo = false;
  // Object name of the button clicked in the print destination dialog.
  const char* destino = "BtImprimir";
};

TEST_F(ListaAbast, ContratoSemPlacas)
{
  contrato("00000002", "2026-03-05");
  abreAbast();
  bt("BtLista")->click();
  // The header is followed by the customer line, the notice in place of the table of plates, and
  // the closing rule.
  QStringList esperado = cabecalho();
  esperado << aColuna("CLIENTE: 00000002 - TRANSPORTES BETA", 70, "DATA AUT.: 05/03/2026") << QString(100, '=')
           << "SEM PLACAS CADASTRADAS" << QString(100, '=') << QString(100, '-');
  const QStringList texto = impresso();
  EXPECT_EQ(texto, esperado) << texto.join('\n').toStdString();
}

TEST_F(ListaAbast, DoisContratosDaMesmaDataPorCliente)
{
  // Inserted out of order on purpose. The list is sorted by date and then by customer, giving 3
  // (02/03), 1 and 2 (both 05/03). Customer 9 falls on 01/04, after the period, and must not
  // appear.
  contrato("00000002", "2026-03-05");
  contrato("00000001", "2026-03-05");
  contrato("00000003", "2026-03-02");
  contrato("00000009", "2026-04-01");
  executar("insert into CLIENTEPLACA (CODCLIENTE, PLACA, VEICULO) values ('00000001', 'AAA-1111', 'CAMINHAO')");
  executar("insert into CLIENTEPLACA (CODCLIENTE, PLACA, VEICULO) values ('00000001', 'BBB-2222', 'VAN')");
  abreAbast();
  bt("BtLista")->click();
  QStringList esperado = cabecalho();
  const QString igual(100, '='), traco(100, '-');
  // A blank line separates one contract from the next. The heading PLACA / VEICULO appears only
  // for the customer that has plates.
  esperado << aColuna("CLIENTE: 00000003 - O'HARA FRETES", 70, "DATA AUT.: 02/03/2026") << igual
           << "SEM PLACAS CADASTRADAS" << igual << traco << ""
           << aColuna("CLIENTE: 00000001 - POSTO AMIGO", 70, "DATA AUT.: 05/03/2026") << igual
           << aColuna("PLACA", 20, "VEICULO") << igual << aColuna("AAA-1111", 20, "CAMINHAO")
           << aColuna("BBB-2222", 20, "VAN") << traco << ""
           << aColuna("CLIENTE: 00000002 - TRANSPORTES BETA", 70, "DATA AUT.: 05/03/2026") << igual
           << "SEM PLACAS CADASTRADAS" << igual << traco;
  const QStringList texto = impresso();
  EXPECT_EQ(texto, esperado) << texto.join('\n').toStdString();
}

TEST_F(ListaAbast, NadaImpressoSemPeriodoSemDestinoOuSemContrato)
{
  // This contract lies inside the default period, so in the first two cases only the cancelled
  // dialog can explain the missing page.
  contrato("00000001", "2026-03-05");
  abreAbast();
  cancelaPeriodo = true;
  bt("BtLista")->click();
  EXPECT_TRUE(impresso().isEmpty());
  cancelaPeriodo = false;
  destino = "BtCancelar";
  bt("BtLista")->click();
  EXPECT_TRUE(impresso().isEmpty());
  // Printing is allowed again, so what stops the third case is the period with no contract in it.
  destino = "BtImprimir";
  inicio = "01/01/2020";
  fim = "31/01/2020";
  // Discards the messages collected so far, so that the next call returns only those of this
  // click.
  novasMensagens();
  bt("BtLista")->click();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Não há nenhum cliente autorizado !")});
  EXPECT_TRUE(impresso().isEmpty());
}

// ------------------------------------------------------------------ period dialog

struct TCasoPeriodoAbast {
  // Becomes the suffix of the test name, so it must be unique and free of spaces and accents.
  const char* nome;
  const char* inicio;
  const char* fim;
  const char* periodoInicio;  // DataInicialPeriodo after OK ("" when refused)
  const char* periodoFim;
  // An empty message means the period is accepted; otherwise it is the exact text of the refusal.
  const char* mensagem;
};

class PeriodoAbast : public ContratoAbastTeste, public ::testing::WithParamInterface<TCasoPeriodoAbast> {};

TEST_P(PeriodoAbast, OkDoDialogo)
{
  const TCasoPeriodoAbast& c = GetParam();
  auto* d = new TFDigitaData;
  mostra(d);
  d->DataIni()->setText(QString::fromLatin1(c.inicio));
  d->DataFim()->setText(QString::fromLatin1(c.fim));
  novasMensagens();
  teste::clica(d, "BtOK");
  // The dialog hands its period over through these two globals, which stay empty when the period
  // is refused.
  EXPECT_EQ(DataInicialPeriodo, QString::fromLatin1(c.periodoInicio));
  EXPECT_EQ(DataFinalPeriodo, QString::fromLatin1(c.periodoFim));
  const QStringList msgs = novasMensagens();
  if (*c.mensagem) {
    EXPECT_EQ(msgs, QStringList{QString::fromUtf8(c.mensagem)});
    EXPECT_EQ(d->DataIni()->text(), QString::fromLatin1(c.inicio));
    // "//" is what a blank date box reads, since the separators of the mask remain. A refusal
    // keeps the start date and empties only the end date.
    EXPECT_EQ(d->DataFim()->text(), "//");
    // A refused period leaves the dialog open, so the test has to delete it. On the accepted path
    // the test does not, and only flushes the deferred deletions below.
    delete d;
  } else {
    EXPECT_TRUE(msgs.isEmpty()) << msgs.join('|').toStdString();
  }
  processa();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Blank boxes become a period wide enough to act as no limit. Equal dates are accepted, so a
// single day is valid; an end one day earlier, 09/03 after 10/03, is refused.
INSTANTIATE_TEST_SUITE_P(
  Abast, PeriodoAbast,
  ::testing::Values(TCasoPeriodoAbast{"EmBranco", "", "", "01/01/1950", "31/12/2099", ""},
                    TCasoPeriodoAbast{"DatasIguais", "05/03/2026", "05/03/2026", "05/03/2026", "05/03/2026", ""},
                    TCasoPeriodoAbast{"FimAntesDoInicio", "10/03/2026", "09/03/2026", "", "",
                                      "A Data Final não pode ser menor que a Data Inicial!"}),
  [](const ::testing::TestParamInfo<TCasoPeriodoAbast>& i) { return std::string(i.param.nome); });

TEST_F(ContratoAbastTeste, PeriodoCompletaOAnoEEscFechaOuLimpa)
{
  auto* d = new TFDigitaData;
  mostra(d);
  EXPECT_EQ(d->windowTitle(), QString::fromUtf8("Digite um período"));
  // Day and month without the year: leaving the box with Enter completes it with the current year,
  // which is why the expected text is computed from today's date.
  d->DataIni()->setText("05/03/");
  d->DataIni()->setFocus();
  tecla(Qt::Key_Return);
  EXPECT_EQ(d->DataIni()->text(), "05/03/" + QString::number(QDate::currentDate().year()));
  EXPECT_EQ(foco(), d->DataFim());
  // The dialog also records the last key pressed in a global.
  EXPECT_EQ(TeclaDigitaData, int(Qt::Key_Return));
  // Esc with something typed empties both boxes; with both blank it closes.
  tecla(Qt::Key_Escape);
  EXPECT_EQ(d->DataIni()->text(), "//");
  // Turns null when the dialog is destroyed, which proves that the second Esc deletes it and does
  // not merely hide it.
  QPointer<TFDigitaData> vigia(d);
  tecla(Qt::Key_Escape);
  processa();
  // A deletion requested with deleteLater() waits for the event loop, so it is forced here before
  // looking at the pointer.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(vigia.isNull());
  // Closing with Esc leaves no period behind.
  EXPECT_TRUE(DataInicialPeriodo.isEmpty());
  EXPECT_TRUE(DataFinalPeriodo.isEmpty());
}

// ------------------------------------------------------------------ customers with CF

class ConsultaCFAbast : public ContratoAbastTeste {
protected:
  void SetUp() override
  {
    ContratoAbastTeste::SetUp();
    executar("insert into CLIENTE (CODCLIENTE, NOME) values ('00000123', 'OTTO')");
    // The flags set below decide who is listed: customer 1 has CTF and freight letter, while 2, 3
    // and 123 have notes. Either CTF or notes is enough to be listed.
    contrato("00000001", "2026-03-01");
    contrato("00000002", "2026-03-01");
    contrato("00000003", "2026-03-01");
    contrato("00000123", "2026-03-01");
    executar("update CLIENTEAUT set USACTF = 'S', USACARTAFRETE = 'S' where CODCLIENTE = '00000001'");
    executar("update CLIENTEAUT set USANOTINHAS = 'S' where CODCLIENTE in ('00000002', '00000003', '00000123')");
    // Freight letters only: never listed.
    executar("insert into CLIENTE (CODCLIENTE, NOME) values ('00000004', 'SO CARTA')");
    contrato("00000004", "2026-03-01");
    executar("update CLIENTEAUT set USACARTAFRETE = 'S' where CODCLIENTE = '00000004'");
    dialogo = new TFConsClieEmiteCF;
    mostra(dialogo);
    // Points the fixture's window at the dialog, so that ed() and bt() find the dialog's own
    // fields and buttons.
    janela = dialogo;
  }
  // Runs one search and returns the customer codes in grid order, taken from column 1. It clears
  // first because a search that finds something disables the fields until BtLimpar is clicked.
  QStringList codigos(const QString& nome, const QString& codigo, bool carta)
  {
    dialogo->findChild<QPushButton*>("BtLimpar")->click();
    ed("edtNomeCliente")->setText(nome);
    ed("CodCliente")->setText(codigo);
    dialogo->findChild<QCheckBox*>("CkCartaFrete")->setChecked(carta);
    dialogo->findChild<QPushButton*>("BtPesquisar")->click();
    QStringList r;
    for (int i = 0; i < dialogo->grade()->rowCount(); ++i) r << dialogo->grade()->item(i, 1)->text();
    return r;
  }
  TFConsClieEmiteCF* dialogo = nullptr;
};

TEST_F(ConsultaCFAbast, FiltrosDeNomeCodigoECartaFrete)
{
  // The order is that of the names, not of the codes: O'HARA FRETES, OTTO, POSTO AMIGO,
  // TRANSPORTES BETA.
  EXPECT_EQ(codigos("", "", false), (QStringList{"00000003", "00000123", "00000001", "00000002"}));
  // Once something is found, the filters and BtSair are locked and the focus moves to the grid.
  EXPECT_FALSE(ed("edtNomeCliente")->isEnabled());
  EXPECT_FALSE(bt("BtSair")->isEnabled());
  EXPECT_EQ(foco(), dialogo->grade());
  // The box narrows the list: only customer 1 has a freight letter together with CTF or notes.
  EXPECT_EQ(codigos("", "", true), QStringList{"00000001"});
  // The code is padded with zeros to eight digits before the search, so 123 finds 00000123.
  EXPECT_EQ(codigos("", "123", false), QStringList{"00000123"});
  EXPECT_EQ(ed("CodCliente")->text(), "00000123");
  // An apostrophe in the name is an ordinary character: "O'H" finds O'HARA, and the text with
  // quotes and OR on the next line finds nobody.
  EXPECT_EQ(codigos("O'H", "", false), QStringList{"00000003"});
  EXPECT_EQ(codigos("' OR ''='", "", false), QStringList{});
  // A search that finds nothing leaves the button enabled, so the user can correct the filter and
  // try again.
  EXPECT_TRUE(bt("BtPesquisar")->isEnabled());
  // Typed in lower case, searched in capitals.
  ed("edtNomeCliente")->setFocus();
  ed("edtNomeCliente")->clear();
  digita("po");
  EXPECT_EQ(ed("edtNomeCliente")->text(), "PO");
}

// The query opened from the contract window's "Clientes C&F" and driven by its
// user: what is enabled and focused after each step, and what the grid lists.
class EstadosConsultaCFAbast : public ContratoAbastTeste {
protected:
  void SetUp() override
  {
    ContratoAbastTeste::SetUp();
    executar("insert into CLIENTE (CODCLIENTE, NOME) values ('00000123', 'OTTO')");
    // Only these three have contracts here, and all three qualify, so the last step must list them
    // all.
    for (const char* c : {"00000001", "00000002", "00000123"}) contrato(c, "2026-03-01");
    executar("update CLIENTEAUT set USACTF = 'S', USACARTAFRETE = 'S' where CODCLIENTE = '00000001'");
    executar("update CLIENTEAUT set USANOTINHAS = 'S' where CODCLIENTE in ('00000002', '00000123')");
  }
};

TEST_F(EstadosConsultaCFAbast, EstadosPeloUsuario)
{
  using TAcao = std::function<void(QDialog*)>;
  // Returns an action that types into the field key by key, unlike setText(), so the handling of
  // keys and focus takes part. Empty text needs Delete, since typing nothing would leave the
  // selected content in place.
  auto texto = [this](const char* campo, const QString& t) {
    return [this, campo, t](QDialog* d) {
      auto* e = d->findChild<QLineEdit*>(QString::fromLatin1(campo));
      e->setFocus();
      e->selectAll();
      if (t.isEmpty()) tecla(Qt::Key_Delete);
      else digita(t);
    };
  };
  auto clique = [](const char* nome) { return [nome](QDialog* d) { teste::clica(d, QString::fromLatin1(nome)); }; };
  // Also fixes the order in which enabled widgets are collected, so the expected lists must follow
  // it.
  const QStringList todos = {"edtNomeCliente", "CodCliente", "CkCartaFrete", "BtPesquisar", "BtLimpar", "BtSair"};
  // One action of the user and the state expected right after it: the enabled widgets, the focused
  // one and the codes in the grid.
  struct Passo {
    const char* passo;
    TAcao acao;
    QStringList habilitados;
    const char* foco;
    QStringList codigos;  // the CodCli column of the grid
  };
  // The steps run in sequence on the same dialog, each starting from the state left by the one
  // before, so reordering or removing one changes what the later ones should expect.
  const std::vector<Passo> passos = {
    {"aberta", [](QDialog*) {}, todos, "edtNomeCliente", {}},
    {"nome em minusculas", texto("edtNomeCliente", "ninguem"), todos, "edtNomeCliente", {}},
    {"nada achado", clique("BtPesquisar"), todos, "edtNomeCliente", {}},
    {"Enter no nome", [this](QDialog* d) {
       d->findChild<QLineEdit*>("edtNomeCliente")->setFocus();
       tecla(Qt::Key_Return);
     }, todos, "CodCliente", {}},
    {"nome apagado", texto("edtNomeCliente", ""), todos, "edtNomeCliente", {}},
    {"codigo saindo com Enter", [this, texto](QDialog* d) {
       texto("CodCliente", "123")(d);
       tecla(Qt::Key_Return);
     }, todos, "CkCartaFrete", {}},
    {"achado pelo codigo", clique("BtPesquisar"), {"BtLimpar"}, "DBGrid1", {"00000123"}},
    {"limpar", clique("BtLimpar"), todos, "edtNomeCliente", {}},
    {"so carta frete", [texto, clique](QDialog* d) {
       // BtLimpar keeps the code typed earlier, so it has to be erased here or the search would
       // still be limited to customer 123.
       texto("CodCliente", "")(d);
       clique("CkCartaFrete")(d);
       clique("BtPesquisar")(d);
     }, {"BtLimpar"}, "DBGrid1", {"00000001"}},
    {"limpar de novo", clique("BtLimpar"), todos, "edtNomeCliente", {}},
    {"todos", clique("BtPesquisar"), {"BtLimpar"}, "DBGrid1", {"00000123", "00000001", "00000002"}},
  };
  QString nomeDigitado, codigoDigitado;
  // Starts with the value that fails the final check, as does fechadaComEsc, so a dialog that
  // never opened cannot pass the test.
  bool cartaDepoisDeLimpar = true;
  bool fechadaComEsc = false;
  // Runs inside the click that opens the dialog and goes through all the steps before returning.
  // It captures local variables by reference, so it has to be removed before the test ends.
  TExecutorModal::setExecutor([&](QDialog* d) -> int {
    if (!qobject_cast<TFConsClieEmiteCF*>(d)) return d->result();
    mostra(d);
    EXPECT_EQ(d->windowTitle(), "Consulta cliente com CF");
    auto* grade = d->findChild<QTableWidget*>("DBGrid1");
    for (const Passo& p : passos) {
      SCOPED_TRACE(p.passo);
      p.acao(d);
      processa();
      QStringList habilitados;
      for (const QString& n : todos) {
        auto* w = d->findChild<QWidget*>(n);
        // A widget counts only if it is both enabled and visible, that is, usable by the user.
        if (w && w->isEnabled() && w->isVisible()) habilitados << n;
      }
      EXPECT_EQ(habilitados, p.habilitados);
      // Nothing may have the focus, in which case an empty name is compared instead of following a
      // null pointer.
      EXPECT_EQ(foco() ? foco()->objectName() : QString(), QString::fromLatin1(p.foco));
      QStringList codigos;
      for (int i = 0; i < grade->rowCount(); ++i) codigos << grade->item(i, 1)->text();
      EXPECT_EQ(codigos, p.codigos);
      if (QString::fromLatin1(p.passo) == "nome em minusculas")
        nomeDigitado = d->findChild<QLineEdit*>("edtNomeCliente")->text();
      if (QString::fromLatin1(p.passo) == "limpar") {
        codigoDigitado = d->findChild<QLineEdit*>("CodCliente")->text();
        cartaDepoisDeLimpar = d->findChild<QCheckBox*>("CkCartaFrete")->isChecked();
      }
    }
    // Esc closes it, with "Sair" disabled by the search.
    QPointer<QDialog> vigia(d);
    tecla(Qt::Key_Escape);
    processa();
    // Closing may either destroy the dialog or only hide it; both are accepted.
    fechadaComEsc = vigia.isNull() || !vigia->isVisible();
    return d->result();
  });
  abreAbast();
  // This click returns only after the executor has finished, so the values checked next are
  // already collected.
  teste::clica(janela, "BtCliEmiteCF");
  EXPECT_EQ(nomeDigitado, "NINGUEM");
  EXPECT_EQ(codigoDigitado, "00000123");  // padded when left; kept by "Limpar"
  EXPECT_FALSE(cartaDepoisDeLimpar);
  EXPECT_TRUE(fechadaComEsc);
  TExecutorModal::setExecutor({});
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
