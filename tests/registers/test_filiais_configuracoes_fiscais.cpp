// The fiscal and accounting settings of a branch: the regime rules and their
// conflict with the NF-e parameters, the mask and the open periods, the start
// of postings after the opening balances, the referenced process, and on a
// real database the save of the settings and special regimes in one
// transaction, its audit row, and the special-regime page of the window.
#include "UApoioCadastrosSimples.h"
#include "UFalhaEmCadaComando.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UExecutorModal.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/funcoes/UFuncoes.h"
#include "registers/company/UAbaRegimeEspecial.h"
#include "registers/company/UCadFili.h"
#include "registers/company/UCadastroFilialBO.h"
#include "registers/company/URegrasFiscaisFilial.h"
#include "registers/fiscal/UFrmProcessoReferenciado.h"
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPointer>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

using namespace filialfiscal;

// Each row is one state of the three choices, with -1 for nothing chosen. The code depends on
// regime and detail alone, so Presumido without a form still yields "P" while the message asks for
// the form. Real passes with no form, and a wholly empty choice gives neither code nor message.
TEST(FfRegrasRegime, CodigoSelecaoHabilitacaoEChecagem)
{
  const struct {
    int regime, detalhe, forma;
    const char* codigo;
    const char* mensagem;
    bool detalheHab, formaHab, sublimiteHab, dctfHab, simplesHab;
  } casos[] = {
    {-1, -1, -1, "", "", false, false, false, false, false},
    {kRegimeSimples, -1, -1, "S", "", false, false, true, false, true},
    {kRegimeNormal, -1, -1, "", "Detalhe do regime não informado.", true, false, false, true, false},
    {kRegimeNormal, kDetalhePresumido, -1, "P", "Forma de apuração não informada.", true, true, false, true, false},
    {kRegimeNormal, kDetalhePresumido, kFormaCaixa, "P", "", true, true, false, true, false},
    {kRegimeNormal, kDetalheReal, -1, "R", "", true, false, false, true, false},
  };
  for (const auto& c : casos) {
    // The code labels a failing row only loosely: the first and third rows both have an empty code
    // and two rows have "P", so the printed values are needed to tell them apart.
    SCOPED_TRACE(c.codigo);
    EXPECT_EQ(FCodigoRegime(c.regime, c.detalhe), c.codigo);
    EXPECT_EQ(FMensagemRegime(c.regime, c.detalhe, c.forma), QString::fromUtf8(c.mensagem));
    // The form is not an argument here, so it cannot change what is enabled; the two Presumido
    // rows differ only in the form and expect the same five flags.
    const THabilitacaoRegime h = FHabilitacaoRegime(c.regime, c.detalhe);
    EXPECT_EQ(h.detalhe, c.detalheHab);
    EXPECT_EQ(h.forma, c.formaHab);
    EXPECT_EQ(h.sublimite, c.sublimiteHab);
    EXPECT_EQ(h.dctf, c.dctfHab);
    EXPECT_EQ(h.simples, c.simplesHab);
  }
  // A stored code selects its choices; an unknown one changes nothing.
  const struct {
    const char* codigo;
    bool aceito;
    int regime, detalhe;
  } lidos[] = {{"S", true, kRegimeSimples, -1},    {"P", true, kRegimeNormal, kDetalhePresumido},
               {"R", true, kRegimeNormal, kDetalheReal}, {"", true, -1, -1},
               {"X", false, 7, 7}};
  for (const auto& l : lidos) {
    // Both start at 7 so that "reset" and "left alone" look different: the empty code is accepted
    // and must bring both to -1, while "X" is refused and must leave 7 and 7.
    int regime = 7, detalhe = 7;
    EXPECT_EQ(FSelecaoRegime(l.codigo, regime, detalhe), l.aceito) << l.codigo;
    EXPECT_EQ(regime, l.regime) << l.codigo;
    EXPECT_EQ(detalhe, l.detalhe) << l.codigo;
  }
}

// The rule read from the table: with environment "1" or "2", "S" without the excess agrees only
// with "1", "S" with the excess only with "2", and "P" or "R" with "3" or an empty parameter. An
// empty regime conflicts with "1".
TEST(FfRegrasRegime, ConflitoComOsParametrosDaNFe)
{
  // Environments "" and "0" both switch the check off. The pair "S", 1, "1" shows it: no conflict
  // in environment "0", conflict in "1", with the other values unchanged.
  const struct {
    const char* regime;
    int excesso;
    const char* codRegTribut;
    const char* ambiente;
    bool conflita;
  } casos[] = {
    {"S", 0, "3", "", false},   // no NF-e environment: never
    {"S", 1, "1", "0", false},
    {"S", 1, "1", "1", true},   {"S", 1, "3", "2", true},  {"S", 1, "2", "1", false},
    {"S", 0, "3", "1", true},   {"S", 0, "", "1", true},   {"S", 0, "1", "1", false},
    {"P", 0, "1", "1", true},   {"R", 0, "2", "2", true},  {"P", 0, "3", "1", false},
    {"R", 0, "", "1", false},   {"", 0, "1", "1", true},
  };
  for (const auto& c : casos)
    EXPECT_EQ(FRegimeConflita(c.regime, c.excesso, c.codRegTribut, c.ambiente), c.conflita)
      << c.regime << c.excesso << c.codRegTribut << c.ambiente;
  // The flag only changes the menu path named in the text: true gives Utilitários, false gives
  // Cadastro. The window test further down expects the false form.
  EXPECT_TRUE(FMensagemUsarIpi(true).endsWith("localizado em: Utilitários -> Parâmetros -> NF-e, aba DANFE."));
  EXPECT_TRUE(FMensagemUsarIpi(false).endsWith("localizado em: Cadastro -> Parâmetros -> NF-e, aba DANFE."));
}

TEST(FfRegrasRegime, CodigosIssEProcessoC111)
{
  // The code is trimmed first and then padded with zeros on the left to the given width, so " 1 "
  // at width 3 becomes "001". A blank code stays empty instead of turning into "0000", which keeps
  // an unfilled field distinguishable from a code.
  EXPECT_EQ(FCodigoPadronizado(" 1 ", 3), "001");
  EXPECT_EQ(FCodigoPadronizado("123", 6), "000123");
  EXPECT_EQ(FCodigoPadronizado("  ", 4), "");
  // These same three municipality codes are given to cities in the window test, where they decide
  // whether the ISS Digital group is shown.
  EXPECT_TRUE(FMunicipioIssDigital("3144805"));
  EXPECT_TRUE(FMunicipioIssDigital("3131901"));
  EXPECT_FALSE(FMunicipioIssDigital("3550308"));
  // An empty result means accepted. Six characters in both arguments pass; five in the first or
  // three in the second are enough to get a message, each tested with the other argument valid.
  EXPECT_TRUE(FMensagemIssDigital("123456", "abcdef").isEmpty());
  EXPECT_FALSE(FMensagemIssDigital("12345", "abcdef").isEmpty());
  EXPECT_FALSE(FMensagemIssDigital("123456", "abc").isEmpty());

  // The origin is demanded only when the final-judgment flag is set and no number was given.
  // Origin 9 needs a number, and one of only spaces counts as missing. Origins 1 and 3 need a
  // chosen process instead, whatever the flag says.
  const struct {
    bool transito;
    int origem;
    const char* numero;
    bool escolhido;
    TFalhaC111 falha;
    int origemGravada;
  } casos[] = {
    {false, 0, "", false, TFalhaC111::Nenhuma, 0},
    {false, 0, "PROC-1", false, TFalhaC111::Nenhuma, 9},  // a number with no origin is origin 9
    {true, 0, "", false, TFalhaC111::Origem, 0},
    {true, 0, "PROC-1", false, TFalhaC111::Nenhuma, 9},
    {false, 9, "  ", false, TFalhaC111::Numero, 9},
    {true, 9, "", false, TFalhaC111::Numero, 9},
    {false, 9, "PROC-1", false, TFalhaC111::Nenhuma, 9},
    {false, 1, "", false, TFalhaC111::Processo, 1},
    {true, 3, "", false, TFalhaC111::Processo, 3},
    {true, 3, "", true, TFalhaC111::Nenhuma, 3},
    {false, 1, "", true, TFalhaC111::Nenhuma, 1},
  };
  // Validation and the stored origin are checked side by side because they are independent: the
  // stored origin is worked out from origin and number alone, also for rows that are refused. Only
  // origin 0 together with a number changes, to 9.
  for (const auto& c : casos) {
    EXPECT_EQ(FValidaProcessoC111(c.transito, c.origem, c.numero, c.escolhido), c.falha)
      << c.transito << " " << c.origem << " " << c.numero;
    EXPECT_EQ(FOrigemGravada(c.origem, c.numero), c.origemGravada);
  }
  // The register is the key under which the processes of an origin are looked up (NUM_REG in the
  // window tests). Origin 9 has none, since its process is a typed number and not a row of that
  // table.
  EXPECT_EQ(FRegistroDaOrigem(1), "1010");
  EXPECT_EQ(FRegistroDaOrigem(3), "1020");
  EXPECT_EQ(FRegistroDaOrigem(9), "");
  // This is where the audit text is pinned word for word. The database and window tests build
  // their expected text with the same function, so a change of wording shows up here and not
  // there.
  EXPECT_EQ(FObservacaoMovLog(true, FTextoOrigem(9), "PROC-1"),
            "Configurado exclusão do ICMS na base de cálculo do PIS e da Cofins. Trânsito em Julgado: Sim. Origem: 9- "
            "Outros. Processo: PROC-1");
}

// The mask is passed by reference and may be rewritten: surrounding spaces go and a missing final
// dot is added. The refused masks of the table come back as they were given, so emptying the field
// after a refusal is the window's work.
TEST(FfRegrasContabeis, MascaraContabil)
{
  // A final dot alone does not make a second level, so "###." is refused like "###". At the upper
  // end, 19 characters leave room for the added dot and give 20; a mask already 20 long gets no
  // dot and is refused for not ending in one.
  const struct {
    const char* mascara;
    const char* resultado;
    const char* mensagem;
  } casos[] = {
    {"  ##.###  ", "##.###.", ""},
    {"#.#", "#.#.", ""},
    {"##.##.", "##.##.", ""},
    {"", "", "Informe a máscara contábil da filial corrente!"},
    {"#", "#", "Máscara inválida. A máscara deve possuir pelo menos um nível superior!"},
    {"###", "###", "Máscara inválida. A máscara deve possuir pelo menos um nível superior!"},
    {"###.", "###.", "Máscara inválida. A máscara deve possuir pelo menos um nível superior!"},
    {"#..#", "#..#", "Máscara inválida. O nível \"..\" não é válido!"},
    {".##", ".##", "Máscara inválida. A máscara deve começar com o caracter \"#\"!"},
    {"#a.#", "#a.#", "Máscara inválida. Digite apenas os caracteres \"#\" ou \".\"!"},
    {"#.#################", "#.#################.", ""},  // 19 characters
    {"#.##################", "#.##################",
     "Máscara inválida. A máscara deve terminar com o caracter \".\"!"},  // 20 characters
  };
  // The message and the rewritten text are both compared, since either could be right without the
  // other; the label is the mask as typed, before the function touches it.
  for (const auto& c : casos) {
    QString m = QString::fromUtf8(c.mascara);
    EXPECT_EQ(FValidaMascara(m), QString::fromUtf8(c.mensagem)) << c.mascara;
    EXPECT_EQ(m, c.resultado) << c.mascara;
  }
}

TEST(FfRegrasContabeis, PeriodosAbertos)
{
  using C = TCampoPeriodo;
  // The six texts run in start and end pairs: open, postings, fiscal. A blank start becomes
  // 01/01/1901 and a blank end 01/01/2999, while a refused date is replaced by the blank mask.
  // Postings must also lie inside the open period: a start on the 9th fails against an open start
  // on the 10th.
  const struct {
    TPeriodosFilial periodos;
    C campo;
    const char* resultado;
    const char* mensagem;
  } casos[] = {
    {{}, C::AbertoInicio, "01/01/1901", ""},
    {{}, C::LancFim, "01/01/2999", ""},
    {{"  /  /    "}, C::AbertoInicio, "01/01/1901", ""},
    {{"31/02/2026"}, C::AbertoInicio, "  /  /    ", "Data inválida!"},
    {{"10/01/2026", "09/01/2026"}, C::AbertoInicio, "  /  /    ",
     "A data inicial dos recebimentos não pode ser maior do que a final!"},
    {{"10/01/2026", "09/01/2026"}, C::AbertoFim, "  /  /    ",
     "A data final dos recebimentos não pode ser menor do que a inicial!"},
    {{"10/01/2026", "10/01/2026"}, C::AbertoFim, "10/01/2026", ""},  // equal dates pass
    {{"", "", "20/01/2026", "19/01/2026"}, C::LancInicio, "  /  /    ",
     "A data inicial dos lançamentos não pode ser maior do que a final!"},
    {{"10/01/2026", "31/01/2026", "09/01/2026", "20/01/2026"}, C::LancInicio, "  /  /    ",
     "A data inicial dos lançamentos não pode ser menor do que a data inicial dos recebimentos!"},
    {{"10/01/2026", "31/01/2026", "10/01/2026", "31/01/2026"}, C::LancInicio, "10/01/2026", ""},
    {{"", "", "20/01/2026", "19/01/2026"}, C::LancFim, "  /  /    ",
     "A data final dos lançamentos não pode ser menor do que a inicial!"},
    {{"10/01/2026", "30/01/2026", "10/01/2026", "31/01/2026"}, C::LancFim, "  /  /    ",
     "A data final dos lançamentos não pode ser maior do que a data final dos recebimentos!"},
    {{"", "", "", "", "05/02/2026", "04/02/2026"}, C::FiscalInicio, "  /  /    ",
     "A data inicial dos lançamentos fiscais não pode ser maior do que a final!"},
    {{"", "", "", "", "05/02/2026", "04/02/2026"}, C::FiscalFim, "  /  /    ",
     "A data final dos lançamentos fiscais não pode ser menor do que a inicial!"},
  };
  for (const auto& c : casos) {
    // A copy is needed because the validation writes its result into the very field it checks, and
    // the table rows are const.
    TPeriodosFilial p = c.periodos;
    EXPECT_EQ(FValidaPeriodo(p, c.campo), QString::fromUtf8(c.mensagem)) << c.mensagem;
    // The enumerator is used as an index, so this array must keep the order of TCampoPeriodo.
    // Adding or moving an enumerator without changing the array would make the test read another
    // field.
    const QString* textos[] = {&p.abertoInicio, &p.abertoFim, &p.lancInicio, &p.lancFim, &p.fiscalInicio, &p.fiscalFim};
    EXPECT_EQ(*textos[int(c.campo)], c.resultado) << c.mensagem;
  }
  // The blank mask gives an invalid date, but the far end 01/01/2999 is a real one, so a period
  // with no limit can still be compared like any other date.
  EXPECT_FALSE(FDataPeriodo("  /  /    ").isValid());
  EXPECT_EQ(FDataPeriodo("01/01/2999"), QDate(2999, 1, 1));
}

// The month with opening balances is closed to postings: a date up to its last day moves to the
// first day of the next month. For 202405, both 15 May and 31 May become 1 June, and 1 June itself
// stays with a false result. December rolls into the next year, and an empty month adjusts
// nothing.
TEST(FfRegrasContabeis, InicioDosLancamentosAposOSaldoInicial)
{
  const struct {
    const char* anoMes;
    QDate antes, depois;
    bool ajusta;
  } casos[] = {
    {"202405", QDate(2024, 5, 15), QDate(2024, 6, 1), true},
    {"202405", QDate(2024, 5, 31), QDate(2024, 6, 1), true},
    {"202405", QDate(2023, 1, 1), QDate(2024, 6, 1), true},
    {"202405", QDate(2024, 6, 1), QDate(2024, 6, 1), false},
    {"202412", QDate(2024, 12, 2), QDate(2025, 1, 1), true},
    {"202402", QDate(2024, 2, 29), QDate(2024, 3, 1), true},  // a leap February ends on the 29th
    {"202302", QDate(2023, 3, 1), QDate(2023, 3, 1), false},
    {"", QDate(2024, 5, 15), QDate(2024, 5, 15), false},
  };
  for (const auto& c : casos) {
    // The date is changed in place and the return value only says whether it moved, so the
    // untouched cases must check that the date is still the one put in.
    QDate d = c.antes;
    EXPECT_EQ(FAjustaInicioLancamentos(c.anoMes, d), c.ajusta) << c.anoMes;
    EXPECT_EQ(d, c.depois) << c.anoMes;
  }
}

class FfGravacaoFiscal : public TesteJanelaCadastro {
protected:
  TConexaoBanco* cn() { return TConexoesPrograma::get()->DbOrvalis(); }
  // The branch code is left unset, so a test that needs it must set it itself. The period is
  // stored as date and time at midnight.
  static TRegimeEspecial regime(int id, const QString& numero, int tipo, QDate ini, QDate fim)
  {
    TRegimeEspecial r;
    r.SetId(id);
    r.SetCodRegimeEspecial(numero);
    r.SetDescricao("REGIME " + numero);
    r.SetTipo(tipo);
    r.SetPeriodoInicial(QDateTime(ini, QTime(0, 0)));
    r.SetPeriodoFinal(QDateTime(fim, QTime(0, 0)));
    r.SetEmbasamentoFiscal("ART. 6");
    return r;
  }
  // A complete presumed-profit branch, from which each test changes only what it is about. Some
  // values are there to be altered by the save: the number with spaces around it must be stored
  // trimmed, and the blank fiscal start must not overwrite the column.
  TDadosFilialCadastro dados(const QString& codigo)
  {
    TDadosFilialCadastro d;
    d.codEmpresa = codigo;
    d.nomeEmpresa = "LOJA " + codigo;
    d.razaoSocial = "LOJA LTDA";
    d.ativa = true;
    TDadosFiscaisFilial& f = d.fiscal;
    f.preenchido = true;
    f.regimeTributario = "P";
    f.formaApuracao = kFormaCompetencia;
    f.exigibilidadeIss = "1";
    f.incentivoFiscal = "2";
    f.cstPadrao = "010";  // not kept outside Simples Nacional
    f.dctfPis = "000123";
    f.dctfCofins = "000456";
    f.transitoJulgado = true;
    f.origemProcesso = 9;
    f.identificacaoProcesso = " PROC-9 ";
    f.origemTexto = FTextoOrigem(9);
    f.processoTexto = "PROC-9";
    f.gravaMascara = true;
    f.mascaraCtb = "#.##.";
    // In the order open, postings, fiscal. Four different dates fill the first two pairs, so a
    // value written to the wrong one of those columns would show; the fifth entry is blank on
    // purpose.
    f.periodos = {"01/01/2026", "31/12/2026", "01/02/2026", "30/11/2026", "  /  /    ", "31/12/2026"};
    f.contaTesouraria = "12";
    f.gravaRegimes = true;
    // The numbers 50 and 51 are what grid rows would carry. The save must not keep them, and 51
    // also collides with a regime of another branch in the first test.
    f.regimes = {regime(50, "R-A", 1, QDate(2026, 1, 1), QDate(2026, 1, 31)),
                 regime(51, "R-B", 0, QDate(1950, 1, 1), QDate(2999, 1, 1))};
    return d;
  }
  void SetUp() override
  {
    TesteJanelaCadastro::SetUp();
    // The branch starts with a fiscal start date of 2020, so a save that skips a blank edit can be
    // told from one that writes null or a default date.
    executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, FILIALATIVA, ABERTOINIFISC) "
             "VALUES ('07', 'FILIAL 07', 'S', '2020-01-01')");
    TRegimeEspecialDao(cn()).ProximoId();  // the generator exists, as after the first regime confirmed
  }
};

// The save rewrites the branch row, replaces its special regimes and adds one audit row. The
// assertions after it look at all three tables, and also at a regime of branch 01 that the
// replacement must not touch.
TEST_F(FfGravacaoFiscal, AlteracaoGravaConfiguracoesRegimesEAuditoriaNumaTransacao)
{
  // Another branch's regime with the number a grid row holds is not taken over.
  TRegimeEspecial outra = regime(51, "OUTRA", 0, QDate(2026, 1, 1), QDate(2026, 1, 2));
  // The same number 51 under branch 01: deleting or updating regimes by number alone, without the
  // branch code, would hit this row.
  outra.SetCodEmpresa("01");
  TRegimeEspecialDao(cn()).Inserir(outra);
  // Built in a lambda called on the spot so that the data can be const: however often the save
  // below is run, it is given the same input.
  const TDadosFilialCadastro d = [&] {
    auto x = dados("07");
    for (auto& r : x.fiscal.regimes) r.SetCodEmpresa("07");
    return x;
  }();
  TCadastroFilialBO bo(cn());
  // The save goes in as a lambda together with the tables it writes. The exact row counts checked
  // afterwards, two regimes and a single audit row, leave no room for remains of an attempt that
  // failed.
  teste::verificaFalhaEmCadaComando(conexao(), {"FILIAIS", "REGIMEESPECIAL", "MOVLOG"}, [&] { bo.PAlteraFilial(d); });
  // In Firebird, joining a null into a string makes the whole string null, hence the COALESCE on
  // the one column expected to be empty: the "010" given as default CST is dropped for regime "P".
  // The second value shows that kFormaCompetencia is stored as 1.
  EXPECT_EQ(lista("SELECT REGIMETRIBUTARIO || ':' || FORMAAPURACAOLPRESUMIDO || ':' || INDEXIGIBILIDADEISS || ':' || "
                  "INDINCENTIVOFISCAL || ':' || COALESCE(CST_PADRAO_SN, '-') || ':' || CODDCTF_PIS || ':' || "
                  "CODDCTF_COFINS || ':' || TRANSITOJULGADO || ':' || ORIGEMPROCESSOC111 || ':' || "
                  "IDENTIFICACAOPROCESSOC111 || ':' || MASCARACTB || ':' || CONTAREDUTESOURARIA AS C "
                  "FROM FILIAIS WHERE CODEMPRESA = '07'"),
            "P:1:1:2:-:000123:000456:1:9:PROC-9:#.##.:12");
  // Each period column holds its date; a blank edit leaves the column as it was.
  EXPECT_EQ(lista("SELECT ABERTOINICIO || ' ' || ABERTOFIM || ' ' || LANCINICIO || ' ' || LANCFIM || ' ' || "
                  "ABERTOINIFISC || ' ' || ABERTOFIMFISC AS C FROM FILIAIS WHERE CODEMPRESA = '07'"),
            "01-JAN-2026 31-DEC-2026 01-FEB-2026 30-NOV-2026 01-JAN-2020 31-DEC-2026");
  // Ordering by branch and code makes the text stable, because the rewritten regimes get new
  // numbers. The branch 01 row comes first and must be exactly as it was inserted.
  EXPECT_EQ(lista("SELECT CODEMPRESA || ':' || CODREGIMEESPECIAL || ':' || TIPO || ':' || PERIODOINICIAL || ':' || "
                  "PERIODOFINAL || ':' || EMBASAMENTOFISCAL AS C FROM REGIMEESPECIAL ORDER BY CODEMPRESA, CODREGIMEESPECIAL"),
            "01:OUTRA:0:01-JAN-2026:02-JAN-2026:ART. 6,07:R-A:1:01-JAN-2026:31-JAN-2026:ART. 6,"
            "07:R-B:0:01-JAN-1950:01-JAN-2999:ART. 6");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM REGIMEESPECIAL WHERE CODEMPRESA = '07'"), 2);
  // Number 51 still belongs to the other branch, which together with the next count shows that the
  // regimes of 07 were inserted anew and not updated by number.
  EXPECT_EQ(lista("SELECT CODREGIMEESPECIAL AS C FROM REGIMEESPECIAL WHERE ID = 51 AND CODEMPRESA = '01'"), "OUTRA");
  // Every regime of the branch was written again with a new number.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM REGIMEESPECIAL WHERE CODEMPRESA = '07' AND ID IN (50, 51)"), 0);
  // The audit row names the branch saved, not the logged one.
  ASSERT_NE(EmpresaAtual, "07");
  EXPECT_EQ(lista("SELECT NOMETAB || ':' || CHAVE || ':' || OBSERVACAO AS C FROM MOVLOG"),
            "FILIAIS:07:" + FObservacaoMovLog(true, "9- Outros", "PROC-9"));
}

// Three saves in a row on the same branch, "S", then "R", then no regime, each starting from what
// the one before stored. The NFS-e opt-in follows the regime: "1" after Simples Nacional and "2"
// after the normal regime.
TEST_F(FfGravacaoFiscal, SimplesNacionalCodigosPadraoEOptanteDaNFSe)
{
  // The opt-in starts at "2", the value for a branch outside Simples Nacional, so the first save
  // has to change it to pass.
  executar("INSERT INTO PARANFSE (CODEMPRESA, OPTANTESIMPLES) VALUES ('07', '2')");
  TCadastroFilialBO bo(cn());
  auto d = dados("07");
  d.fiscal.regimeTributario = "S";
  d.fiscal.csosnPadrao = "0101";
  bo.PAlteraFilial(d);
  EXPECT_EQ(lista("SELECT CST_PADRAO_SN || ':' || CSOSN_PADRAO_SN AS C FROM FILIAIS WHERE CODEMPRESA = '07'"),
            "010:0101");
  EXPECT_EQ(lista("SELECT OPTANTESIMPLES AS C FROM PARANFSE WHERE CODEMPRESA = '07'"), "1");
  d.fiscal.regimeTributario = "R";
  d.fiscal.gravaMascara = false;
  bo.PAlteraFilial(d);
  EXPECT_EQ(lista("SELECT OPTANTESIMPLES AS C FROM PARANFSE WHERE CODEMPRESA = '07'"), "2");
  // The default CST stored by the first save is back to null although the data still carry "010":
  // leaving Simples Nacional clears the column, it does not merely skip it.
  EXPECT_EQ(lista("SELECT REGIMETRIBUTARIO || ':' || COALESCE(CST_PADRAO_SN, '-') AS C FROM FILIAIS "
                  "WHERE CODEMPRESA = '07'"),
            "R:-");
  // No regime chosen: the column keeps what it holds.
  d.fiscal.regimeTributario.clear();
  bo.PAlteraFilial(d);
  EXPECT_EQ(lista("SELECT REGIMETRIBUTARIO AS C FROM FILIAIS WHERE CODEMPRESA = '07'"), "R");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVLOG WHERE CHAVE = '07'"), 3);  // one per save
}

TEST_F(FfGravacaoFiscal, ConflitoNFeEMesDoSaldoLidosDoBanco)
{
  // The row is the "S" without excess case of the rule table, now read from FILIAIS and PARANFE.
  // Code "3" conflicts and "1" agrees, the same answers as the function without a database gives.
  executar("UPDATE FILIAIS SET REGIMETRIBUTARIO = 'S', EXCESSO_SUBLIMITE_REC_BRUTA = 0 WHERE CODEMPRESA = '07'");
  // With no PARANFE row there is no environment to compare in, so a branch without NF-e parameters
  // has no conflict.
  EXPECT_FALSE(FRegimeConflitaNFe(cn(), "07"));  // no NF-e parameters
  executar("INSERT INTO PARANFE (CODEMPRESA, TIPOAMBIENTE, CODREGTRIBUT, GERARVENCPDV) VALUES ('07', '1', '3', 'S')");
  EXPECT_TRUE(FRegimeConflitaNFe(cn(), "07"));
  executar("UPDATE PARANFE SET CODREGTRIBUT = '1' WHERE CODEMPRESA = '07'");
  EXPECT_FALSE(FRegimeConflitaNFe(cn(), "07"));
  EXPECT_TRUE(FGeraVencimentoPdv(cn(), "07"));
  EXPECT_FALSE(FGeraVencimentoPdv(cn(), "01"));

  // An empty text, not an error, stands for a branch without opening balances; the date adjustment
  // accepts it and changes nothing.
  EXPECT_EQ(FUltimoMesSaldo(cn(), "07"), "");
  // Two months are needed to show that the latest one is returned. Starting postings after the
  // earlier month would still allow dates inside the later one.
  executar("INSERT INTO INICIOSALDOCTB (CODEMPRESA, ANOMES) VALUES ('07', '202403')");
  executar("INSERT INTO INICIOSALDOCTB (CODEMPRESA, ANOMES) VALUES ('07', '202405')");
  EXPECT_EQ(FUltimoMesSaldo(cn(), "07"), "202405");
  EXPECT_EQ(FUltimoMesSaldo(cn(), "0'"), "");  // the code is a bound value
}

// The "Regime Especial" page driven in the window.
class FfAbaRegimeEspecial : public TesteJanelaCadastro {
protected:
  // The city and state rows are what the values typed by preenche refer to: "1" in the city field
  // means code 00001, and "SP" must exist in ESTADOS.
  void SetUp() override
  {
    TesteJanelaCadastro::SetUp();
    executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO) VALUES ('00001', 'SAO PAULO', 'SP')");
    executar("UPDATE OR INSERT INTO ESTADOS (ESTADO) VALUES ('SP') MATCHING (ESTADO)");
    executar("UPDATE FILIAIS SET FILIALATIVA = 'S'");
  }
  // Fills the general fields so that Ok gets past their checks and reaches the rule under test. It
  // is called after the inclusion button, and a test that needs the special-regime group enabled
  // must also press Enter in the branch code.
  void preenche(const QString& codigo)
  {
    ed("CodEmpresa")->setText(codigo);
    ed("NomeEmpresa")->setText("LOJA " + codigo);
    ed("RazaoSocial")->setText("LOJA " + codigo + " LTDA");
    ed("CGC")->setText("11222333000181");
    ed("InscEst")->setText("123456");
    ed("CEP")->setText("01001000");
    ed("Endereco")->setText("RUA A");
    ed("Numero")->setText("10");
    ed("Bairro")->setText("CENTRO");
    ed("Estado")->setText("SP");
    ed("CodCidade")->setText("1");
    ed("mail")->setText("loja@exemplo.com");
    ed("Telefone")->setText("1133334444");
  }
  QComboBox* tipo() { return janela->findChild<QComboBox*>("cmbTipoRegime"); }
  QTableWidget* grade() { return janela->findChild<QTableWidget*>("dbgridRegimeEspecial"); }
  // Enters one regime and presses Confirmar. A type of -1 leaves the list without a choice, and
  // empty dates leave the period open. After a refusal the entry keeps its contents, so a test
  // must press Cancelar to clear it.
  void regime(const QString& numero, const QString& descricao, int t, const QString& ini, const QString& fim)
  {
    // Typed: the number and the description take upper case as typed.
    ed("edtNumRegimeEspecial")->clear();
    QTest::keyClicks(ed("edtNumRegimeEspecial"), numero);
    ed("edtDescricaoRegEspecial")->clear();
    QTest::keyClicks(ed("edtDescricaoRegEspecial"), descricao);
    tipo()->setCurrentIndex(t);
    ed("mskdataIni")->setText(ini);
    ed("mskDataFim")->setText(fim);
    ed("edtEmbasamentoFiscal")->setText("  ART. 6  ");
    bt("btnConfirma")->click();
  }
  // A click on a row of the grid (what enables Alteração and Exclusão).
  void clicaLinha(int linha)
  {
    auto* abas = janela->findChild<QTabWidget*>("PageControl1");
    abas->setCurrentWidget(janela->findChild<QWidget*>("TabSheet1"));
    processa();
    const QRect r = grade()->visualItemRect(grade()->item(linha, 0));
    QTest::mouseClick(grade()->viewport(), Qt::LeftButton, {}, r.center());
  }
  // The grid as text, one line per row with the columns joined by "|". It counts on each cell
  // holding an item, because item() returns null for a cell without one.
  QStringList linhas()
  {
    QStringList r;
    for (int i = 0; i < grade()->rowCount(); ++i) {
      QStringList c;
      for (int k = 0; k < grade()->columnCount(); ++k) c << grade()->item(i, k)->text();
      r << c.join('|');
    }
    return r;
  }
};

// The life of a special regime in the window: entered and edited in the grid, written only when
// the branch is saved with Ok, and read back on alteration. The steps build on each other, so the
// grid contents of one are the starting point of the next.
TEST_F(FfAbaRegimeEspecial, ConfirmarAlterarExcluirEGravarComAFilial)
{
  abre<TCadFili>([] { return new TCadFili(); });
  // The group stays closed until a branch code has been entered, as the regimes belong to a
  // branch.
  EXPECT_FALSE(janela->findChild<QWidget*>("gbRegimeEspecial")->isEnabled());
  bt("BtInc")->click();
  preenche("05");
  enter(ed("CodEmpresa"));
  ASSERT_TRUE(janela->findChild<QWidget*>("gbRegimeEspecial")->isEnabled());

  // Confirmar's three checks, in turn.
  const struct {
    // Each row is valid up to the field it tests, which fixes the order of the checks: number,
    // description, type. No row may reach the grid from any of them.
    const char *numero, *descricao;
    int tipo;
    const char* mensagem;
  } checagens[] = {
    {"", "X", 0, "O código do regime especial não pode ficar em branco."},
    {"R1", "", 0, "A descrição do regime especial não pode ficar em branco."},
    {"R1", "X", -1, "O tipo do regime especial não pode ficar em branco."},
  };
  for (const auto& c : checagens) {
    regime(c.numero, c.descricao, c.tipo, "", "");
    EXPECT_EQ(ultimaMensagem(), QString::fromUtf8(c.mensagem));
    EXPECT_EQ(grade()->rowCount(), 0);
  }
  bt("btnCancelar")->click();

  // Lower case is typed here to show the conversion to upper case, and the blank dates of the
  // second regime must come out as 01/01/1950 and 01/01/2999. That second regime encloses the
  // first and is still accepted, being of type 0.
  regime("r1", "primeiro", 1, "10/01/2026", "20/01/2026");
  regime("R2", "OUTROS", 0, "", "");
  EXPECT_EQ(linhas(), QStringList({"R1|PRIMEIRO|1 - Estorno de Crédito|10/01/2026|20/01/2026|ART. 6",
                                   "R2|OUTROS|0 - Outros|01/01/1950|01/01/2999|ART. 6"}));
  // A credit reversal enclosing another is refused and the entry stays.
  regime("R3", "ENVOLVE", 1, "05/01/2026", "25/01/2026");
  // The expected text carries the period of the regime already in the grid, 10 to 20 January, and
  // not the refused 5 to 25 January.
  EXPECT_EQ(ultimaMensagem(), regimeespecial::FMensagemConflito(1, [] {
              TRegimeEspecial r;
              r.SetPeriodoInicial(QDateTime(QDate(2026, 1, 10), QTime(0, 0)));
              r.SetPeriodoFinal(QDateTime(QDate(2026, 1, 20), QTime(0, 0)));
              return r;
            }()));
  EXPECT_EQ(ed("edtNumRegimeEspecial")->text(), "R3");
  EXPECT_EQ(grade()->rowCount(), 2);
  bt("btnCancelar")->click();

  // Alteração of the first row: its own period does not conflict with itself.
  clicaLinha(0);
  bt("btnAlteracao")->click();
  // The grid is locked while a row is being edited, so the selection cannot move to another row
  // before Confirmar or Cancelar.
  EXPECT_FALSE(grade()->isEnabled());
  EXPECT_EQ(ed("edtNumRegimeEspecial")->text(), "R1");
  ed("edtDescricaoRegEspecial")->setText("ALTERADO");
  bt("btnConfirma")->click();
  EXPECT_TRUE(grade()->isEnabled());
  EXPECT_EQ(linhas().first(), "R1|ALTERADO|1 - Estorno de Crédito|10/01/2026|20/01/2026|ART. 6");

  // Exclusão asks first; No keeps the row.
  clicaLinha(1);
  // The answer must be set before the click, since the question is asked and answered inside it.
  mensagens->responder(false);
  bt("btnExclusao")->click();
  EXPECT_EQ(mensagens->caixas().last().titulo, "Confirmação?");
  EXPECT_EQ(ultimaMensagem(), "Confirma a exclusão do regime especial \" R2 - OUTROS\" do tipo 0 - Outros?");
  // No is the default button, so pressing Enter by habit does not remove a regime.
  EXPECT_TRUE(mensagens->ultimaPadraoNao());
  EXPECT_EQ(grade()->rowCount(), 2);
  clicaLinha(1);
  mensagens->responder(true);
  bt("btnExclusao")->click();
  EXPECT_EQ(grade()->rowCount(), 1);

  // Nothing reaches the table before the branch is saved.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM REGIMEESPECIAL"), 0);
  // This is the step that writes the regimes. The row that was altered arrives with its new
  // description and trimmed legal basis, and the one removed from the grid never reaches the
  // table.
  bt("BtOk")->click();
  EXPECT_EQ(lista("SELECT CODEMPRESA || ':' || CODREGIMEESPECIAL || ':' || DESCRICAO || ':' || EMBASAMENTOFISCAL AS C "
                  "FROM REGIMEESPECIAL"),
            "05:R1:ALTERADO:ART. 6");
  bt("BtCancelar")->click();

  // Alteration of the branch: the stored regimes are shown; a removal
  // cancelled with the window's Cancelar leaves the table as it was.
  bt("BtAlt")->click();
  // "5" finds the branch stored as "05", so the window completes the code before looking it up.
  ed("CodEmpresa")->setText("5");
  enter(ed("CodEmpresa"));
  EXPECT_EQ(linhas(), QStringList({"R1|ALTERADO|1 - Estorno de Crédito|10/01/2026|20/01/2026|ART. 6"}));
  clicaLinha(0);
  mensagens->responder(true);
  bt("btnExclusao")->click();
  EXPECT_EQ(grade()->rowCount(), 0);
  bt("BtCancelar")->click();
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM REGIMEESPECIAL WHERE CODEMPRESA = '05'"), 1);
}

// The grid's own handling of two keys: Tab goes one column to the right and Clear one to the left,
// always within the same row.
TEST_F(FfAbaRegimeEspecial, TabEClearPercorremAsColunasDaGrade)
{
  abre<TCadFili>([] { return new TCadFili(); });
  bt("BtInc")->click();
  preenche("05");
  enter(ed("CodEmpresa"));
  regime("R1", "UM", 0, "01/01/2026", "31/01/2026");
  ASSERT_EQ(grade()->rowCount(), 1);
  clicaLinha(0);
  grade()->setCurrentCell(0, 0);
  // Each step starts from the column the last one reached. Clear at column 0 stays at 0 and Tab at
  // column 5 stays at 5, so neither end wraps round or moves to another row; the last Clear shows
  // that the grid still reacts after being stopped at the end.
  const struct {
    Qt::Key tecla;
    int coluna;
  } passos[] = {{Qt::Key_Clear, 0}, {Qt::Key_Tab, 1}, {Qt::Key_Tab, 2}, {Qt::Key_Clear, 1}, {Qt::Key_Tab, 2},
                {Qt::Key_Tab, 3},   {Qt::Key_Tab, 4}, {Qt::Key_Tab, 5}, {Qt::Key_Tab, 5},   {Qt::Key_Clear, 4}};
  for (const auto& p : passos) {
    QTest::keyClick(grade(), p.tecla);
    EXPECT_EQ(grade()->currentColumn(), p.coluna);
    EXPECT_EQ(grade()->currentRow(), 0);
  }
  // Walking the columns neither edits nor leaves the grid.
  EXPECT_EQ(ed("edtNumRegimeEspecial")->text(), "");
  EXPECT_EQ(grade()->rowCount(), 1);
}

} // namespace

namespace {

// The fiscal and accounting controls of the window: the regime rules, Ok's
// checks at their places, the notices, and what a save writes.
class FfJanelaFiscal : public FfAbaRegimeEspecial {
protected:
  // Radio buttons are found by group name plus position. In this window rgRegimeTribut0 is Simples
  // Nacional and rgRegimeTribut1 the normal regime; the saved row of the first test shows that
  // rgDetalheRegNormal0 stores "P" and rgFormaApuracao0 stores 0.
  QAbstractButton* radio(const char* nome) { return janela->findChild<QAbstractButton*>(nome); }
  QCheckBox* caixa(const char* nome) { return janela->findChild<QCheckBox*>(nome); }
  QComboBox* combo(const char* nome) { return janela->findChild<QComboBox*>(nome); }
  // Both are global variables that outlive the test, so a value left behind would change how the
  // window behaves in tests that run later.
  void TearDown() override
  {
    ContasFilialAtiva = false;
    EmpresaAtual = m_empresaAntes;
    FfAbaRegimeEspecial::TearDown();
  }
  QString m_empresaAntes = EmpresaAtual;
  void SetUp() override
  {
    // Read before the base class sets itself up, so that TearDown puts back the branch that was
    // current before this fixture did anything.
    m_empresaAntes = EmpresaAtual;
    FfAbaRegimeEspecial::SetUp();
  }
};

// One branch taken through Ok again and again. Each refusal must give exactly one message, and
// correcting that field lets the next Ok get as far as the next check, so the sequence of messages
// is the order of the checks.
TEST_F(FfJanelaFiscal, RegrasDoRegimeChecagensDoOkEGravacao)
{
  executar("INSERT INTO DCTF_PISCOFINS (CODRECEITA, PISCOFINS) VALUES ('000123', 'P')");
  executar("INSERT INTO DCTF_PISCOFINS (CODRECEITA, PISCOFINS) VALUES ('000456', 'C')");
  executar("INSERT INTO CST (CODTRIBUT) VALUES ('001')");
  abre<TCadFili>([] { return new TCadFili(); });
  bt("BtInc")->click();
  preenche("05");

  // Simples Nacional: no detail, no apportionment, no DCTF codes.
  radio("rgRegimeTribut1")->click();
  EXPECT_TRUE(janela->findChild<QWidget*>("rgDetalheRegNormal")->isEnabled());
  EXPECT_FALSE(janela->findChild<QWidget*>("grpOptSimples")->isEnabled());
  // Typed under the normal regime only so that there is something to lose: switching to Simples
  // Nacional must empty the DCTF code, not just disable its field.
  ed("edtDCTFPIS")->setText("123");
  radio("rgRegimeTribut0")->click();
  EXPECT_EQ(ed("edtDCTFPIS")->text(), "");
  EXPECT_FALSE(janela->findChild<QWidget*>("rgDetalheRegNormal")->isEnabled());
  EXPECT_TRUE(janela->findChild<QWidget*>("grpOptSimples")->isEnabled());
  ed("edtCst")->setText("1");
  radio("rgRegimeTribut1")->click();
  EXPECT_EQ(ed("edtCst")->text(), "");  // back to the normal regime: CST and CSOSN emptied

  // Ok's checks, each at its place: the periods (end before start), the DCTF
  // codes, and only after the field checks the regime's detail and form.
  ed("RecIni")->setText("10/01/2026");
  ed("RecFim")->setText("09/01/2026");
  // The returned list is ignored on purpose. Reading it drops the messages collected so far, so
  // the next call returns only what the following click produced.
  novasMensagens();
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList({"A data final dos lançamentos não pode ser menor do que a inicial!"}));
  // "//" is what is left of the masked edit when it has no digits. Only the end date is emptied;
  // the start stays, and one correction is enough.
  EXPECT_EQ(ed("RecFim")->text(), "//");
  EXPECT_EQ(ed("RecIni")->text(), "10/01/2026");
  ed("RecFim")->setText("31/01/2026");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList({"Código de DCTF PIS está em branco!"}));
  ed("edtDCTFPIS")->setText("123");
  ed("edtDCTFCOFINS")->setText("999");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList({"Código de DCTF COFINS não cadastrado."}));
  // The PIS code passed and was completed to six digits even though the same Ok then stopped at
  // the COFINS code.
  EXPECT_EQ(ed("edtDCTFPIS")->text(), "000123");
  ed("edtDCTFCOFINS")->setText("456");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList({"Detalhe do regime não informado."}));
  radio("rgDetalheRegNormal0")->click();
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList({"Forma de apuração não informada."}));
  // Cash, accrual, cash again: the form is chosen three times and the cash notice may appear only
  // once.
  radio("rgFormaApuracao0")->click();
  radio("rgFormaApuracao1")->click();
  radio("rgFormaApuracao0")->click();  // the notice comes once per opening
  EXPECT_EQ(novasMensagens(), QStringList({FMensagemLucroPresumidoCaixa()}));
  caixa("chkTransitoJulgado")->setChecked(true);
  combo("cbbOrigem")->setCurrentIndex(2);  // "9- Outros"
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList({FMensagemProcessoC111()}));
  // Setting the text also updates the counter: "PROC 77" has 7 characters of the 20 allowed.
  ed("edtNumProcesso")->setText("PROC 77");
  EXPECT_EQ(janela->findChild<QLabel*>("lblContOutrosProcessos")->text(), "(7/20)");
  // This setting and the IPI box exclude each other, so Ok is refused while both are on and passes
  // once the box is cleared.
  executar("INSERT INTO PARANFE (CODEMPRESA, GERARVENCPDV) VALUES ('05', 'S')");
  caixa("UsarIPI")->setChecked(true);
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList({FMensagemUsarIpi(false)}));
  caixa("UsarIPI")->setChecked(false);
  bt("BtOk")->click();
  // The edit names do not match the column names: RecIni and RecFim are stored in LANCINICIO and
  // LANCFIM. The open-period columns were left blank in the window and get the far limits of 1901
  // and 2999.
  EXPECT_EQ(lista("SELECT REGIMETRIBUTARIO || ':' || FORMAAPURACAOLPRESUMIDO || ':' || CODDCTF_PIS || ':' || "
                  "CODDCTF_COFINS || ':' || LANCINICIO || ':' || LANCFIM || ':' || ABERTOINICIO || ':' || ABERTOFIM || "
                  "':' || ORIGEMPROCESSOC111 || ':' || IDENTIFICACAOPROCESSOC111 AS C FROM FILIAIS WHERE CODEMPRESA = '05'"),
            "P:0:000123:000456:10-JAN-2026:31-JAN-2026:01-JAN-1901:01-JAN-2999:9:PROC 77");
  EXPECT_EQ(lista("SELECT CHAVE || ':' || OBSERVACAO AS C FROM MOVLOG WHERE NOMETAB = 'FILIAIS'"),
            "05:" + FObservacaoMovLog(true, "9- Outros", "PROC 77"));
  bt("BtCancelar")->click();

  // Alteration shows what was stored; what the window does not edit is
  // written back as it was read.
  executar("UPDATE FILIAIS SET ICMSINCIDESOBREDIFAL = 1, CARACTERISTICA_TRIBUTARIA = 4, "
           "IDENTIFICACAOPROCESSOC111 = 'PROC ª77' WHERE CODEMPRESA = '05'");
  bt("BtAlt")->click();
  ed("CodEmpresa")->setText("5");
  enter(ed("CodEmpresa"));
  EXPECT_TRUE(radio("rgDetalheRegNormal0")->isChecked());
  EXPECT_TRUE(radio("rgFormaApuracao0")->isChecked());
  // A stored number is shown unfiltered, with its special character. The filter acts on typing, so
  // a value that comes from the database is only caught at Ok.
  EXPECT_EQ(ed("edtNumProcesso")->text(), "PROC ª77");
  // A stored process number of "9- Outros" with a special character: named,
  // removed, and Ok stops on its page.
  novasMensagens();
  bt("BtOk")->click();
  const QStringList avisos = novasMensagens();
  ASSERT_EQ(avisos.size(), 1);
  EXPECT_TRUE(avisos[0].startsWith("Não é permitido utilizar nenhum dos caracteres abaixo na identificação do processo:"));
  // The expected text is produced by the same two functions, without accents and then without
  // double spaces, so the check does not depend on what they make of this character.
  EXPECT_EQ(ed("edtNumProcesso")->text(), TFuncoes::FRemoveEspacosDuplos(TFuncoes::FRemoveAcentos("PROC ª77")));
  EXPECT_EQ(foco(), ed("edtNumProcesso"));
  EXPECT_EQ(janela->findChild<QTabWidget*>("PageControl1")->currentWidget()->objectName(), "tsTributos");
  // Fields of other pages are looked at as well: a stop at the process number must not clear or
  // reload the rest of the form.
  EXPECT_EQ(ed("RecIni")->text(), "10/01/2026");
  EXPECT_EQ(ed("Estado")->text(), "SP");
  // The logged branch's regime against its NF-e parameters: warned after Ok,
  // whatever branch was saved.
  EmpresaAtual = "01";
  // Branch 01 is put into the conflicting case, "S" without excess against code "3" in environment
  // "1", while the branch on screen is still 05.
  executar("UPDATE FILIAIS SET REGIMETRIBUTARIO = 'S', EXCESSO_SUBLIMITE_REC_BRUTA = 0 WHERE CODEMPRESA = '01'");
  executar("UPDATE OR INSERT INTO PARANFE (CODEMPRESA, TIPOAMBIENTE, CODREGTRIBUT) VALUES ('01', '1', '3') "
           "MATCHING (CODEMPRESA)");
  novasMensagens();
  bt("BtOk")->click();
  EXPECT_TRUE(novasMensagens().contains(FMensagemConflitoNFe()));
  // Two audit rows for three presses of Ok on this branch since the first save: the one that
  // stopped at the process number wrote nothing.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVLOG WHERE CHAVE = '05'"), 2);
  EXPECT_EQ(lista("SELECT ICMSINCIDESOBREDIFAL || ':' || CARACTERISTICA_TRIBUTARIA AS C FROM FILIAIS "
                  "WHERE CODEMPRESA = '05'"),
            "1:4");
}

TEST_F(FfJanelaFiscal, MascaraContabilComContasPorFilial)
{
  // With this switch on, the mask is checked and stored. In the test before, with it off, Ok went
  // through without any mask typed.
  ContasFilialAtiva = true;
  abre<TCadFili>([] { return new TCadFili(); });
  bt("BtInc")->click();
  preenche("05");
  radio("rgRegimeTribut0")->click();
  ASSERT_TRUE(ed("MascaraCont")->isEnabled());
  ed("MascaraCont")->setText("###");
  novasMensagens();
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList({"Máscara inválida. A máscara deve possuir pelo menos um nível superior!"}));
  // The validation itself leaves "###" as it is; it is the window that empties the field after a
  // refusal.
  EXPECT_EQ(ed("MascaraCont")->text(), "");
  ed("MascaraCont")->setText("##.###");
  bt("BtOk")->click();
  EXPECT_EQ(lista("SELECT MASCARACTB AS C FROM FILIAIS WHERE CODEMPRESA = '05'"), "##.###.");
  bt("BtCancelar")->click();
  // With an account of its own the branch's mask is no longer editable.
  executar("INSERT INTO CONTACT (CODEMPRESA, CONTAREDU, DESCRICAO) VALUES ('05', 1, 'CAIXA')");
  bt("BtAlt")->click();
  ed("CodEmpresa")->setText("5");
  enter(ed("CodEmpresa"));
  EXPECT_FALSE(ed("MascaraCont")->isEnabled());
}

TEST_F(FfJanelaFiscal, CamposChecadosAoSairComEnter)
{
  executar("INSERT INTO DCTF_PISCOFINS (CODRECEITA, PISCOFINS) VALUES ('000123', 'P')");
  executar("INSERT INTO CST (CODTRIBUT) VALUES ('001')");
  // The account exists only under branch 01 while the branch being entered is 05, and number 7 is
  // still accepted below.
  executar("INSERT INTO CONTACT (CODEMPRESA, CONTAREDU, DESCRICAO) VALUES ('01', 7, 'CAIXA')");
  ContasFilialAtiva = true;
  abre<TCadFili>([] { return new TCadFili(); });
  bt("BtInc")->click();
  preenche("05");
  auto* abas = janela->findChild<QTabWidget*>();
  // The regime comes first in each row because it decides which fields are enabled, and changing
  // it also empties fields. Code 123 exists as a PIS code only, so it passes in one DCTF field and
  // is refused in the other. A refused treasury account stays in its field as "8", unlike the
  // other refused values, which are emptied.
  const struct {
    const char* regime;   // the regime radio clicked first
    const char* campo;
    const char* digitado;
    const char* mensagem; // "" = accepted, the focus moving on
    const char* resultado;
  } casos[] = {
    {"rgRegimeTribut0", "edtCst", "9", "Código tributário não cadastrado.", ""},
    {"rgRegimeTribut0", "edtCst", "1", "", "001"},
    {"rgRegimeTribut0", "edtCst", "", "", ""},
    {"rgRegimeTribut0", "edtCsosn", "199", "CSOSN não cadastrado.", ""},
    {"rgRegimeTribut1", "edtDCTFPIS", "123", "", "000123"},
    {"rgRegimeTribut1", "edtDCTFCOFINS", "123", "Código de DCTF COFINS não cadastrado.", ""},
    {"rgRegimeTribut1", "MascaraCont", "#..#", "Máscara inválida. O nível \"..\" não é válido!", ""},
    {"rgRegimeTribut1", "MascaraCont", "##.###", "", "##.###."},
    {"rgRegimeTribut1", "CtaCtb", "8", "Conta contábil de tesouraria não encontrada.", "8"},
    {"rgRegimeTribut1", "CtaCtb", "7", "", "7"},
    {"rgRegimeTribut1", "RecFim", "", "", "01/01/2999"},
  };
  novasMensagens();
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.campo) + " " + c.digitado);
    radio(c.regime)->click();
    QLineEdit* e = ed(c.campo);
    e->setText(QString::fromUtf8(c.digitado));
    // The first page is brought up before Enter so that a refusal has to switch to the page of the
    // field for the last check of the loop to hold.
    abas->setCurrentIndex(0);
    e->setFocus();
    enter(e);
    const QString mensagem = QString::fromUtf8(c.mensagem);
    EXPECT_EQ(novasMensagens(), mensagem.isEmpty() ? QStringList() : QStringList({mensagem}));
    EXPECT_EQ(e->text(), QString::fromUtf8(c.resultado));
    // One comparison covers both directions: after a message the focus must still be in the field,
    // and without one it must have left it.
    EXPECT_EQ(QApplication::focusWidget() == e, !mensagem.isEmpty());
    if (!mensagem.isEmpty()) EXPECT_TRUE(abas->currentWidget()->isAncestorOf(e));
  }

  // The periods, each checked against the other end it compares with.
  const struct {
    // Each row names the field typed in and the other end of its period. The last row is a valid
    // pair, 10 to 31 January, and must let the focus move on without a message.
    const char *campo, *outro, *valorOutro, *digitado, *mensagem;
  } periodos[] = {
    {"RecFim", "RecIni", "10/01/2026", "09/01/2026", "A data final dos lançamentos não pode ser menor do que a inicial!"},
    {"LancIni", "LancFim", "09/01/2026", "10/01/2026", "A data inicial dos recebimentos não pode ser maior do que a final!"},
    {"FiscalFim", "FiscalIni", "10/01/2026", "09/01/2026",
     "A data final dos lançamentos fiscais não pode ser menor do que a inicial!"},
    {"FiscalIni", "FiscalFim", "", "31/02/2026", "Data inválida!"},
    {"RecIni", "RecFim", "31/01/2026", "10/01/2026", ""},
  };
  for (const auto& p : periodos) {
    SCOPED_TRACE(p.campo);
    // The other end is set first, because the comparison runs when Enter leaves the field typed
    // in. Both ends are cleared after each row, otherwise they would take part in the checks of
    // the next one.
    ed(p.outro)->setText(QString::fromUtf8(p.valorOutro));
    ed(p.campo)->setText(QString::fromUtf8(p.digitado));
    enter(ed(p.campo));
    const QString mensagem = QString::fromUtf8(p.mensagem);
    EXPECT_EQ(novasMensagens(), mensagem.isEmpty() ? QStringList() : QStringList({mensagem}));
    EXPECT_EQ(QApplication::focusWidget() == ed(p.campo), !mensagem.isEmpty());
    ed(p.outro)->clear();
    ed(p.campo)->clear();
  }
  bt("BtCancelar")->click();

  // In alteration the start of postings moves past the opening-balance month.
  executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('06', 'LOJA 06')");
  executar("INSERT INTO INICIOSALDOCTB (CODEMPRESA, ANOMES) VALUES ('06', '202405')");
  bt("BtAlt")->click();
  ed("CodEmpresa")->setText("6");
  enter(ed("CodEmpresa"));
  novasMensagens();
  ed("RecIni")->setText("15/05/2024");
  enter(ed("RecIni"));
  // The date typed lies inside May 2024, the opening-balance month of branch 06, so it moves to 1
  // June and the user is told.
  EXPECT_EQ(novasMensagens(), QStringList({FMensagemAjusteLancamentos()}));
  EXPECT_EQ(ed("RecIni")->text(), "01/06/2024");
}

TEST_F(FfJanelaFiscal, InformacoesDoDifalEDoProcessoENumeroDoProcesso)
{
  abre<TCadFili>([] { return new TCadFili(); });
  bt("BtInc")->click();
  preenche("05");
  novasMensagens();
  bt("btnIcmsIncideDifal")->click();
  bt("btnInfProcesso")->click();
  EXPECT_EQ(novasMensagens(), QStringList({FMensagemIcmsDifal(), FMensagemInfProcesso()}));

  // The process number drops, as typed, the special characters, "|" and the
  // XML-unsafe ones, without a notice.
  combo("cbbOrigem")->setCurrentIndex(2);  // "9- Outros"
  QLineEdit* numero = ed("edtNumProcesso");
  numero->clear();
  for (QChar c : QString::fromUtf8("AB|1<2>\"3'é&ç~4")) {
    // Typed one character at a time, accented ones included.
    QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    // Sent as key events so that the filter for typed characters runs. Of the fifteen characters,
    // the six letters and digits without accents remain, which the counter confirms as 6 of 20.
    QApplication::sendEvent(numero, &tecla);
  }
  EXPECT_EQ(numero->text(), "AB1234");
  EXPECT_EQ(janela->findChild<QLabel*>("lblContOutrosProcessos")->text(), "(6/20)");
  EXPECT_EQ(novasMensagens(), QStringList());

  // A failed load of the processes names the error and its class.
  executar("DROP TABLE PROCESSOREFERENCIADO");
  // The table exists again but without the columns the query reads, so choosing an origin makes
  // the load fail with a database error. The user gets the context first and the error class last,
  // and the process list stays empty.
  executar("CREATE TABLE PROCESSOREFERENCIADO (ID INTEGER)");
  combo("cbbOrigem")->setCurrentIndex(0);
  const QStringList msgs = novasMensagens();
  ASSERT_EQ(msgs.size(), 1);
  EXPECT_TRUE(msgs[0].startsWith("Houve um erro ao carregar os processos de tributos.\r")) << msgs[0].toStdString();
  EXPECT_TRUE(msgs[0].endsWith("\rEDatabaseError")) << msgs[0].toStdString();
  EXPECT_EQ(combo("cmbProcesso")->count(), 0);
}

TEST_F(FfJanelaFiscal, ListasDosCodigosDctfDaContaDeTesourariaEDoIss)
{
  executar("INSERT INTO DCTF_PISCOFINS (CODRECEITA, PISCOFINS, DESCRICAO) VALUES ('000123', 'P', 'PIS FATURAMENTO')");
  executar("INSERT INTO DCTF_PISCOFINS (CODRECEITA, PISCOFINS, DESCRICAO) VALUES ('000456', 'C', 'COFINS FATURAMENTO')");
  executar("INSERT INTO DCTF_PISCOFINS (CODRECEITA, PISCOFINS, DESCRICAO) VALUES ('000789', 'C', 'COFINS IMPORTACAO')");
  executar("INSERT INTO CONTACT (CODEMPRESA, CONTAREDU, DESCRICAO) VALUES ('01', 9, 'BANCO')");
  executar("INSERT INTO CONTACT (CODEMPRESA, CONTAREDU, DESCRICAO) VALUES ('01', 7, 'CAIXA')");
  abre<TCadFili>([] { return new TCadFili(); });
  bt("BtInc")->click();
  preenche("05");
  radio("rgRegimeTribut1")->click();
  // Reads the visible texts of a lookup in their order, so the comparisons check the sorting as
  // well as the contents.
  const auto itens = [this](const char* nome) {
    QStringList r;
    for (int i = 0; i < combo(nome)->count(); ++i) r << combo(nome)->itemText(i);
    return r;
  };
  // Each code's lookup lists the descriptions of its kind; the account's, by description.
  EXPECT_EQ(itens("dblkcbbMostraDCTFPis"), QStringList({"PIS FATURAMENTO"}));
  EXPECT_EQ(itens("dblkcbbMostraDCTFCOFINS"), QStringList({"COFINS FATURAMENTO", "COFINS IMPORTACAO"}));
  // The order is by description: by account number, CAIXA with 7 would come before BANCO with 9.
  EXPECT_EQ(itens("MostraCtaCtb"), QStringList({"BANCO", "CAIXA"}));

  // Typing a code chooses its description; picking one writes the code.
  ed("edtDCTFCOFINS")->setText("789");
  // Only "789" was typed, yet the row with 000789 is chosen, so the code is completed before it is
  // matched. A code with no row, such as "1", leaves the lookup without a choice.
  EXPECT_EQ(combo("dblkcbbMostraDCTFCOFINS")->currentText(), "COFINS IMPORTACAO");
  ed("edtDCTFCOFINS")->setText("1");
  EXPECT_EQ(combo("dblkcbbMostraDCTFCOFINS")->currentIndex(), -1);
  combo("dblkcbbMostraDCTFCOFINS")->setCurrentIndex(0);
  // Qt emits activated only when the user picks an entry, not on setCurrentIndex, so the signal is
  // raised by hand to run the code that fills in the edit.
  emit combo("dblkcbbMostraDCTFCOFINS")->activated(0);
  EXPECT_EQ(ed("edtDCTFCOFINS")->text(), "000456");
  ed("CtaCtb")->setText("7");
  EXPECT_EQ(combo("MostraCtaCtb")->currentText(), "CAIXA");
  combo("MostraCtaCtb")->setCurrentIndex(0);
  emit combo("MostraCtaCtb")->activated(0);
  EXPECT_EQ(ed("CtaCtb")->text(), "9");

  // Enter in an empty DCTF code drops its lookup down, without a message.
  novasMensagens();
  ed("edtDCTFPIS")->clear();
  // The page with the DCTF codes has to be the current one, as a list cannot drop down visibly
  // from a page that is not shown.
  janela->findChild<QTabWidget*>()->setCurrentWidget(janela->findChild<QWidget*>("grpCodReceitaDCTF")->parentWidget());
  enter(ed("edtDCTFPIS"));
  EXPECT_TRUE(combo("dblkcbbMostraDCTFPis")->view()->isVisible());
  EXPECT_EQ(novasMensagens(), QStringList());
  combo("dblkcbbMostraDCTFPis")->hidePopup();

  // Delete empties either ISS list's choice.
  for (const char* nome : {"cbExigibilidadeISS", "CbIncentivoFiscal"}) {
    combo(nome)->setCurrentIndex(1);
    QTest::keyClick(combo(nome), Qt::Key_Delete);
    EXPECT_EQ(combo(nome)->currentIndex(), -1) << nome;
  }
}

// Follows the process from origin to saved branch. The origin decides between a typed number and a
// list from PROCESSOREFERENCIADO, and the button beside the list opens the register for that
// origin, after which the list is read again.
TEST_F(FfJanelaFiscal, ProcessosIncluidosPeloBotaoERelidosAoClicarNaOrigem)
{
  executar("INSERT INTO PROCESSOREFERENCIADO (ID, NUM_REG, NUM_PROC) VALUES (1, '1010', 'JUD-1')");
  executar("INSERT INTO PROCESSOREFERENCIADO (ID, NUM_REG, NUM_PROC) VALUES (2, '1020', 'ADM-2')");
  abre<TCadFili>([] { return new TCadFili(); });
  bt("BtInc")->click();
  preenche("05");
  radio("rgRegimeTribut0")->click();
  const auto itens = [this] {
    QStringList r;
    for (int i = 0; i < combo("cmbProcesso")->count(); ++i) r << combo("cmbProcesso")->itemText(i);
    return r;
  };
  // isHidden tells whether the control itself was hidden. isVisible would also be false merely
  // because its page is not the current one.
  const auto oculto = [this](const char* nome) { return janela->findChild<QWidget*>(nome)->isHidden(); };

  // Without an origin: the number; the include button asks for the origin first.
  EXPECT_TRUE(oculto("btnCadProcesso"));
  EXPECT_FALSE(oculto("edtNumProcesso"));
  int aberturas = 0;
  QStringList tipos;
  // Becomes null by itself when the dialog is deleted, which is how the test can tell later that
  // the window freed it.
  QPointer<QDialog> registro;
  // Takes the place of the modal loop, so no dialog waits for input. It is installed before the
  // first click to prove that the register is not opened without an origin: the counter must still
  // be 0 after the message.
  TExecutorModal::setExecutor([&](QDialog* d) {
    ++aberturas;
    registro = d;
    auto* j = qobject_cast<TfrmProcessoReferenciado*>(d);
    EXPECT_NE(j, nullptr);
    if (j) tipos << j->tipo();
    // What the user includes there.
    executar("INSERT INTO PROCESSOREFERENCIADO (ID, NUM_REG, NUM_PROC) VALUES (3, '1010', 'JUD-3')");
    return int(QDialog::Accepted);
  });
  novasMensagens();
  bt("btnCadProcesso")->click();
  EXPECT_EQ(novasMensagens(), QStringList({"Selecione uma origem do processo."}));
  EXPECT_EQ(aberturas, 0);

  // Judicial actions: the lookup with its processes and the include button.
  combo("cbbOrigem")->setCurrentIndex(0);
  EXPECT_FALSE(oculto("btnCadProcesso"));
  EXPECT_FALSE(oculto("cmbProcesso"));
  EXPECT_TRUE(oculto("edtNumProcesso"));
  EXPECT_EQ(itens(), QStringList({"JUD-1"}));
  EXPECT_EQ(novasMensagens(), QStringList());
  // A choice is made first so that its loss can be seen: returning from the register reloads the
  // list with the new process and leaves none selected.
  combo("cmbProcesso")->setCurrentIndex(0);
  bt("btnCadProcesso")->click();
  EXPECT_EQ(aberturas, 1);
  EXPECT_EQ(tipos, QStringList({"1010"}));
  EXPECT_TRUE(registro.isNull());  // freed after use
  EXPECT_EQ(itens(), QStringList({"JUD-1", "JUD-3"}));
  EXPECT_EQ(combo("cmbProcesso")->currentIndex(), -1);  // the choice emptied

  // A click on the same origin reads the processes again and empties the choice.
  executar("INSERT INTO PROCESSOREFERENCIADO (ID, NUM_REG, NUM_PROC) VALUES (4, '1010', 'JUD-4')");
  combo("cmbProcesso")->setCurrentIndex(1);
  // Picking the entry that is already selected changes no index, so Qt reports it through
  // activated alone. The reload has to hang on that signal, or a click on the same origin would do
  // nothing.
  emit combo("cbbOrigem")->activated(0);
  EXPECT_EQ(itens(), QStringList({"JUD-1", "JUD-3", "JUD-4"}));
  EXPECT_EQ(combo("cmbProcesso")->currentIndex(), -1);

  // Administrative processes: the register opened for that kind.
  combo("cbbOrigem")->setCurrentIndex(1);
  EXPECT_EQ(itens(), QStringList({"ADM-2"}));
  TExecutorModal::setExecutor([&](QDialog* d) {
    if (auto* j = qobject_cast<TfrmProcessoReferenciado*>(d)) tipos << j->tipo();
    return int(QDialog::Rejected);
  });
  bt("btnCadProcesso")->click();
  // The list still holds the first opening, so this checks both: judicial actions opened the
  // register as "1010" and administrative processes as "1020".
  EXPECT_EQ(tipos, QStringList({"1010", "1020"}));

  // The process chosen is saved by its ID and chosen again when the branch is shown.
  combo("cmbProcesso")->setCurrentIndex(0);
  bt("BtOk")->click();
  // The second entry of the origin list is stored as 3, and the process as its ID 2 and not as the
  // text ADM-2. The typed number and the ID share the same column, so the origin is needed to read
  // it.
  EXPECT_EQ(lista("SELECT ORIGEMPROCESSOC111 || ':' || IDENTIFICACAOPROCESSOC111 AS C FROM FILIAIS "
                  "WHERE CODEMPRESA = '05'"),
            "3:2");
  bt("BtCancelar")->click();
  // Another process of the same origin added meanwhile is listed on showing.
  executar("INSERT INTO PROCESSOREFERENCIADO (ID, NUM_REG, NUM_PROC) VALUES (5, '1020', 'ADM-5')");
  bt("BtAlt")->click();
  ed("CodEmpresa")->setText("5");
  enter(ed("CodEmpresa"));
  EXPECT_EQ(itens(), QStringList({"ADM-2", "ADM-5"}));
  EXPECT_EQ(combo("cmbProcesso")->currentText(), "ADM-2");
  EXPECT_FALSE(oculto("btnCadProcesso"));
  EXPECT_TRUE(oculto("edtNumProcesso"));
}

// Whether the group is shown depends on a PARCEIROTRIBUTARIO row for the current branch, looked up
// when the window opens; the window is therefore opened once without the row and once with it.
TEST_F(FfJanelaFiscal, CaracteristicaTributariaDoParceiro)
{
  // The case's own characteristics in place of those the update seeds.
  executar("DELETE FROM CADASTROTRIBUTARIO");
  executar("INSERT INTO CADASTROTRIBUTARIO (COD_TRIBUTARIO, DESCRICAO) VALUES (1, 'INDUSTRIA')");
  executar("INSERT INTO CADASTROTRIBUTARIO (COD_TRIBUTARIO, DESCRICAO) VALUES (3, 'VAREJISTA')");
  EmpresaAtual = "01";
  // Without the partner the group is not shown.
  abre<TCadFili>([] { return new TCadFili(); });
  EXPECT_TRUE(janela->findChild<QGroupBox*>("grpCaracTribut")->isHidden());
  // The first window is destroyed and its events processed before the partner row is added, so
  // that the second one starts fresh and the lookups by name find its controls.
  delete janela.data();
  processa();

  executar("INSERT INTO PARCEIROTRIBUTARIO (CODEMPRESA, CODIGO_PARCEIRO_TRIBUTARIO, CODOPER) VALUES ('01', 1, '')");
  abre<TCadFili>([] { return new TCadFili(); });
  auto* lista_ = combo("cmbOpcoesTributarias");
  EXPECT_FALSE(janela->findChild<QGroupBox*>("grpCaracTribut")->isHidden());
  EXPECT_EQ(lista_->count(), 2);
  bt("BtInc")->click();
  preenche("05");
  radio("rgRegimeTribut0")->click();
  EXPECT_EQ(lista_->currentIndex(), -1);
  lista_->setCurrentIndex(lista_->findText("VAREJISTA"));
  emit lista_->activated(lista_->currentIndex());
  bt("BtOk")->click();
  // The code of the characteristic is stored, 3 for VAREJISTA, and not its position in the list.
  EXPECT_EQ(lista("SELECT CARACTERISTICA_TRIBUTARIA AS C FROM FILIAIS WHERE CODEMPRESA = '05'"), "3");
  bt("BtCancelar")->click();
  EXPECT_EQ(lista_->currentIndex(), -1);  // cleared with the fields

  // Showing a branch shows its characteristic, also one added after the list was read.
  executar("UPDATE OR INSERT INTO CADASTROTRIBUTARIO (COD_TRIBUTARIO, DESCRICAO) VALUES (7, 'ATACADISTA') "
           "MATCHING (COD_TRIBUTARIO)");
  executar("UPDATE FILIAIS SET CARACTERISTICA_TRIBUTARIA = 7 WHERE CODEMPRESA = '05'");
  // Opens branch 05 for alteration again, used after each direct change in the table to see what
  // the window makes of it.
  const auto mostra = [this] {
    bt("BtAlt")->click();
    ed("CodEmpresa")->setText("5");
    enter(ed("CodEmpresa"));
  };
  mostra();
  EXPECT_EQ(lista_->currentText(), "ATACADISTA");
  bt("BtOk")->click();
  EXPECT_EQ(lista("SELECT CARACTERISTICA_TRIBUTARIA AS C FROM FILIAIS WHERE CODEMPRESA = '05'"), "7");
  bt("BtCancelar")->click();

  // A branch without one: none shown, -1 written.
  executar("UPDATE FILIAIS SET CARACTERISTICA_TRIBUTARIA = NULL WHERE CODEMPRESA = '05'");
  mostra();
  EXPECT_EQ(lista_->currentIndex(), -1);
  bt("BtOk")->click();
  // Saving without touching the field turns the null into -1, the same value the list uses for no
  // choice.
  EXPECT_EQ(lista("SELECT CARACTERISTICA_TRIBUTARIA AS C FROM FILIAIS WHERE CODEMPRESA = '05'"), "-1");
}

TEST_F(FfJanelaFiscal, IssDigitalExigibilidadeEChecagensFeitasDeOutraAba)
{
  // Only the municipality code matters for ISS Digital, not the city code: city 1 has one outside
  // the two accepted, cities 2 and 3 have one each.
  executar("UPDATE CIDADES SET CODMUNICIPIO = '3550308' WHERE CODCIDADE = '00001'");
  executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) VALUES ('00002', 'CIDADE A', 'SP', '3144805')");
  executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) VALUES ('00003', 'CIDADE B', 'SP', '3131901')");
  abre<TCadFili>([] { return new TCadFili(); });
  bt("BtInc")->click();
  preenche("05");
  radio("rgRegimeTribut0")->click();
  auto* grupo = janela->findChild<QGroupBox*>("gbISSDigital");
  auto* abas = janela->findChild<QTabWidget*>("PageControl1");

  // The exigibility list is wide only while dropped down.
  auto* exigibilidade = combo("cbExigibilidadeISS");
  // The width is measured before, during and after dropping down, so a list that fails to shrink
  // back to 142 is noticed as well.
  EXPECT_EQ(exigibilidade->width(), 142);
  exigibilidade->showPopup();
  EXPECT_EQ(exigibilidade->width(), 300);
  exigibilidade->hidePopup();
  EXPECT_EQ(exigibilidade->width(), 142);

  // The ISS Digital access, only for its two municipalities.
  const struct {
    const char* cidade;
    bool mostrado;
  } cidades[] = {{"2", true}, {"1", false}, {"3", true}};
  // Shown, hidden, shown: each city changes the state left by the one before, so a group that
  // never reacts cannot pass.
  for (const auto& c : cidades) {
    ed("CodCidade")->setText(c.cidade);
    EXPECT_EQ(!grupo->isHidden(), c.mostrado) << c.cidade;
  }
  ed("edtSenhaISS")->setText("SEGREDO");
  ed("edtFraseISS")->setText("FRASE");
  ed("CodCidade")->setText("1");
  EXPECT_EQ(ed("edtSenhaISS")->text(), "");  // hidden: both emptied
  EXPECT_EQ(ed("edtFraseISS")->text(), "");
  ed("CodCidade")->setText("2");

  // Ok from another page still checks the page's fields.
  ed("edtSenhaISS")->setText("SEGREDO");
  ed("edtFraseISS")->setText("FRASE");
  // Ok is pressed from the taxes page, so the refusal must bring back the page with the ISS group;
  // the row count afterwards shows that the branch was not inserted.
  abas->setCurrentWidget(janela->findChild<QWidget*>("tsTributos"));
  novasMensagens();
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList({FMensagemIssDigital("SEGREDO", "FRASE")}));
  EXPECT_TRUE(abas->currentWidget()->isAncestorOf(grupo));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM FILIAIS WHERE CODEMPRESA = '05'"), 0);
  ed("edtFraseISS")->setText("FRASE SECRETA");
  bt("BtOk")->click();
  EXPECT_EQ(lista("SELECT SENHAISSDIGITAL || ':' || FRASEISSDIGITAL AS C FROM FILIAIS WHERE CODEMPRESA = '05'"),
            "SEGREDO:FRASE SECRETA");
  // Never written into the audit row.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVLOG WHERE OBSERVACAO CONTAINING 'SEGREDO'"), 0);
}

// The counterpart of the ISS check for the mask. The inclusion is refused each time, so the three
// cases can share one window and the branch must still be missing at the end of each.
TEST_F(FfJanelaFiscal, MascaraChecadaNoOkFeitoDeOutraAba)
{
  ContasFilialAtiva = true;
  abre<TCadFili>([] { return new TCadFili(); });
  bt("BtInc")->click();
  preenche("05");
  radio("rgRegimeTribut0")->click();
  auto* abas = janela->findChild<QTabWidget*>("PageControl1");
  // Each refusal shows "Dados Gerais" with the whole field in sight, however
  // low the window is: the fields scroll to it.
  const struct {
    const char* mascara;
    const char* mensagem;
  } casos[] = {
    {"###", "Máscara inválida. A máscara deve possuir pelo menos um nível superior!"},
    {"", "Informe a máscara contábil da filial corrente!"},
    {"  ", "Informe a máscara contábil da filial corrente!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mascara);
    QLineEdit* mascara = ed("MascaraCont");
    mascara->setText(QString::fromUtf8(c.mascara));
    // Moved away on purpose in each round, since the refusal before it left the page with the mask
    // in front.
    abas->setCurrentWidget(janela->findChild<QWidget*>("tsTributos"));
    novasMensagens();
    bt("BtOk")->click();
    processa();
    EXPECT_EQ(novasMensagens(), QStringList({QString::fromUtf8(c.mensagem)}));
    EXPECT_TRUE(abas->currentWidget()->isAncestorOf(mascara));
    EXPECT_EQ(foco(), mascara);
    // The visible part must equal the whole rectangle: a field cut off by the scroll area would
    // have the focus and still fail here.
    EXPECT_EQ(mascara->visibleRegion().boundingRect(), mascara->rect());
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM FILIAIS WHERE CODEMPRESA = '05'"), 0);
  }
}

// Two stored regimes go with their branch. The grid and the list kept behind it are checked
// separately, because an empty grid alone would not show that the list was emptied too.
TEST_F(FfAbaRegimeEspecial, ExclusaoDaFilialEsvaziaAGradeDosRegimes)
{
  executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, FILIALATIVA) VALUES ('05', 'LOJA 05', 'S')");
  executar("INSERT INTO REGIMEESPECIAL (ID, CODEMPRESA, CODREGIMEESPECIAL, DESCRICAO, TIPO) "
           "VALUES (1, '05', 'R-1', 'PRIMEIRO', 0)");
  executar("INSERT INTO REGIMEESPECIAL (ID, CODEMPRESA, CODREGIMEESPECIAL, DESCRICAO, TIPO) "
           "VALUES (2, '05', 'R-2', 'SEGUNDO', 1)");
  abre<TCadFili>([] { return new TCadFili(); });
  // The confirmation is answered in advance, as Enter in the branch code is what asks the question
  // and deletes.
  mensagens->responder(true);
  bt("BtExc")->click();
  ed("CodEmpresa")->setText("5");
  enter(ed("CodEmpresa"));
  EXPECT_EQ(ultimaMensagem(), "Confirma exclusão desta filial?");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM REGIMEESPECIAL"), 0);
  EXPECT_EQ(grade()->rowCount(), 0);
  EXPECT_TRUE(janela->findChild<TAbaRegimeEspecial*>("pnRegimeEspecial")->FRegimes().isEmpty());
}

TEST_F(FfJanelaFiscal, NumeroDoProcessoSemOrigemGravaOutros)
{
  abre<TCadFili>([] { return new TCadFili(); });
  bt("BtInc")->click();
  preenche("05");
  radio("rgRegimeTribut0")->click();
  // The test only means something with no origin chosen, so it stops here if the window should
  // ever open with one preselected.
  ASSERT_EQ(combo("cbbOrigem")->currentIndex(), -1);
  ed("edtNumProcesso")->setText(" PROC 12 ");
  bt("BtOk")->click();
  // The origin becomes 9 because a number was typed without one, and the number is stored without
  // its outer spaces.
  EXPECT_EQ(lista("SELECT ORIGEMPROCESSOC111 || ':' || IDENTIFICACAOPROCESSOC111 AS C FROM FILIAIS "
                  "WHERE CODEMPRESA = '05'"),
            "9:PROC 12");
  // The audit text names "9- Outros" although nothing was picked in the list, and it carries the
  // number as typed, spaces included, unlike the column.
  EXPECT_EQ(lista("SELECT OBSERVACAO AS C FROM MOVLOG WHERE NOMETAB = 'FILIAIS' AND CHAVE = '05'"),
            FObservacaoMovLog(false, "9- Outros", " PROC 12 "));
}

} // namespace
