// The audit-trail search over fixture rows of MOVLOG and LOGCONFIGDAV: the
// filter cases as a table (both logs ordered together by date and time, the
// user filter narrowing both, the module, table, padded and fragment keys,
// the action), the eight module codes, the observation pieces and the golden
// text of the printed report.
#include "UBancoTeste.h"
#include "core/bd/UConsulta.h"
#include "reporting/textprint/UPrintFast.h"
#include "shell/utilitarios/UConsultaLog.h"

namespace {
// Loads seven fixed rows, five in MOVLOG and two in LOGCONFIGDAV, before each test that uses it.
// The expected lists in those tests rest on these exact keys, users and times, so a new row here
// changes several of them.
class ConsultaLog : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    // The keys differ on purpose: 123 padded to eight digits for CLIENTE, to six for FORNECE and
    // PRODUTO, and inside DP-123-X. In the last row the doubled quotes are SQL escapes, so the
    // stored key is 'OR' with its quotes, and its April date lies outside the March period.
    const char* movlog[] = {
      "('CLIENTE', '00000123', 'Inclusão', 'JOAO', '2024-03-05 10:00:00', '10:00:00', 'FAT', 'CLIENTE NOVO')",
      "('FORNECE', '000123', 'Alteração', 'MARIA', '2024-03-05 08:00:00', '08:00:00', 'PAG', 'FORNECEDOR')",
      "('PRODUTO', '000123', 'Exclusão', 'JOAO', '2024-03-06 09:00:00', '09:00:00', 'MAT', '')",
      "('DOCUPAG', 'DP-123-X', 'Liquidação', 'MARIA', '2024-03-07 11:00:00', '11:00:00', 'PAG', 'PAGO')",
      "('DOCUPAG', '''OR''', 'Estorno', 'JOAO', '2024-04-01 07:00:00', '07:00:00', 'PAG', 'FORA DO PERIODO')",
    };
    for (const char* v : movlog)
      executar(QString("INSERT INTO MOVLOG (NOMETAB, CHAVE, ACAO, USUARIO, DATA, HORA, SISTEMA, OBSERVACAO) VALUES ") + v);
    // The fixture's ids as given (the database numbers the rows it is sent).
    executar("ALTER TRIGGER LOGCONFIGDAV_BI0 INACTIVE");
    // This id equals the bare key 123, so an exact search without a table finds this row alone,
    // while the id 7 below stays out of a search for the fragment 123.
    executar("INSERT INTO LOGCONFIGDAV (ID, USUARIO, DATA, HORA, OBSERVACAO) VALUES (123, 'JOAO', '2024-03-05 "
             "09:00:00', '09:00:00', 'CONFIG DO JOAO')");
    executar("INSERT INTO LOGCONFIGDAV (ID, USUARIO, DATA, HORA, OBSERVACAO) VALUES (7, 'MARIA', '2024-03-06 "
             "12:00:00', '12:00:00', 'CONFIG DA MARIA')");
  }
  // Joins five fields of each row into one string and keeps the order FLinhas returned, so a list
  // comparison checks both content and sorting. Dates and observations are left out here and
  // checked in ColunasDaLinha.
  QStringList busca(const TFiltroLog& f)
  {
    QStringList r;
    for (const auto& l : TConsultaLog::FLinhas(conexao(), f))
      r << l.nomeTab + "|" + l.chave + "|" + l.usuario + "|" + l.sistema + "|" + l.acao;
    return r;
  }
};
} // namespace

TEST_F(ConsultaLog, FiltrosSobreOsDoisLogs)
{
  const QDate ini(2024, 3, 1), fim(2024, 3, 31);
  const QString cli = "CLIENTE|00000123|JOAO|FAT|Inclusão";
  const QString forn = "FORNECE|000123|MARIA|PAG|Alteração";
  const QString prod = "PRODUTO|000123|JOAO|MAT|Exclusão";
  const QString doc = "DOCUPAG|DP-123-X|MARIA|PAG|Liquidação";
  // LOGCONFIGDAV is filled with no table, module or action; its rows are expected under PARAMDAV,
  // DAV and Configuração, with the ID as key.
  const QString dav123 = "PARAMDAV|123|JOAO|DAV|Configuração";
  const QString dav7 = "PARAMDAV|7|MARIA|DAV|Configuração";
  // The filter is filled by position: user, first day, last day, module, table, key, fragment
  // flag, action. Changing the order of the fields in TFiltroLog would shift these values, often
  // between two strings, with no compile error.
  struct Caso {
    const char* nome;
    TFiltroLog f;
    QStringList esperado;
  };
  // In the full list dav123 (5 March, 09:00) falls between forn (08:00) and cli (10:00), so
  // joining one log after the other without sorting would fail. Key 123 becomes 00000123 for
  // CLIENTE but stays 123 without a table. Values holding quotes must be compared as plain text:
  // one matches no user, the other finds its own row.
  const QList<Caso> casos = {
    {"tudo no periodo", {"", ini, fim}, {forn, dav123, cli, prod, dav7, doc}},
    {"sem periodo", {}, {forn, dav123, cli, prod, dav7, doc, "DOCUPAG|'OR'|JOAO|PAG|Estorno"}},
    // The user narrows both logs.
    {"usuario", {"JOAO", ini, fim}, {dav123, cli, prod}},
    {"usuario sem linhas", {"PEDRO", ini, fim}, {}},
    {"modulo PAG", {"", ini, fim, "PAG"}, {forn, doc}},
    {"modulo DAV", {"", ini, fim, "DAV"}, {dav123, dav7}},
    {"modulo DAV e usuario", {"MARIA", ini, fim, "DAV"}, {dav7}},
    {"tabela", {"", ini, fim, "", "DOCUPAG"}, {doc}},
    {"chave CLIENTE completada com zeros", {"", ini, fim, "", "CLIENTE", "123"}, {cli}},
    {"chave FORNECE completada com zeros", {"", ini, fim, "", "FORNECE", "123"}, {forn}},
    {"chave PRODUTO completada com zeros", {"", ini, fim, "", "PRODUTO", "123"}, {prod}},
    {"chave exata sem tabela", {"", ini, fim, "", "", "123"}, {dav123}},
    {"chave por aproximacao", {"", ini, fim, "", "", "123", true}, {forn, dav123, cli, prod, doc}},
    {"aproximacao nao completa com zeros", {"", ini, fim, "", "CLIENTE", "0123", true}, {cli}},
    {"acao", {"", ini, fim, "", "", "", false, "Liquidação"}, {doc}},
    {"acao em branco", {"", ini, fim, "", "", "", false, " "}, {forn, dav123, cli, prod, dav7, doc}},
    {"valor com aspas", {"' OR ''='", ini, fim}, {}},
    {"chave com aspas", {"", {}, {}, "", "", "'OR'"}, {"DOCUPAG|'OR'|JOAO|PAG|Estorno"}},
  };
  for (const Caso& c : casos) EXPECT_EQ(busca(c.f), c.esperado) << c.nome;
}

TEST_F(ConsultaLog, ColunasDaLinha)
{
  // Both bounds are the same day, yet rows at 09:00 and 10:00 are expected, so the last day counts
  // in full and not just its midnight.
  const auto linhas = TConsultaLog::FLinhas(conexao(), {"JOAO", QDate(2024, 3, 5), QDate(2024, 3, 5)});
  // Stops the test here if the count is wrong, because the lines below index both rows.
  ASSERT_EQ(linhas.size(), 2);
  EXPECT_EQ(linhas[0].data, QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
  EXPECT_EQ(linhas[0].hora, "09:00:00");
  EXPECT_EQ(linhas[0].observacao, "CONFIG DO JOAO");
  EXPECT_EQ(linhas[0].obsCompleta, "CONFIG DO JOAO");
  EXPECT_EQ(linhas[1].obsCompleta, "CLIENTE NOVO");
}

TEST(RegrasConsultaLog, ModulosChavesEObservacao)
{
  for (const char* m : {"", "FAT", "PAG", "REC", "BAN", "CXA", "MAT", "SPD", "DAV", "pag"})
    EXPECT_TRUE(TConsultaLog::FModuloValido(m)) << m;
  // G/R, /, FA and AT/ are pieces of the codes joined by slashes, as in FAT/PAG/REC, so a plain
  // substring search would wrongly accept them. PAGX covers a valid code with something after it.
  for (const char* m : {"G/R", "/", "FA", "AT/", "XYZ", "PAGX"}) EXPECT_FALSE(TConsultaLog::FModuloValido(m)) << m;

  struct Chave {
    const char* tabela;
    const char* chave;
    const char* esperado;
  };
  // The leading space and lower case of " produto" must not prevent the padding to six digits.
  // DOCUPAG and an empty table leave the key as typed.
  for (const Chave& c : {Chave{"CLIENTE", "123", "00000123"}, Chave{"FORNECE", "123", "000123"},
                         Chave{" produto", "123", "000123"}, Chave{"DOCUPAG", "123", "123"},
                         Chave{"", "123", "123"}})
    EXPECT_EQ(TConsultaLog::FFormataChave(c.tabela, c.chave), c.esperado) << c.tabela;

  EXPECT_EQ(TConsultaLog::FLinhasObservacao(""), QStringList());
  EXPECT_EQ(TConsultaLog::FLinhasObservacao("   "), QStringList());
  EXPECT_EQ(TConsultaLog::FLinhasObservacao(QString(79, 'a')), QStringList{QString(79, 'a')});
  // The 167 characters are expected as pieces of 78, 79 and 10. The letter changes at each cut, so
  // a cut one position off shows up in the comparison.
  const QString t = QString(78, 'a') + QString(79, 'b') + QString(10, 'c');
  EXPECT_EQ(TConsultaLog::FLinhasObservacao(t), (QStringList{QString(78, 'a'), QString(79, 'b'), QString(10, 'c')}));
}

TEST(RegrasConsultaLog, TextoDoRelatorio)
{
  // The page header prints date and time, so the clock is fixed to keep the golden text the same
  // on every run.
  TPrintFast::setRelogio([] { return QDateTime(QDate(2024, 5, 2), QTime(9, 30)); });
  TPrintFast m;
  m.GerarRelatorioMemoria = true;
  m.ForcarGuardarConteudo = true;
  m.QtLines = 60;
  TConsultaLog::PDefineCabecalho(&m);
  ASSERT_TRUE(m.BeginDoc());
  TConsultaLog::TLinha a;
  a.nomeTab = "CLIENTE";
  a.chave = "00000123";
  a.acao = "Inclusão";
  a.usuario = "JOAO";
  a.data = QDateTime(QDate(2024, 3, 5), QTime(10, 0));
  a.hora = "10:00:00";
  a.sistema = "FAT";
  a.obsCompleta = "CLIENTE NOVO";
  // Copies the first row, so user and date stay equal and only the fields set below differ. Its
  // observation of 98 characters must wrap into lines of 78 and 20.
  TConsultaLog::TLinha b = a;
  b.nomeTab = "PARAMDAV";
  b.chave = "7";
  b.acao = "Configuração";
  b.sistema = "DAV";
  b.obsCompleta = QString(78, 'x') + QString(20, 'y');
  TConsultaLog::TLinha c = a;
  // An empty observation still prints its "Observação:" heading, with no text line under it.
  c.obsCompleta.clear();
  TConsultaLog::PImprime(&m, {a, b, c});
  // The clock is set through a static call, so the fixed one is removed for the tests that follow.
  TPrintFast::setRelogio({});
  QStringList linhas = m.ConteudoGuardado();
  while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty()) linhas.removeLast();
  const QStringList esperado = {
    "02/05/2024 09:30:00             RELATORIO DE LOGS                   Página: 0001",
    " ",
    TConsultaLog::FLinhaColunas() + QString(40, ' '),
    QString(80, '-'),
    "CLIENTE       JOAO         Inclusão      05/03/2024              FAT      00000123  ",
    "Observação:",
    "CLIENTE NOVO",
    " ",
    "PARAMDAV      JOAO         Configuração  05/03/2024              DAV      7  ",
    "Observação:",
    QString(78, 'x'),
    QString(20, 'y'),
    " ",
    "CLIENTE       JOAO         Inclusão      05/03/2024              FAT      00000123  ",
    "Observação:",
  };
  EXPECT_EQ(linhas, esperado);
}
