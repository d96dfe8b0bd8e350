// Fiscal alerts of a branch: the Sintegra reminder by the date (clock set by
// the test), storing a configuration (one row per branch, users replaced, all
// or nothing), the tables' identity objects, reads on a database without the
// tables, and the settings window's month, day and store rules.
#include "UApoioCadastros.h"
#include "UApoioFilialNaTela.h"
#include "UCliqueUsuario.h"
#include "UFalhaEmCadaComando.h"
#include "UGestosUsuario.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/controles/UExecutorModal.h"
#include "core/email/UConfigMailIni.h"
#include "registers/alertafiscal/UAlertaFiscal.h"
#include "registers/alertafiscal/UConfigAlertaFiscalController.h"
#include "registers/alertafiscal/UfrmConfigAlertaDocumentoFiscal.h"
#include "registers/company/UCadFili.h"
#include <QCheckBox>
#include <QDate>
#include <QDialog>
#include <functional>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The reminder as the user reads it, for a month name.
QString afTextoLembrete(const QString& mes)
{
  // Compared character by character, so the \r line breaks and the blank before one of them are
  // part of the expected text. Only the month name varies.
  return QStringLiteral("ALERTA DE GERAÇÃO DO ARQUIVO SINTEGRA\r\rO arquivo do Sintegra referente ao mês \"") + mes +
         QStringLiteral("\" deve ser gerado.\rUtilize a rotina de geração do Sintegra dos módulos Livros, \r"
                        "Sintegra ou Retaguarda ECF para efetuar a geração do arquivo.");
}

// The tests work on branch "01", configured by SQL, through the controller or in the window.
// ADMIN, who is not inserted here, is the user the reminders are shown to. The controller's clock
// is fixed, because months and days are judged against today.
class AfAlertaFiscal : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    for (const char* u : {"JOAO", "MARIA", "PEDRO"})
      executar(QStringLiteral("INSERT INTO CADUSUA (USUARIO, SENHA, NOME, ATIVO) VALUES ('%1', '', '%1', 'S')").arg(u));
    // A deactivated user, needed to show that the window lists active ones only.
    executar(QStringLiteral("INSERT INTO CADUSUA (USUARIO, SENHA, NOME, ATIVO) VALUES ('INATIVO', '', 'INATIVO', 'N')"));
    // The window tests count on this date: 05/2026 is their current month, 04/2026 the previous
    // and 06/2026 the next. Reminder tests set their own day.
    afHoje(QDate(2026, 5, 15));
  }
  void TearDown() override
  {
    // The clock is set on the class, not on an object of the test, so it would otherwise stay in
    // force for the tests that follow.
    TConfigAlertaFiscalController::setRelogio({});
    TesteCadastro::TearDown();
  }

  void afHoje(const QDate& d)
  {
    // The date is captured by copy, because the function is called long after afHoje has returned.
    TConfigAlertaFiscalController::setRelogio([d] { return d; });
  }
  TConfigAlertaFiscalController* afControle() { return TConfigAlertaFiscalController::getInstancia(); }

  // A configuration of branch "01" written straight to the tables; its ID.
  int afConfigura(int ativo, int alerta, int dia, const QString& mesAno, const QStringList& usuarios)
  {
    // The ID 0 is only a filler: the insert trigger replaces it with the generator's number. A
    // second call for the same branch fails unless afLimpa has run, as a branch has one row only.
    executar(QStringLiteral("INSERT INTO CONFIGURAALERTAFISCAL (ID, CODEMPRESA, ATIVO, ALERTASINTEGRA, DIAINICIOALERTA, "
                            "MESANOINICIOALERTA) VALUES (0, '01', %1, %2, %3, '%4')")
               .arg(ativo)
               .arg(alerta)
               .arg(dia)
               .arg(mesAno));
    // The number given by the trigger has to be read back, as the users below refer to it. The
    // branch alone finds it because it has a single row.
    const int id = valor(QStringLiteral("SELECT ID FROM CONFIGURAALERTAFISCAL WHERE CODEMPRESA = '01'")).toInt();
    for (const QString& u : usuarios)
      executar(QStringLiteral("INSERT INTO USUARIOALERTAFISCAL (ID, ID_CONFIGURAALERTAFISCAL, USUARIO) VALUES (0, %1, '%2')")
                 .arg(id)
                 .arg(u));
    return id;
  }
  void afLimpa()
  {
    // The users go before the configuration that their rows point to.
    for (const char* t : {"USUARIOALERTAFISCAL", "CONFIGURAALERTAFISCAL", "LOGALERTAFISCAL"})
      executar(QStringLiteral("DELETE FROM %1").arg(t));
  }
  QStringList afUsuariosGravados()
  {
    QStringList r;
    // valor() yields a single value, so the rows are counted and then fetched one by one: for i =
    // 0 the query ends in ROWS 1 TO 1. Sorting by name means expected lists must be written in
    // alphabetical order.
    const int n = contagem(QStringLiteral("SELECT COUNT(*) FROM USUARIOALERTAFISCAL"));
    for (int i = 0; i < n; ++i)
      r << valor(QStringLiteral("SELECT USUARIO FROM USUARIOALERTAFISCAL ORDER BY USUARIO ROWS %1 TO %1").arg(i + 1))
             .toString()
             .trimmed();
    return r;
  }

  TfrmConfigAlertaDocumentoFiscal* afAbre()
  {
    return abre<TfrmConfigAlertaDocumentoFiscal>([] {
      auto* j = new TfrmConfigAlertaDocumentoFiscal;
      // The branch has to be set before PMostraDados, which loads that branch's configuration into
      // the controls.
      j->setCodempresa(QStringLiteral("01"));
      j->PMostraDados();
      return j;
    });
  }
  // The cast is unchecked, so this is for use after afAbre, while janela is the settings window.
  TfrmConfigAlertaDocumentoFiscal* afJanela() const { return static_cast<TfrmConfigAlertaDocumentoFiscal*>(janela.data()); }
  // Types into an edit and leaves it with Enter.
  void afEntra(QLineEdit* edit, const QString& texto)
  {
    // The old text is selected and deleted first, so typing starts in an empty field. Enter
    // matters: it is what runs the field's check, while leaving with Tab does not.
    edit->setFocus();
    edit->selectAll();
    edit->del();
    if (!texto.isEmpty()) QTest::keyClicks(edit, texto);
    tecla(Qt::Key_Return, QStringLiteral("\r"));
  }
  void afMarca(const QString& usuario, bool marcado)
  {
    QListWidget* lista = afJanela()->clbUsuariosAlertados();
    // Sets the tick directly and needs no focus. A login that is not in the list changes nothing,
    // without an error.
    for (int i = 0; i < lista->count(); ++i)
      if (lista->item(i)->text() == usuario) lista->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
  }
  QStringList afListados() const { return afListados(afJanela()->clbUsuariosAlertados()); }
  // Gives the logins in list order, a ticked one with "*" at the end, so "JOAO*" is ticked and
  // "JOAO" is not. It takes the list as an argument because it also serves a window that afAbre
  // did not open.
  static QStringList afListados(QListWidget* lista)
  {
    QStringList r;
    for (int i = 0; i < lista->count(); ++i)
      r << lista->item(i)->text() + (lista->item(i)->checkState() == Qt::Checked ? QStringLiteral("*") : QString());
    return r;
  }
};

} // namespace

TEST_F(AfAlertaFiscal, LembreteSegueODiaDoAlertaOLogEOUsuario)
{
  struct Caso {
    const char* nome;
    QDate hoje;
    int ativo, alerta, dia;
    QString inicio;
    QStringList usuarios;
    QString mesComLog;  // a log row for this month and branch
    QString lembrado;   // the month named, empty: nothing shown
  };
  // The month named is the one before the latest alert day. With day 10, on 09/05 the latest alert
  // day is 10/04, which gives March; on 10/05 it gives April, and so it stays until 09/06. On
  // 05/01/2026 it is 10/12/2025, which gives November. The start month is compared with the month
  // of that alert day: a start of 06/2026 is silent on 09/06 and names May on 10/06. Logins must
  // match in case, so "admin" does not stand for ADMIN.
  const QList<Caso> casos = {
    {"dia 9, antes do dia do alerta: dois meses atras", QDate(2026, 5, 9), 1, 1, 10, "03/2026", {"ADMIN"}, {}, "Março"},
    {"dia 10: o mes anterior", QDate(2026, 5, 10), 1, 1, 10, "03/2026", {"ADMIN"}, {}, "Abril"},
    {"ultimo dia da janela do mes anterior", QDate(2026, 6, 9), 1, 1, 10, "03/2026", {"JOAO", "ADMIN"}, {}, "Abril"},
    {"log do mes lembrado", QDate(2026, 5, 9), 1, 1, 10, "03/2026", {"ADMIN"}, "03/2026", {}},
    {"log de outro mes", QDate(2026, 5, 9), 1, 1, 10, "03/2026", {"ADMIN"}, "04/2026", "Março"},
    {"ativo sem alerta do Sintegra", QDate(2026, 5, 10), 1, 0, 10, "03/2026", {"ADMIN"}, {}, {}},
    {"inativo", QDate(2026, 5, 10), 0, 1, 10, "03/2026", {"ADMIN"}, {}, {}},
    {"mes inicial adiante", QDate(2026, 5, 20), 1, 1, 10, "06/2026", {"ADMIN"}, {}, {}},
    {"mes inicial adiante antes do seu dia", QDate(2026, 6, 9), 1, 1, 10, "06/2026", {"ADMIN"}, {}, {}},
    {"mes inicial alcancado no seu dia", QDate(2026, 6, 10), 1, 1, 10, "06/2026", {"ADMIN"}, {}, "Maio"},
    {"login com outra caixa", QDate(2026, 5, 10), 1, 1, 10, "03/2026", {"admin", "Admin"}, {}, {}},
    {"usuario nao listado", QDate(2026, 5, 10), 1, 1, 10, "03/2026", {"JOAO", "MARIA"}, {}, {}},
    {"sem usuarios", QDate(2026, 5, 10), 1, 1, 10, "03/2026", {}, {}, {}},
    {"virada do ano", QDate(2026, 1, 5), 1, 1, 10, "10/2025", {"ADMIN"}, {}, "Novembro"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Needed in each round, since a second configuration for the same branch would be refused.
    afLimpa();
    afConfigura(c.ativo, c.alerta, c.dia, c.inicio, c.usuarios);
    // A log row silences its own month only: on 09/05 a row for 03/2026 stops the reminder, while
    // one for 04/2026 still lets March through.
    if (!c.mesComLog.isEmpty())
      executar(QStringLiteral("INSERT INTO LOGALERTAFISCAL (ID, CODEMPRESA, MESANO, USUARIO) VALUES (0, '01', '%1', 'ADMIN')")
                 .arg(c.mesComLog));
    afHoje(c.hoje);
    novasMensagens();
    afControle()->verificaAlertaSintegra(QStringLiteral("01"));
    const QStringList vistas = novasMensagens();
    if (c.lembrado.isEmpty()) {
      EXPECT_TRUE(vistas.isEmpty()) << vistas.join(" | ").toStdString();
    } else {
      // Stops here if nothing was shown, since first() and last() below need an element.
      ASSERT_EQ(vistas.size(), 1);
      EXPECT_EQ(vistas.first(), afTextoLembrete(c.lembrado));
      EXPECT_EQ(mensagens->caixas().last().tipo, TTipoMensagem::Alerta);
    }
    // The reminder writes nothing.
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM LOGALERTAFISCAL"), c.mesComLog.isEmpty() ? 0 : 1);
  }

  // Another branch's configuration reminds nobody here.
  novasMensagens();
  // The same configuration and day do remind when asked for branch "01", as the case of day 10
  // shows, so the silence here comes from the branch.
  afLimpa();
  afConfigura(1, 1, 10, "03/2026", {"ADMIN"});
  afHoje(QDate(2026, 5, 10));
  afControle()->verificaAlertaSintegra(QStringLiteral("02"));
  EXPECT_TRUE(novasMensagens().isEmpty());
}

TEST_F(AfAlertaFiscal, DiaQueNaoExisteNoMesLevantaOErroDeConversao)
{
  // Day 31 in February: the day of the current month cannot be formed.
  afConfigura(1, 1, 31, "12/2025", {"ADMIN"});
  // Day 31 with today at 15/02/2026 asks for 31/02/2026. The error is raised to the caller: the
  // day is not moved to the 28th and no reminder appears.
  afHoje(QDate(2026, 2, 15));
  EXPECT_EQ(mensagemDe([&] { afControle()->verificaAlertaSintegra(QStringLiteral("01")); }),
            "'31/02/2026' não é uma data válida");
  EXPECT_TRUE(novasMensagens().isEmpty());
}

TEST_F(AfAlertaFiscal, GravarDuasVezesMantemUmaLinhaETrocaOsUsuarios)
{
  // No ID is set: the branch code decides whether the store inserts or updates. The controller
  // writes the number into the object, where it is read afterwards.
  TConfiguraalertafiscal primeira;
  primeira.SetCodempresa(QStringLiteral("01"));
  primeira.SetAtivo(1);
  primeira.SetAlertasintegra(1);
  primeira.SetDiainicioalerta(10);
  primeira.SetMesanoinicioalerta(QStringLiteral("05/2026"));
  primeira.SetServidorsmtp(QStringLiteral("smtp.exemplo.com.br"));
  // FEmbaralha is applied by the caller, and the column must hold the very text that was handed
  // over.
  primeira.SetUsuarioemail(TConfigMailIni::FEmbaralha(QStringLiteral("contador")));
  primeira.SetSenhaemail(TConfigMailIni::FEmbaralha(QStringLiteral("segredo")));
  TColUsuarioalertafiscal usuarios;
  usuarios.Add(QStringLiteral("ADMIN"));
  usuarios.Add(QStringLiteral("JOAO"));
  ASSERT_TRUE(afControle()->gravarConfiguracao(primeira, usuarios));
  const int id = primeira.GetId();
  ASSERT_GT(id, 0);
  EXPECT_EQ(valor("SELECT ID FROM CONFIGURAALERTAFISCAL WHERE CODEMPRESA = '01'").toInt(), id);
  EXPECT_EQ(afUsuariosGravados(), QStringList({"ADMIN", "JOAO"}));
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM USUARIOALERTAFISCAL WHERE ID_CONFIGURAALERTAFISCAL = %1").arg(id)), 2);
  // The account is stored as the e-mail settings keep it, not in clear.
  EXPECT_EQ(valor("SELECT SENHAEMAIL FROM CONFIGURAALERTAFISCAL").toString(), primeira.GetSenhaemail());
  EXPECT_NE(valor("SELECT SENHAEMAIL FROM CONFIGURAALERTAFISCAL").toString(), "segredo");

  // A new object for the same branch updates the row and replaces the users.
  TConfiguraalertafiscal segunda;
  // Only branch, day and month are set. Storing replaces the whole row and does not merge, so the
  // fields left alone go in as they are: further down, active reads 0 and the SMTP server is
  // empty.
  segunda.SetCodempresa(QStringLiteral("01"));
  segunda.SetDiainicioalerta(5);
  segunda.SetMesanoinicioalerta(QStringLiteral("06/2026"));
  TColUsuarioalertafiscal outros;
  outros.Add(QStringLiteral("MARIA"));
  ASSERT_TRUE(afControle()->gravarConfiguracao(segunda, outros));
  // The new object never knew the ID; it was found through the branch. The same number is passed
  // on to the users being stored.
  EXPECT_EQ(segunda.GetId(), id);
  EXPECT_EQ(outros.GetItem(0)->GetId_configuraalertafiscal(), id);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONFIGURAALERTAFISCAL"), 1);
  // ADMIN and JOAO are gone: the list given replaces the stored one and is not added to it.
  EXPECT_EQ(afUsuariosGravados(), QStringList({"MARIA"}));

  // The getters give back an object that tests as false when nothing is found, so it must be
  // checked before use. For the users too the answer is no object at all, not an empty list, as
  // the last line shows.
  const auto lida = afControle()->getConfiguracaoPorEmpresa(QStringLiteral("01"));
  ASSERT_TRUE(lida);
  EXPECT_EQ(lida->GetId(), id);
  EXPECT_EQ(lida->GetAtivo(), 0);
  EXPECT_EQ(lida->GetDiainicioalerta(), 5);
  EXPECT_EQ(lida->GetMesanoinicioalerta(), "06/2026");
  EXPECT_TRUE(lida->GetServidorsmtp().isEmpty());
  const auto lidos = afControle()->getUsuariosDaConfiguracao(id);
  ASSERT_TRUE(lidos);
  ASSERT_EQ(lidos->Count(), 1);
  EXPECT_EQ(lidos->GetItem(0)->GetUsuario(), "MARIA");
  EXPECT_FALSE(afControle()->getConfiguracaoPorEmpresa(QStringLiteral("02")));
  EXPECT_FALSE(afControle()->getUsuariosDaConfiguracao(id + 1000));
}

TEST_F(AfAlertaFiscal, FalhaNaGravacaoDesfazTudo)
{
  // A duplicate user breaks the unique key after the configuration was written.
  afConfigura(1, 1, 10, "04/2026", {"ADMIN"});
  // The branch already has a row with day 10, so this store gets as far as changing it to 3 before
  // the second JOAO fails.
  TConfiguraalertafiscal nova;
  nova.SetCodempresa(QStringLiteral("01"));
  nova.SetDiainicioalerta(3);
  TColUsuarioalertafiscal repetidos;
  repetidos.Add(QStringLiteral("JOAO"));
  repetidos.Add(QStringLiteral("JOAO"));
  // The message is built in layers: the store's own text, then that of the class inserting the
  // users, then the reason. Only the beginning is compared, as the reason is the database's
  // wording.
  const QString erro = mensagemDe([&] { afControle()->gravarConfiguracao(nova, repetidos); });
  EXPECT_TRUE(erro.startsWith("Falha ao gravar os dados de Configuração de Alerta Fiscal.Ocorreu um erro ao tentar "
                              "inserir os dados da TUsuarioalertafiscalDAO.\rMotivo: "))
    << erro.toStdString();
  // Still 10 and not 3, and ADMIN is still there: the update and the removal of the old users were
  // undone along with the failed insert.
  EXPECT_EQ(valor("SELECT DIAINICIOALERTA FROM CONFIGURAALERTAFISCAL").toInt(), 10);
  EXPECT_EQ(afUsuariosGravados(), QStringList({"ADMIN"}));

  // Every statement of a store made to fail in turn leaves the tables as they were.
  const QStringList tabelas = {QStringLiteral("CONFIGURAALERTAFISCAL"), QStringLiteral("USUARIOALERTAFISCAL")};
  // The branch has a row at this point, so the run goes through the path that updates. The objects
  // are created inside the function because a store writes IDs into them, and each attempt must
  // start fresh.
  teste::verificaFalhaEmCadaComando(conexao(), tabelas, [&] {
    TConfiguraalertafiscal c;
    c.SetCodempresa(QStringLiteral("01"));
    c.SetDiainicioalerta(7);
    TColUsuarioalertafiscal u;
    u.Add(QStringLiteral("MARIA"));
    u.Add(QStringLiteral("PEDRO"));
    afControle()->gravarConfiguracao(c, u);
  });
  // With the tables emptied, the second run goes through the path that inserts a new
  // configuration.
  afLimpa();
  teste::verificaFalhaEmCadaComando(conexao(), tabelas, [&] {
    TConfiguraalertafiscal c;
    c.SetCodempresa(QStringLiteral("01"));
    TColUsuarioalertafiscal u;
    u.Add(QStringLiteral("MARIA"));
    afControle()->gravarConfiguracao(c, u);
  });
}

TEST_F(AfAlertaFiscal, GeradoresNumeramTodaLinhaNovaEFilialTemUmaSo)
{
  for (const char* tabela : {"CONFIGURAALERTAFISCAL", "USUARIOALERTAFISCAL", "LOGALERTAFISCAL"}) {
    SCOPED_TRACE(tabela);
    // The names follow from the table's: LOGALERTAFISCAL has the generator GEN_LOGALERTAFISCAL and
    // the trigger LOGALERTAFISCAL_BI0. Both are looked up in Firebird's system tables.
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GEN_%1'").arg(tabela)), 1);
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = '%1_BI0'").arg(tabela)), 1);
  }
  // The ID given by the statement is replaced by the generator's.
  executar("INSERT INTO LOGALERTAFISCAL (ID, CODEMPRESA, MESANO) VALUES (777, '01', '04/2026')");
  executar("INSERT INTO LOGALERTAFISCAL (ID, CODEMPRESA, MESANO) VALUES (777, '01', '05/2026')");
  // Two distinct numbers, neither of them 777, mean that both rows were numbered by the trigger
  // although the statements gave the same ID.
  EXPECT_EQ(contagem("SELECT COUNT(DISTINCT ID) FROM LOGALERTAFISCAL WHERE ID <> 777"), 2);
  const auto log = afControle()->getLogPorEmpresaMesAno(QStringLiteral("01"), QStringLiteral("05/2026"));
  ASSERT_TRUE(log);
  EXPECT_EQ(log->GetMesano(), "05/2026");
  EXPECT_FALSE(afControle()->getLogPorEmpresaMesAno(QStringLiteral("01"), QStringLiteral("06/2026")));

  afConfigura(1, 1, 10, "04/2026", {});
  // mensagemDe returns "(nenhum erro)" when nothing is thrown, so a different text means the
  // second configuration of the branch was refused.
  EXPECT_NE(mensagemDe([&] { afConfigura(0, 0, 1, "05/2026", {}); }), "(nenhum erro)");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONFIGURAALERTAFISCAL"), 1);
}

TEST_F(AfAlertaFiscal, SemAsTabelasNadaELidoENadaELembrado)
{
  // A configuration that would remind on the day set below, so the later silence is due to the
  // missing tables.
  afConfigura(1, 1, 10, "03/2026", {"ADMIN"});
  // Firebird refuses to drop a table that is still in use, so the open connection is given up
  // first.
  TConexao::get()->descartarConexao();
  for (const char* t : {"USUARIOALERTAFISCAL", "CONFIGURAALERTAFISCAL", "LOGALERTAFISCAL"})
    executar(QStringLiteral("DROP TABLE %1").arg(t));
  afHoje(QDate(2026, 5, 10));
  // Without its table each read answers like one that finds nothing, and no exception reaches the
  // caller.
  EXPECT_FALSE(afControle()->getConfiguracaoPorEmpresa(QStringLiteral("01")));
  EXPECT_FALSE(afControle()->getUsuariosDaConfiguracao(1));
  EXPECT_FALSE(afControle()->getLogPorEmpresaMesAno(QStringLiteral("01"), QStringLiteral("04/2026")));
  afControle()->verificaAlertaSintegra(QStringLiteral("01"));
  EXPECT_TRUE(novasMensagens().isEmpty());
}

TEST_F(AfAlertaFiscal, JanelaRegrasDoMesAno)
{
  // Today is 15/05/2026.
  struct Caso {
    const char* nome;
    QString gravado;  // stored start month; empty: the branch has no configuration
    QString digitado;
    QString mensagem; // empty: accepted
    QString fica;     // the edit's text afterwards
  };
  // The text for a branch without a configuration, where the previous, the current and the next
  // month are accepted: with today in 05/2026, that is 04/2026 to 06/2026.
  const QString foraNovo = QStringLiteral(
    "Apenas será permitido configurar o mês/ano anterior ou próximo \rreferente ao mês/ano atual 05/2026.");
  // The text for a branch with a stored start month, when the month typed lies beyond the next
  // one.
  const QString foraGravado =
    QStringLiteral("Apenas será permitido configurar o mês/ano atual ou mês ano próximo \rreferente a 05/2026.");
  // With a stored month the range runs from it to the next month: from 01/2026 on, 02/2026 is
  // accepted, though a new configuration would refuse it as too old. A refused month empties the
  // field back to its bare mask, except one before the stored month, which puts the stored one
  // back. The year counts too: 05/2025 is refused although its month is the current one.
  const QList<Caso> casos = {
    {"vazio", {}, "", "Informe o \"Mês/Ano\" para o início do alerta.", "  /    "},
    {"mes 13", {}, "132026", "13/2026 não é um período válido.", "  /    "},
    {"novo: anterior", {}, "042026", {}, "04/2026"},
    {"novo: atual", {}, "052026", {}, "05/2026"},
    {"novo: proximo", {}, "062026", {}, "06/2026"},
    {"novo: dois meses atras", {}, "032026", foraNovo, "  /    "},
    {"novo: dois meses adiante", {}, "072026", foraNovo, "  /    "},
    {"novo: outro ano", {}, "052025", foraNovo, "  /    "},
    {"gravado: antes do inicio", "04/2026", "032026", "Não será permitido configurar o mês/ano inferior a 04/2026.",
     "04/2026"},
    {"gravado: o inicio", "04/2026", "042026", {}, "04/2026"},
    {"gravado: proximo", "04/2026", "062026", {}, "06/2026"},
    {"gravado: depois do proximo", "04/2026", "072026", foraGravado, "  /    "},
    {"gravado antigo: meses passados aceitos", "01/2026", "022026", {}, "02/2026"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    afLimpa();
    if (!c.gravado.isEmpty()) afConfigura(1, 1, 10, c.gravado, {"ADMIN"});
    // The window reads the stored month when it is opened, so each case needs a new one.
    if (janela) delete janela.data();
    afAbre();
    novasMensagens();
    afEntra(afJanela()->edtMesAnoInicioAlerta(), c.digitado);
    const QStringList vistas = novasMensagens();
    if (c.mensagem.isEmpty()) {
      EXPECT_TRUE(vistas.isEmpty()) << vistas.join(" | ").toStdString();
      // The focus is part of the rule: an accepted month moves on to the day, a refused one keeps
      // the user in the field.
      EXPECT_EQ(foco(), afJanela()->edtDiaInicioAlerta());
    } else {
      ASSERT_EQ(vistas.size(), 1);
      EXPECT_EQ(vistas.first(), c.mensagem);
      EXPECT_EQ(foco(), afJanela()->edtMesAnoInicioAlerta());
    }
    EXPECT_EQ(afJanela()->textoMesAno(), c.fica);
  }

  // Leaving with Tab checks nothing.
  afLimpa();
  if (janela) delete janela.data();
  afAbre();
  novasMensagens();
  afJanela()->edtMesAnoInicioAlerta()->setFocus();
  QTest::keyClicks(afJanela()->edtMesAnoInicioAlerta(), "132026");
  // Month 13, refused on Enter in the table above, stays in the field here without a message.
  tecla(Qt::Key_Tab);
  EXPECT_TRUE(novasMensagens().isEmpty());
  EXPECT_EQ(afJanela()->textoMesAno(), "13/2026");
}

TEST_F(AfAlertaFiscal, JanelaRegrasDoDia)
{
  struct Caso {
    const char* nome;
    bool sintegra;
    QString mesAno; // typed as digits, not checked
    QString dia;
    int limite;     // 0: accepted
  };
  // With the Sintegra box ticked the day goes from 1 to 15, whatever the month. Without it the
  // last day of the typed month is the limit: 28 for 02/2026, 29 for 02/2028, 30 for 04/2026. With
  // no month, or one that does not exist, it is 31.
  const QList<Caso> casos = {
    {"Sintegra: 15", true, "052026", "15", 0},
    {"Sintegra: 16", true, "052026", "16", 15},
    {"Sintegra: 0", true, "052026", "0", 15},
    {"sem Sintegra, fevereiro: 28", false, "022026", "28", 0},
    {"sem Sintegra, fevereiro: 29", false, "022026", "29", 28},
    {"sem Sintegra, fevereiro bissexto: 29", false, "022028", "29", 0},
    {"sem Sintegra, abril: 31", false, "042026", "31", 30},
    {"sem Sintegra, sem mes: 31", false, "", "31", 0},
    {"sem Sintegra, sem mes: 32", false, "", "32", 31},
    // A filled month that is no month counts as none.
    {"sem Sintegra, mes 13: 31", false, "132026", "31", 0},
    {"sem Sintegra, mes 13: 32", false, "132026", "32", 31},
  };
  afAbre();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // One window serves all the cases, so the fields of the previous one are emptied first.
    afJanela()->PLimpaCampos();
    afJanela()->chkAlertaSintegra()->setChecked(c.sintegra);
    afJanela()->edtMesAnoInicioAlerta()->setFocus();
    // The month is typed but not confirmed with Enter, so its own check does not run and 13/2026
    // can stay for the day's rule to deal with.
    QTest::keyClicks(afJanela()->edtMesAnoInicioAlerta(), c.mesAno);
    novasMensagens();
    afEntra(afJanela()->edtDiaInicioAlerta(), c.dia);
    const QStringList vistas = novasMensagens();
    if (c.limite == 0) {
      EXPECT_TRUE(vistas.isEmpty()) << vistas.join(" | ").toStdString();
    } else {
      ASSERT_EQ(vistas.size(), 1);
      // The two blanks before "entre" belong to the message and are compared as they stand.
      EXPECT_EQ(vistas.first(), QStringLiteral("O valor informado para o dia é inválido.\rInforme um valor  entre 1 a %1, "
                                               "referente ao dia que será iniciado o alerta.")
                                  .arg(c.limite));
      EXPECT_EQ(foco(), afJanela()->edtDiaInicioAlerta());
    }
  }
  afJanela()->PLimpaCampos();
  afEntra(afJanela()->edtDiaInicioAlerta(), "");
  // An empty day has a message of its own and is not treated as an out-of-range 0.
  EXPECT_EQ(novasMensagens(), QStringList({"Informe o \"Dia\" para o início do alerta."}));
  // Only digits get into the day.
  afJanela()->edtDiaInicioAlerta()->setFocus();
  // Typed key by key, because only then do the field's input rules apply; setText would bypass a
  // validator.
  QTest::keyClicks(afJanela()->edtDiaInicioAlerta(), "a1/b2");
  EXPECT_EQ(afJanela()->edtDiaInicioAlerta()->text(), "12");
}

TEST_F(AfAlertaFiscal, JanelaMostraGravaELimpa)
{
  const QString usuarioEmail = TConfigMailIni::FEmbaralha(QStringLiteral("contador"));
  const QString senhaEmail = TConfigMailIni::FEmbaralha(QStringLiteral("segredo"));
  // INATIVO is stored as an alerted user although the account is deactivated, a mix that shows up
  // when the list is filled and again when it is stored.
  const int id = afConfigura(1, 1, 10, "04/2026", {"JOAO", "INATIVO"});
  // No WHERE is needed, as the branch's row is the only one in the table.
  executar(QStringLiteral("UPDATE CONFIGURAALERTAFISCAL SET SERVIDORSMTP = 'smtp.exemplo.com.br', AUTENTICADO = 1, "
                          "CRIPTOGRAFIASSL = 1, USUARIOEMAIL = '%1', SENHAEMAIL = '%2'")
             .arg(usuarioEmail, senhaEmail));
  afAbre();
  TfrmConfigAlertaDocumentoFiscal* j = afJanela();
  EXPECT_EQ(j->windowTitle(), "Configuração de Alerta de Documento Fiscal");
  // Active users only, by login; the deactivated stored user is not there.
  EXPECT_EQ(afListados(), QStringList({"ADMIN", "JOAO*", "MARIA", "PEDRO"}));
  EXPECT_TRUE(j->chkAlertaSintegra()->isChecked());
  EXPECT_EQ(j->textoMesAno(), "04/2026");
  EXPECT_EQ(j->edtDiaInicioAlerta()->text(), "10");
  EXPECT_FALSE(j->chkMarcarTodosUsuarios()->isChecked());
  EXPECT_EQ(j->configEmail().ServidorSmtp, "smtp.exemplo.com.br");
  EXPECT_TRUE(j->configEmail().Autenticado);
  EXPECT_TRUE(j->configEmail().SSL);
  // The window holds the password in its stored form and does not turn it back.
  EXPECT_EQ(j->configEmail().Senha, senhaEmail);
  // The password is never shown in clear.
  for (QLineEdit* e : j->findChildren<QLineEdit*>()) EXPECT_FALSE(e->text().contains("segredo"));

  // The box follows the list and the list the box.
  for (const char* u : {"ADMIN", "MARIA", "PEDRO"}) afMarca(u, true);
  // JOAO was ticked from the start, so these three complete the list, and the box ticks itself.
  EXPECT_TRUE(j->chkMarcarTodosUsuarios()->isChecked());
  afMarca("MARIA", false);
  EXPECT_FALSE(j->chkMarcarTodosUsuarios()->isChecked());
  j->chkMarcarTodosUsuarios()->click();
  EXPECT_EQ(afListados(), QStringList({"ADMIN*", "JOAO*", "MARIA*", "PEDRO*"}));
  // The box is ticked here, so this click unticks the users one and all, including JOAO, who came
  // ticked from the database.
  j->chkMarcarTodosUsuarios()->click();
  EXPECT_EQ(afListados(), QStringList({"ADMIN", "JOAO", "MARIA", "PEDRO"}));

  // With the Sintegra box ticked at least one user is required.
  novasMensagens();
  // No user is ticked after the last click, while the Sintegra box still is.
  j->btnOK()->click();
  EXPECT_EQ(novasMensagens(), QStringList({"Informe o(s) usuário(s) a ser(em) alertado(s)."}));
  EXPECT_EQ(foco(), j->clbUsuariosAlertados());
  // The refusal comes before anything is written: both stored users are still there, even the one
  // the window does not list.
  EXPECT_EQ(afUsuariosGravados(), QStringList({"INATIVO", "JOAO"}));

  afMarca("MARIA", true);
  j->btnOK()->click();
  EXPECT_EQ(novasMensagens(), QStringList({"Configurações de alerta fiscal gravados com sucesso."}));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONFIGURAALERTAFISCAL"), 1);
  EXPECT_EQ(valor("SELECT ID FROM CONFIGURAALERTAFISCAL").toInt(), id);
  // The row of INATIVO goes as well, because the stored users are replaced by the ticked ones and
  // an unlisted user cannot be ticked.
  EXPECT_EQ(afUsuariosGravados(), QStringList({"MARIA"}));
  // The account was not touched in this window, and storing must carry it over exactly as it was
  // read.
  EXPECT_EQ(valor("SELECT SENHAEMAIL FROM CONFIGURAALERTAFISCAL").toString(), senhaEmail);
  EXPECT_EQ(valor("SELECT USUARIOEMAIL FROM CONFIGURAALERTAFISCAL").toString(), usuarioEmail);
  EXPECT_EQ(valor("SELECT AUTENTICADO FROM CONFIGURAALERTAFISCAL").toInt(), 1);

  // Unticked: nothing is checked, the month is kept as typed, both flags 0.
  j->PLimpaCampos();
  EXPECT_EQ(afListados(), QStringList({"ADMIN", "JOAO", "MARIA", "PEDRO"}));
  EXPECT_EQ(j->textoMesAno(), "  /    ");
  j->edtMesAnoInicioAlerta()->setFocus();
  // Clearing also unticked the Sintegra box, and that is why Ok accepts month 13, an empty day and
  // no users. The empty day is stored as 0.
  QTest::keyClicks(j->edtMesAnoInicioAlerta(), "132026");
  j->btnOK()->click();
  EXPECT_EQ(novasMensagens(), QStringList({"Configurações de alerta fiscal gravados com sucesso."}));
  EXPECT_EQ(valor("SELECT ATIVO FROM CONFIGURAALERTAFISCAL").toInt(), 0);
  EXPECT_EQ(valor("SELECT ALERTASINTEGRA FROM CONFIGURAALERTAFISCAL").toInt(), 0);
  EXPECT_EQ(valor("SELECT MESANOINICIOALERTA FROM CONFIGURAALERTAFISCAL").toString(), "13/2026");
  EXPECT_EQ(valor("SELECT DIAINICIOALERTA FROM CONFIGURAALERTAFISCAL").toInt(), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM USUARIOALERTAFISCAL"), 0);
}

TEST_F(AfAlertaFiscal, JanelaNovaGravaUmaConfiguracaoEEscPerguntaAntesDeSair)
{
  afAbre();
  TfrmConfigAlertaDocumentoFiscal* j = afJanela();
  // Nothing is stored for the branch yet, so the window has no configuration object; after the
  // first Ok it has one, with its ID.
  EXPECT_FALSE(j->configuracao());
  EXPECT_EQ(j->textoMesAno(), "  /    ");
  j->chkAlertaSintegra()->setChecked(true);
  afEntra(j->edtMesAnoInicioAlerta(), "062026");
  afEntra(j->edtDiaInicioAlerta(), "5");
  afMarca("ADMIN", true);
  novasMensagens();
  j->btnOK()->click();
  EXPECT_EQ(novasMensagens(), QStringList({"Configurações de alerta fiscal gravados com sucesso."}));
  ASSERT_TRUE(j->configuracao());
  EXPECT_GT(j->configuracao()->GetId(), 0);
  EXPECT_EQ(valor("SELECT MESANOINICIOALERTA FROM CONFIGURAALERTAFISCAL WHERE CODEMPRESA = '01'").toString(), "06/2026");
  EXPECT_EQ(valor("SELECT DIAINICIOALERTA FROM CONFIGURAALERTAFISCAL").toInt(), 5);
  EXPECT_EQ(valor("SELECT ATIVO FROM CONFIGURAALERTAFISCAL").toInt(), 1);
  EXPECT_EQ(afUsuariosGravados(), QStringList({"ADMIN"}));
  // From now on months are checked against what was just stored.
  afEntra(j->edtMesAnoInicioAlerta(), "052026");
  // 05/2026 would have been accepted a moment ago as the current month of a new configuration. Now
  // it lies before the stored 06/2026, which is put back in the field.
  EXPECT_EQ(novasMensagens(), QStringList({"Não será permitido configurar o mês/ano inferior a 06/2026."}));
  EXPECT_EQ(j->textoMesAno(), "06/2026");

  j->btnDetalhaConfigEmail()->click();
  EXPECT_EQ(novasMensagens(),
            QStringList({"Ao \"Configurar envio de e-mail\", será solicitado o envio após a \rgeração do arquivo Sintegra, "
                         "caso o cadastro do contador possua \ro e-mail devidamente informado."}));

  // The answer is set before the key, as the question is asked while Escape is being handled. With
  // No the window must stay open.
  mensagens->responder(false);
  tecla(Qt::Key_Escape);
  EXPECT_EQ(novasMensagens(), QStringList({"Deseja sair da rotina?"}));
  ASSERT_TRUE(janela);
  EXPECT_TRUE(j->isVisible());
  mensagens->responder(true);
  tecla(Qt::Key_Escape);
  processa();
  // Closing may destroy the window or only hide it; both count. The pointer is tested first
  // because the object may be gone.
  EXPECT_TRUE(!janela || !janela->isVisible());
}

// The settings window as the user meets it: opened by the branch register's
// button for the branch being altered, every control on screen and usable
// throughout, and each step's boxes, texts, ticks, messages and focus.
TEST_F(AfAlertaFiscal, JanelaEstadosPeloUsuario)
{
  // Written before the register opens, so that the settings window finds a start month and one
  // ticked user.
  afConfigura(1, 1, 10, "04/2026", {"JOAO"});
  auto* filiais = abre<TCadFili>([] { return new TCadFili(); });
  filialnatela::altera(filiais, QStringLiteral("1"));
  // The button sits on the tab of the branch's accountant.
  auto* botao = filiais->findChild<QPushButton*>(QStringLiteral("btnConfigAlertaFiscal"));
  ASSERT_TRUE(botao);
  // The pages that hold the button are brought to the front, otherwise a mouse click could not
  // reach it.
  filialnatela::trazPaginasDe(filiais, botao);

  int aberturas = 0;
  // Registers what to do when the settings window appears. It has to come before the click on the
  // button, because the window is worked through and closed while that click is still being
  // handled.
  filialnatela::aoAbrir<TfrmConfigAlertaDocumentoFiscal>(aberturas, [&](TfrmConfigAlertaDocumentoFiscal* j) {
    QLineEdit* mesAno = j->edtMesAnoInicioAlerta();
    QLineEdit* dia = j->edtDiaInicioAlerta();
    QListWidget* lista = j->clbUsuariosAlertados();
    // Works as a user would, with mouse and keyboard: click into the field, select its text,
    // delete it, type and confirm with Enter, which runs the check.
    const auto digitaEm = [&](QLineEdit* campo, const char* texto) {
      QTest::mouseClick(campo, Qt::LeftButton);
      QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(campo, Qt::Key_Delete);
      QTest::keyClicks(campo, texto);
      tecla(Qt::Key_Return, QStringLiteral("\r"));
    };
    // Toggles the tick with a click on the row and the space bar, so the result depends on the
    // state before. afMarca, by contrast, sets a given state.
    const auto alternaUsuario = [&](const char* usuario) {
      for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->text() == QLatin1String(usuario)) {
          teste::clicaCelula(lista, i);
          QTest::keyClick(lista, Qt::Key_Space);
        }
    };
    // One step: what the user does and the full state expected afterwards, so that an effect on a
    // control the step should not touch is noticed as well.
    struct Passo {
      const char* nome;
      std::function<void()> faz;
      bool sintegra;
      QString mesAno, dia;
      bool todos;
      QStringList usuarios;  // ticked ones end in "*"
      QStringList mensagens;
      QWidget* foco;         // nullptr: not looked at
    };
    const QStringList nenhum = {"ADMIN", "JOAO", "MARIA", "PEDRO"};
    // The steps build on one another and cannot be reordered. Limpar empties the fields but does
    // not forget the stored month: 03/2026 is still refused and 04/2026 comes back. A refused day
    // stays as typed, so "16" is still there after the message, while a refused month gives way.
    const QList<Passo> passos = {
      {"aberta com a configuração da filial", [] {}, true, "04/2026", "10", false, {"ADMIN", "JOAO*", "MARIA", "PEDRO"},
       {}, nullptr},
      {"marcar todos", [&] { teste::clica(j->chkMarcarTodosUsuarios()); }, true, "04/2026", "10", true,
       {"ADMIN*", "JOAO*", "MARIA*", "PEDRO*"}, {}, nullptr},
      {"um usuário desmarcado na lista", [&] { alternaUsuario("MARIA"); }, true, "04/2026", "10", false,
       {"ADMIN*", "JOAO*", "MARIA", "PEDRO*"}, {}, nullptr},
      {"o último marcado na lista marca todos", [&] { alternaUsuario("MARIA"); }, true, "04/2026", "10", true,
       {"ADMIN*", "JOAO*", "MARIA*", "PEDRO*"}, {}, nullptr},
      {"Limpar", [&] { teste::clica(j->btnLimpar()); }, false, "  /    ", "", false, nenhum, {}, nullptr},
      {"Ok com o Sintegra e sem mês",
       [&] {
         // Limpar has just unticked the box, so this click ticks it again and brings the required
         // fields into force.
         teste::clica(j->chkAlertaSintegra());
         teste::clica(j->btnOK());
       },
       true, "  /    ", "", false, nenhum, {"Informe o \"Mês/Ano\" para o início do alerta."}, mesAno},
      {"mês antes do gravado", [&] { digitaEm(mesAno, "032026"); }, true, "04/2026", "", false, nenhum,
       {"Não será permitido configurar o mês/ano inferior a 04/2026."}, mesAno},
      {"mês depois do próximo", [&] { digitaEm(mesAno, "072026"); }, true, "  /    ", "", false, nenhum,
       {"Apenas será permitido configurar o mês/ano atual ou mês ano próximo \rreferente a 05/2026."}, mesAno},
      {"mês próximo aceito", [&] { digitaEm(mesAno, "062026"); }, true, "06/2026", "", false, nenhum, {}, dia},
      {"dia acima de 15", [&] { digitaEm(dia, "16"); }, true, "06/2026", "16", false, nenhum,
       {"O valor informado para o dia é inválido.\rInforme um valor  entre 1 a 15, referente ao dia que será "
        "iniciado o alerta."},
       dia},
      {"dia aceito", [&] { digitaEm(dia, "12"); }, true, "06/2026", "12", false, nenhum, {}, nullptr},
      {"Ok sem usuário", [&] { teste::clica(j->btnOK()); }, true, "06/2026", "12", false, nenhum,
       {"Informe o(s) usuário(s) a ser(em) alertado(s)."}, lista},
      {"Ok com um usuário",
       [&] {
         // PEDRO is unticked at this point, so toggling ticks him, and the same Ok that was
         // refused in the step before now goes through.
         alternaUsuario("PEDRO");
         teste::clica(j->btnOK());
       },
       true, "06/2026", "12", false, {"ADMIN", "JOAO", "MARIA", "PEDRO*"},
       {"Configurações de alerta fiscal gravados com sucesso."}, nullptr},
      {"explicação do envio", [&] { teste::clica(j->btnDetalhaConfigEmail()); }, true, "06/2026", "12", false,
       {"ADMIN", "JOAO", "MARIA", "PEDRO*"},
       {"Ao \"Configurar envio de e-mail\", será solicitado o envio após a \rgeração do arquivo Sintegra, caso o "
        "cadastro do contador possua \ro e-mail devidamente informado."},
       nullptr},
      {"Esc respondido Não",
       [&] {
         mensagens->responder(false);
         tecla(Qt::Key_Escape);
       },
       true, "06/2026", "12", false, {"ADMIN", "JOAO", "MARIA", "PEDRO*"}, {"Deseja sair da rotina?"}, nullptr},
    };
    // Drops the messages raised before this point, as the first step expects none.
    novasMensagens();
    for (const Passo& p : passos) {
      SCOPED_TRACE(p.nome);
      p.faz();
      processa();
      // The list must match exactly, so an extra message fails at the step that caused it instead
      // of leaking into the next one.
      EXPECT_EQ(novasMensagens(), p.mensagens);
      EXPECT_TRUE(j->isVisible());
      EXPECT_EQ(j->chkAlertaSintegra()->isChecked(), p.sintegra);
      EXPECT_EQ(j->textoMesAno(), p.mesAno);
      EXPECT_EQ(dia->text(), p.dia);
      EXPECT_EQ(j->chkMarcarTodosUsuarios()->isChecked(), p.todos);
      EXPECT_EQ(afListados(lista), p.usuarios);
      if (p.foco) EXPECT_EQ(foco(), p.foco);
      // Nothing on this window is ever closed off.
      for (QWidget* w : std::initializer_list<QWidget*>{j->chkAlertaSintegra(), mesAno, dia, j->chkMarcarTodosUsuarios(),
                                                        lista, j->btnDetalhaConfigEmail(), j->btnConfigEmail(),
                                                        j->btnOK(), j->btnLimpar(), j->btnSair()})
        EXPECT_TRUE(w->isVisible() && w->isEnabled()) << w->objectName().toStdString();
    }
    // Read after the last step, so it also shows that the message box and the refused exit changed
    // nothing that Ok had stored.
    EXPECT_EQ(valor("SELECT MESANOINICIOALERTA FROM CONFIGURAALERTAFISCAL WHERE CODEMPRESA = '01'").toString(),
              "06/2026");
    EXPECT_EQ(valor("SELECT DIAINICIOALERTA FROM CONFIGURAALERTAFISCAL").toInt(), 12);
    EXPECT_EQ(afUsuariosGravados(), QStringList({"PEDRO"}));
    // The last answer given was No, and btnSair must close the window all the same.
    teste::clica(j->btnSair());
    processa();
    EXPECT_FALSE(j->isVisible());
  });
  teste::clica(botao);
  // The executor is set on the class and would outlast this test, so it is emptied once the window
  // has been dealt with.
  TExecutorModal::setExecutor({});
  // The checks of the settings window sit in the function passed to aoAbrir. If the window never
  // opened they would be skipped without a failure, and this count is what catches that.
  EXPECT_EQ(aberturas, 1);
  // The Ok pressed in the window updated the branch's row and did not add a second one.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CONFIGURAALERTAFISCAL"), 1);
}
