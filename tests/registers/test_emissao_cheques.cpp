// Printing issued cheques: the items of a cheque at the lines and columns of
// the bank's form with the amount in figures and in words filled with
// asterisks, the two blocks of the copies, the filter of one account's
// cheques, the marking of the printed cheques as issued (all of them or none)
// and the refusal to print for a bank without a form.
#include "UApoioCadastrosSimples.h"
#include "UFalhaEmCadaComando.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UInjecaoFalhas.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "registers/emissaocheques/UEmissaoCheques.h"
#include "registers/emissaocheques/UFEmisCheque.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include <QCheckBox>
#include <QInputDialog>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// ------------------------------------------------------------------ the words lines

TEST(EcPreenchimento, AsteriscosAteQuatroColunasAntesDaLargura)
{
  // The expected count is largura - 4 - coluna - length of the text, never below zero. For
  // "1.234,56 " that is 80 - 4 - 10 - 9 = 57; for the empty text at column 70 of a 60-wide form it
  // would be -14, so nothing is added.
  struct Caso {
    const char* texto;
    int coluna, largura;
    int asteriscos;
  } casos[] = {
    {"1.234,56 ", 10, 80, 57},  // ends just before column 76
    {"ABC ", 0, 10, 2},
    {"ABCDEF", 0, 10, 0},       // already at largura - 4
    {"ABCDEFGH", 0, 10, 0},     // beyond it: nothing added
    {"", 70, 60, 0},
  };
  for (const Caso& c : casos) {
    const QString r = impressaocheque::FAsteriscos(QString::fromLatin1(c.texto), c.coluna, c.largura);
    EXPECT_EQ(r, QString::fromLatin1(c.texto) + QString(c.asteriscos, QLatin1Char('*'))) << c.texto;
  }
}

// The first line takes whole words up to its width and the second takes the rest. A second line
// with no words left is still filled, starting with a blank, so that nothing can be written in
// after the amount.
TEST(EcPreenchimento, PalavrasDivididasEmDuasLinhas)
{
  // largura 30, first words line at column 8: 20 characters wide.
  TFormularioCheque f;
  f.largura = 30;
  f.horEsc1 = 8;
  f.horEsc2 = 2;
  struct Caso {
    const char* palavras;
    const char* linha1;
    const char* linha2;
  } casos[] = {
    // Shorter than the width: a blank and the fill on line 1, line 2 only fill.
    {"DEZ REAIS", "DEZ REAIS ********", " ***********************"},
    // Exactly the width: the last word goes to line 2.
    {"VINTE REAIS E UM REA", "VINTE REAIS E UM ", "REA ********************"},
    // The width ends at the end of a word: that word goes to line 2 too.
    {"VINTE E DOIS REAIS E UM CENTAVO", "VINTE E DOIS REAIS ", "E UM CENTAVO ***********"},
    // No blank at all: line 1 stays cut at the width.
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRST", "UVWXYZ *****************"},
  };
  for (const Caso& c : casos) {
    const auto r = impressaocheque::FLinhasExtenso(QString::fromLatin1(c.palavras), f);
    EXPECT_EQ(r.first, QString::fromLatin1(c.linha1)) << c.palavras;
    EXPECT_EQ(r.second, QString::fromLatin1(c.linha2)) << c.palavras;
  }
  f.horEsc1 = 28;  // width 0: both lines empty
  EXPECT_EQ(impressaocheque::FLinhasExtenso(QStringLiteral("DEZ REAIS"), f), (QPair<QString, QString>()));
}

TEST(EcPreenchimento, PalavrasSemAcentosEMesDoCheque)
{
  EXPECT_EQ(impressaocheque::FExtensoSemAcentos(QStringLiteral("TRÊS MILHÕES DE REAIS E CINQÜENTA CENTAVOS AÇÃO")),
            QStringLiteral("TRES MILHOES DE REAIS E CINQUENTA CENTAVOS ACAO"));
  // The month printed on the cheque is in lower case and has lost its cedilla, "marco". The full
  // copy model further down expects "Março" for the same date, so the two month texts cannot be
  // shared.
  EXPECT_EQ(impressaocheque::FMesCheque(QDate(2026, 3, 5)), QStringLiteral("marco"));
  EXPECT_EQ(impressaocheque::FMesCheque(QDate(2026, 12, 1)), QStringLiteral("dezembro"));
}

// ------------------------------------------------------------------ the window

class EcEmissao : public TesteJanelaCadastro {
protected:
  void SetUp() override
  {
    TesteJanelaCadastro::SetUp();
    // The rows are chosen to tell sources apart. The agency and the default filter use PORTO
    // ALEGRE while the company's branch is in CANOAS, so a printed city shows where it was read.
    // The second account shares bank and agency with the first, so a filter that ignored the
    // account would list its cheques too.
    for (const char* t :
         {"insert into BANCOS (CODBANCO, NOMEBANCO) values ('0001', 'BANCO PRIMEIRO DO BR')",
          "insert into BANCOS (CODBANCO, NOMEBANCO) values ('0237', 'BANCO DOIS')",
          "insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00001', 'PORTO ALEGRE', 'RS')",
          "insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00002', 'CANOAS', 'RS')",
          "update FILIAIS set CODCIDADE = '00002' where CODEMPRESA = '01'",
          "insert into AGENCIA (CODBANCO, CODAGEN, NOMEAGEN, CODCIDADE) values ('0001', '00012', 'CENTRO', '00001')",
          "insert into CONTAS (CODBANCO, CODAGEN, CONTA) values ('0001', '00012', '12345-6')",
          "insert into CONTAS (CODBANCO, CODAGEN, CONTA) values ('0001', '00012', '99999-9')",
          // width 60, height 12; the eight items' line ends add up to 7.
          "insert into CADCHEQ (CODBANCO, LARGURAFOR, ALTURAFOR, POSHORNUM, POSVERNUM, POSVERESC1, POSHORESC1, "
          "POSVERESC2, POSHORESC2, POSVERFOR, POSHORFOR, POSVERCID, POSHORCID, POSVERDIA, POSHORDIA, POSVERMES, "
          "POSHORMES, POSVERANO, POSHORANO) "
          "values ('0001', 60, 12, 40, 1, 2, 8, 1, 2, 1, 5, 2, 20, 0, 36, 0, 40, 0, 52)"})
      executar(QString::fromUtf8(t));
  }
  // Adds one cheque of bank 0001, agency 00012. A null emitido becomes SQL NULL, while "" becomes
  // an empty string, and the tests need both as forms of "not issued". This is why %7 has no
  // quotes in the statement and gets them with its value. The history repeats the cheque number:
  // number 100 gives "PAGTO NF 100".
  void ecCheque(const char* numord, const char* numero, const char* data, double valor, const char* emitido,
                const char* nominal = "FORNECEDOR ALFA LTDA", const char* conta = "12345-6")
  {
    executar(QStringLiteral("insert into CHEMITI (CODEMPRESA, CODBANCO, CODAGEN, CONTA, NUMORD, NUMCHEQUE, DT_EMISSAO, "
                            "CODFORNEC, NOMINAL, VALORCHEQUE, EMITIDO, GERARBANCO, HISTORICO) values ('01', '0001', "
                            "'00012', '%1', '%2', '%3', '%4', '000010', '%5', %6, %7, 'S', 'PAGTO NF %3')")
               .arg(QString::fromLatin1(conta), QString::fromLatin1(numord), QString::fromLatin1(numero),
                    QString::fromLatin1(data), QString::fromLatin1(nominal), QString::number(valor, 'f', 2),
                    emitido ? QStringLiteral("'%1'").arg(QString::fromLatin1(emitido)) : QStringLiteral("NULL")));
  }
  TFEmisCheque* ecAbre() { return abre<TFEmisCheque>([] { return new TFEmisCheque(); }); }
  TFEmisCheque* j() const { return static_cast<TFEmisCheque*>(janela.data()); }
  QTableWidget* grade() const { return janela->findChild<QTableWidget*>(QStringLiteral("GridPesq")); }
  QCheckBox* caixa(const char* nome) const { return janela->findChild<QCheckBox*>(QString::fromLatin1(nome)); }
  // Fills the filter as typed, with short codes such as "1" and "12", and leaves the checks to the
  // BtProcessa click. The account must be set after the agency, because a change of agency empties
  // the account field.
  void ecFiltra(const char* conta = "12345-6", const char* inicio = "", const char* fim = "", bool copias = false,
                const char* banco = "1", const char* agencia = "12", const char* cidade = "1")
  {
    ed("Codbanco")->setText(QString::fromLatin1(banco));
    ed("CodAgen")->setText(QString::fromLatin1(agencia));
    ed("Conta")->setText(QString::fromLatin1(conta));
    ed("Dataini")->setText(QString::fromLatin1(inicio));
    ed("DataFim")->setText(QString::fromLatin1(fim));
    caixa("CkCopias")->setChecked(copias);
    ed("CodCidade")->setText(QString::fromLatin1(cidade));
    bt("BtProcessa")->click();
  }
  // The movement numbers listed, in order.
  QStringList ecListados() const
  {
    QStringList r;
    // A hidden grid counts as no list, so rows that may remain in it after the window is cleared
    // are not reported. isHidden looks at the grid's own state and does not depend on whether its
    // parent is on screen.
    if (grade()->isHidden()) return r;
    for (int l = 0; l < grade()->rowCount(); ++l)
      if (auto* i = grade()->item(l, TFEmisCheque::cNumOrd)) r << i->text();
    return r;
  }
  // Compares with 'S' alone, so NULL, empty and 'N' all read as not issued. The result is one
  // comma-separated string in movement order, empty when no cheque is marked.
  QString ecEmitidos() { return lista("select NUMORD as C from CHEMITI where EMITIDO = 'S' order by NUMORD"); }

  // Prints go to a file; the destination dialog is counted and answered
  // "Imprimir"; the number of copies is answered from the list given.
  void ecImpressora(QStringList copias = {})
  {
    // The file is set up at the first call and reused afterwards, since a test may call this again
    // to supply new answers for the copies.
    if (m_arquivo.isEmpty()) m_arquivo = listaEmArquivo(QStringLiteral("FEmisCheque"));
    m_copias = copias;
    TExecutorModal::setExecutor([this](QDialog* d) {
      // The question for the number of copies is recognised by its dialog type; any other dialog
      // is taken as the print destination and counted.
      if (auto* input = qobject_cast<QInputDialog*>(d)) {
        m_titulosCopias << input->windowTitle() + u'|' + input->labelText();
        // With the answers used up the question is cancelled. A window that keeps asking until the
        // number is valid would otherwise never return from the click.
        if (m_copias.isEmpty()) return int(QDialog::Rejected);
        input->setTextValue(m_copias.takeFirst());
        return int(QDialog::Accepted);
      }
      ++m_destinos;
      d->show();
      processa();
      if (auto* b = d->findChild<QPushButton*>(QStringLiteral("BtImprimir"))) b->click();
      // Closes the dialog if the button was missing or did not close it, so the test goes on to
      // its expectations instead of leaving a window open.
      if (d->isVisible()) d->done(QDialog::Rejected);
      return d->result();
    });
  }
  // The lines kept by the print engine, one string for each printed line, which lets the tests
  // compare whole pages without reading the printer file.
  QStringList impresso() const { return j()->motor()->ConteudoGuardado(); }

  QString m_arquivo;
  QStringList m_copias;
  // Each question asked, as "title|label", in order. It grows over the whole test, so a test that
  // repeats the print has to clear it before counting.
  QStringList m_titulosCopias;
  // Number of destination dialogs shown since the test began; zero proves that a print was refused
  // before it got that far.
  int m_destinos = 0;
};

TEST_F(EcEmissao, FiltroPorContaPeriodoEImpressos)
{
  // The five cheques cover the states of EMITIDO (NULL, 'S', 'N' and empty), two months and two
  // accounts, so each condition of the filter leaves out at least one of them.
  ecCheque("000000000001", "100", "05.03.2026", 10, nullptr);
  ecCheque("000000000002", "101", "20.03.2026", 20, "S");
  ecCheque("000000000003", "102", "02.04.2026", 30, "N");
  ecCheque("000000000004", "103", "05.03.2026", 40, "", "OUTRO", "99999-9");
  // Issued at 15:30 on the last day of the period. It must be listed for an end date of
  // 31/03/2026, so the end date has to cover the whole day and not stop at midnight.
  ecCheque("000000000005", "104", "31.03.2026 15:30", 50, "");
  executar("insert into MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, OBSERVACAO) "
           "values ('01', 'NF', '123', '000010', '000000000001', '4', 'PAGO NO CAIXA')");
  // With copias off, cheques marked 'S' are left out; with it on, they join the others. In March
  // that gives 1 and 5, then 1, 2 and 5. An empty date leaves its side of the period open: from
  // 01/04/2026 with no end, cheque 3 remains.
  struct Caso {
    const char* conta;
    const char* inicio;
    const char* fim;
    bool copias;
    const char* listados;
  } casos[] = {
    {"12345-6", "01/03/2026", "31/03/2026", false, "000000000001,000000000005"},
    {"12345-6", "01/03/2026", "31/03/2026", true, "000000000001,000000000002,000000000005"},
    {"12345-6", "", "", false, "000000000001,000000000003,000000000005"},
    {"12345-6", "01/04/2026", "", true, "000000000003"},
    {"99999-9", "", "", false, "000000000004"},
  };
  ecAbre();
  for (const Caso& c : casos) {
    j()->PLimpaCampos();
    novasMensagens();
    ecFiltra(c.conta, c.inicio, c.fim, c.copias);
    QStringList listados = ecListados();
    // The numbers are sorted before the comparison, so these cases check which cheques are listed
    // and not the order of the rows.
    listados.sort();
    EXPECT_EQ(listados.join(u','), QString::fromLatin1(c.listados)) << c.conta << c.inicio << c.copias;
    EXPECT_EQ(novasMensagens(), QStringList()) << c.conta << c.inicio;
    // While a list is shown BtProcessa is off. A list made for copies may hold cheques already
    // issued, so it offers BtCopias but not BtImprimir.
    EXPECT_EQ(habilitados({"BtProcessa", "BtImprimir", "BtCopias"}),
              c.copias ? QStringList{"BtCopias"} : (QStringList{"BtImprimir", "BtCopias"}));
  }
  // The row of the first cheque, column by column.
  j()->PLimpaCampos();
  // The same day at both ends selects that day, and of this account only cheque 1 is dated
  // 05/03/2026 and not issued, so row 0 is known.
  ecFiltra("12345-6", "05/03/2026", "05/03/2026");
  QStringList linha;
  // The first column is the mark, empty on an unmarked row. The last one, "PAGO NO CAIXA", is not
  // in CHEMITI: it comes from the MOVIPAG row with the same movement number.
  for (int c = 0; c < TFEmisCheque::cTotalColunas; ++c) linha << grade()->item(0, c)->text();
  EXPECT_EQ(linha, (QStringList{"", "00012 - CENTRO", "12345-6", "100", "05/03/2026", "10,00", "FORNECEDOR ALFA LTDA",
                                "000010", "000000000001", "PAGTO NF 100", "PAGO NO CAIXA"}));
  EXPECT_EQ(ed("Dataini")->text(), "05/03/2026");

  // Nothing found: the message, and the window cleared.
  j()->PLimpaCampos();
  ecFiltra("12345-6", "01/01/2020", "31/12/2020");
  EXPECT_EQ(novasMensagens(), QStringList{"Não existem cheques para este banco!"});
  EXPECT_TRUE(grade()->isHidden());
  EXPECT_EQ(ed("Codbanco")->text(), "");

  // Consultation level: neither printing nor copies.
  nivel = QStringLiteral("1");
  // The level is changed with the window already open, so it has to take effect when the filter is
  // processed. The three cheques are still listed; what is lost is the use of the buttons.
  ecFiltra();
  EXPECT_EQ(ecListados().size(), 3);
  EXPECT_EQ(habilitados({"BtProcessa", "BtImprimir", "BtCopias"}), QStringList());
}

TEST_F(EcEmissao, ChecagensDoFiltro)
{
  // Each case has one wrong or missing value and expects exactly one message, so the checks must
  // stop at the first failure instead of reporting the later fields as well.
  struct Caso {
    const char* banco;
    const char* agencia;
    const char* conta;
    const char* inicio;
    const char* fim;
    const char* cidade;
    const char* mensagem;
  } casos[] = {
    {"", "12", "12345-6", "", "", "1", "Informe o código do banco!"},
    {"1", "", "12345-6", "", "", "1", "Informe o código da agência!"},
    {"1", "12", "", "", "", "1", "Informe a conta!"},
    {"1", "12", "12345-6", "", "", "", "Informe a cidade!"},
    {"9", "12", "12345-6", "", "", "1", "Código inválido!"},
    {"1", "77", "12345-6", "", "", "1", "Agência inválida!"},
    {"1", "12", "55555-5", "", "", "1", "Conta inválida!"},
    {"1", "12", "12345-6", "", "", "9", "Cidade não cadastrada."},
    {"1", "12", "12345-6", "31/02/2026", "", "1", "Data inválida!"},
    {"1", "12", "12345-6", "10/03/2026", "01/03/2026", "1", "A data inicial não pode ser maior que a final!"},
  };
  ecAbre();
  for (const Caso& c : casos) {
    j()->PLimpaCampos();
    novasMensagens();
    // The arguments follow the order of ecFiltra, account first and bank after the copies flag,
    // which differs from the order of the fields in Caso.
    ecFiltra(c.conta, c.inicio, c.fim, false, c.banco, c.agencia, c.cidade);
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)}) << c.mensagem;
    // A refused filter must leave the button usable, so the user can correct the field and try
    // again.
    EXPECT_TRUE(bt("BtProcessa")->isEnabled()) << c.mensagem;
  }
  // The end date checked alone, from its own field.
  j()->PLimpaCampos();
  ed("Dataini")->setText("10/03/2026");
  ed("DataFim")->setText("01/03/2026");
  ed("DataFim")->setFocus();
  tecla(Qt::Key_Return, "\r");
  // The field has its own message for a reversed period, different from the one BtProcessa gives
  // for the same dates, and it also empties the end date. displayText shows the mask with blanks
  // in place of the digits.
  EXPECT_EQ(novasMensagens(), QStringList{"Data final não pode ser menor que a inicial!"});
  EXPECT_EQ(ed("DataFim")->displayText(), "  /  /    ");
  // The agency needs the bank.
  j()->PLimpaCampos();
  ed("CodAgen")->setText("12");
  ed("CodAgen")->setFocus();
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(novasMensagens(), QStringList{"Para escolha da agência o banco deve ser informado!"});
}

TEST_F(EcEmissao, PaginaImpressaNoFormularioEChequesMarcados)
{
  ecCheque("000000000001", "100", "05.03.2026", 1234.56, nullptr);
  ecCheque("000000000002", "101", "28.12.2026", 25, "N", "BETA");
  ecCheque("000000000003", "102", "06.03.2026", 99, "N", "GAMA");
  ecAbre();
  ecImpressora();
  ecFiltra();
  ASSERT_EQ(ecListados(), (QStringList{"000000000001", "000000000002", "000000000003"}));
  // The payee edited in the list is what the cheque prints.
  grade()->item(0, TFEmisCheque::cNominal)->setText("ALFA COMERCIO");
  // The payee is changed before the row is marked, the order a user has to follow, since a marked
  // row refuses typing.
  j()->PMarcaLinha(0);
  j()->PMarcaLinha(1);
  // The answer is set before the click because the print, the question and the marking all run
  // inside it.
  mensagens->responder(true);
  novasMensagens();
  bt("BtImprimir")->click();
  // Two cheques go out as one print job, so the destination is asked once.
  EXPECT_EQ(m_destinos, 1);
  EXPECT_EQ(novasMensagens(), QStringList{"Todos os cheques foram emitidos corretamente?"});
  EXPECT_EQ(mensagens->caixas().last().titulo, "Informação");

  const QString b = QStringLiteral(" ");
  const QStringList esperado = {
    // first cheque: 14 lines (height 12 + 2)
    b,
    linha({{40, "1.234,56 *******"}}),
    b,
    linha({{8, "UM MIL E DUZENTOS E TRINTA E QUATRO REAIS E "}}),
    linha({{2, "CINQUENTA E SEIS CENTAVOS ****************************"}}),
    linha({{5, "ALFA COMERCIO"}}),
    b,
    linha({{20, "PORTO ALEGRE"}, {36, "05"}, {40, "marco"}, {52, "2026"}}),
    b, b, b, b, b, b,
    // second cheque
    b,
    linha({{40, "25,00 **********"}}),
    b,
    linha({{8, "VINTE E CINCO REAIS  ***************************"}}),
    linha({{2, " *****************************************************"}}),
    linha({{5, "BETA"}}),
    b,
    linha({{20, "PORTO ALEGRE"}, {36, "28"}, {40, "dezembro"}, {52, "2026"}}),
    b, b, b, b, b, b,
  };
  EXPECT_EQ(impresso(), esperado);
  EXPECT_TRUE(conteudo(m_arquivo).contains("1.234,56 *******")) << "the print reached the printer";
  // The third cheque was listed but not marked, so it must remain open for a later print.
  EXPECT_EQ(ecEmitidos(), "000000000001,000000000002");
  EXPECT_TRUE(grade()->isHidden()) << "the window is cleared after printing";
  EXPECT_TRUE(bt("BtProcessa")->isEnabled());
}

TEST_F(EcEmissao, RespostaNaoEChequeNaoEncontradoNadaMarcam)
{
  ecCheque("000000000001", "100", "05.03.2026", 10, nullptr);
  ecCheque("000000000002", "101", "06.03.2026", 20, nullptr);
  ecAbre();
  ecImpressora();
  // No: nothing is marked, the window is cleared all the same.
  ecFiltra();
  // The print itself takes place before the question; the answer decides just whether the cheques
  // become issued. After a No they can therefore be listed and printed again, as the next step
  // does.
  j()->PMarcaTodas(true);
  mensagens->responder(false);
  bt("BtImprimir")->click();
  EXPECT_EQ(ecEmitidos(), "");
  EXPECT_TRUE(grade()->isHidden());
  // A cheque number edited to one the account lacks: that row neither prints nor is marked.
  ecFiltra();
  grade()->item(1, TFEmisCheque::cNumCheque)->setText("999");
  j()->PMarcaTodas(true);
  mensagens->responder(true);
  bt("BtImprimir")->click();
  EXPECT_EQ(ecEmitidos(), "000000000001");
  // One cheque of 14 lines. The earlier print had two cheques, so this also shows that the kept
  // lines belong to the latest print and do not pile up.
  EXPECT_EQ(impresso().size(), 14);
}

TEST_F(EcEmissao, BancoSemFormularioRecusaAImpressao)
{
  ecCheque("000000000001", "100", "05.03.2026", 10, nullptr);
  // Removes the form inserted by SetUp; bank, agency and account stay valid, so the filter passes
  // and the refusal comes from the print button.
  executar("delete from CADCHEQ");
  ecAbre();
  ecImpressora();
  ecFiltra();
  j()->PMarcaLinha(0);
  novasMensagens();
  bt("BtImprimir")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"O banco 0001 não tem formulário de cheque cadastrado.\r"
                                          "Cadastre o formulário de cheque do banco antes de imprimir."});
  // The form is looked for before the destination is asked, so the user does not choose a printer
  // for a print that cannot happen.
  EXPECT_EQ(m_destinos, 0) << "nothing is printed";
  EXPECT_EQ(ecEmitidos(), "");
  EXPECT_EQ(ecListados(), QStringList{"000000000001"}) << "the list stays";
}

TEST_F(EcEmissao, SemChequeMarcadoNadaImprime)
{
  ecCheque("000000000001", "100", "05.03.2026", 10, nullptr);
  ecAbre();
  // An answer for the number of copies is ready, so it is the missing mark that stops BtCopias and
  // not a cancelled question.
  ecImpressora({"1"});
  ecFiltra();
  novasMensagens();
  bt("BtImprimir")->click();
  bt("BtCopias")->click();
  EXPECT_EQ(novasMensagens(), (QStringList{"Processo abortado. Não há cheque selecionado.",
                                           "Processo abortado. Não há cheque selecionado."}));
  EXPECT_EQ(m_destinos, 0);
}

TEST_F(EcEmissao, FalhaAoMarcarNaoMarcaNenhumEAvisa)
{
  ecCheque("000000000001", "100", "05.03.2026", 10, nullptr);
  ecCheque("000000000002", "101", "06.03.2026", 20, nullptr);
  ecCheque("000000000003", "102", "07.03.2026", 30, nullptr);
  ecAbre();
  ecImpressora();
  ecFiltra();
  j()->PMarcaTodas(true);
  // The statements of the print before the marking, counted on a print answered No.
  TConexaoBanco* db = TConexoesPrograma::get()->DbOrvalis();
  // Armed with 0, the injection fails nothing and just counts. It is armed right before the click
  // so that the statements of the filter stay out of the count.
  TInjecaoFalhas::armar(0, db);
  mensagens->responder(false);
  bt("BtImprimir")->click();
  TInjecaoFalhas::desarmar();
  const int antes = TInjecaoFalhas::comandos();
  // The No cleared the window, so the same list is built and marked again. Both prints must have
  // the same rows, or the count in antes would not point at the start of the marking.
  ecFiltra();
  j()->PMarcaTodas(true);
  mensagens->responder(true);
  novasMensagens();
  // The third cheque's marking fails: the first two are not left marked.
  TInjecaoFalhas::armar(antes + 3, db);
  // The marking starts after the antes statements and takes one for each cheque, so antes + 3 is
  // the update of the third. Extra statements between the question and the updates would shift
  // this number.
  bt("BtImprimir")->click();
  TInjecaoFalhas::desarmar();
  EXPECT_TRUE(TInjecaoFalhas::disparou());
  const QStringList m = novasMensagens();
  // The question comes first and the error second. The size is asserted because m[1] is read next.
  ASSERT_EQ(m.size(), 2) << m.join(u'|').toStdString();
  EXPECT_EQ(m[1], "Ocorreu o seguinte erro ao emitir os cheques: " + TInjecaoFalhas::mensagem(antes + 3) +
                    "\rNenhum cheque foi marcado como emitido.");
  EXPECT_EQ(mensagens->caixas().last().titulo, "Informação");
  // The first two updates had succeeded, so an empty result shows that they were undone together
  // with the third.
  EXPECT_EQ(ecEmitidos(), "");
  EXPECT_TRUE(grade()->isHidden());
}

TEST_F(EcEmissao, MarcacaoNumaSoTransacao)
{
  ecCheque("000000000001", "100", "05.03.2026", 10, nullptr);
  ecCheque("000000000002", "101", "06.03.2026", 20, "N");
  ecCheque("000000000003", "102", "07.03.2026", 30, "");
  ecCheque("000000000004", "103", "08.03.2026", 40, nullptr);
  // Each key holds agency, account, cheque number and movement number. The cheques start as NULL,
  // 'N' and empty, and all three must be marked; the fourth cheque is in no key and must stay as
  // it was.
  const QList<TChaveCheque> chaves = {{"00012", "12345-6", "100", "000000000001"},
                                      {"00012", "12345-6", "101", "000000000002"},
                                      {"00012", "12345-6", "102", "000000000003"}};
  TConexaoBanco* db = TConexoesPrograma::get()->DbOrvalis();
  int marcados = 0;
  // Calls the marking without the window and makes its statements fail in turn. The lambda may run
  // many times, so marcados keeps the count of the last run that returned normally.
  const teste::TResultadoFalhas r = teste::falhaEmCadaComando(
    conexao(), {"CHEMITI"}, [&] { marcados = TEmissaoChequesBO(db).PMarcaEmitidos("0001", chaves); });
  EXPECT_EQ(r.problemas, QStringList());
  // At least one failure for each of the three cheques; fewer would mean that some update was
  // never put to the test.
  EXPECT_GE(r.falhasInjetadas, 3);
  EXPECT_EQ(marcados, 3);
  EXPECT_EQ(ecEmitidos(), "000000000001,000000000002,000000000003");
}

// The copies in both models: the blocks of the list's cells, the number of
// copies asked until valid, the database left as it was.
TEST_F(EcEmissao, CopiasNosDoisModelos)
{
  ecCheque("000000000001", "100", "05.03.2026", 1234.56, "S");
  executar("insert into MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, OBSERVACAO) "
           "values ('01', 'NF', '123', '000010', '000000000001', '4', 'PAGO NO CAIXA')");
  const QString b = QStringLiteral(" ");
  const QString extenso = QStringLiteral("UM MIL E DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS");
  // The short block has 15 lines. The bank name is cut to 15 characters, "BANCO PRIMEIRO " with
  // its final blank, and the amount in words stays on one line without asterisks, unlike on the
  // cheque.
  const QStringList curto = {
    b,
    linha({{5, "1.234,56"}}),
    QString(5, u' ') + extenso,
    b, b,
    linha({{5, "FORNECEDOR ALFA LTDA"}}),
    linha({{25, "PAGTO NF 100"}}),
    linha({{5, "OBS.: PAGO NO CAIXA"}}),
    linha({{5, "Banco 0001 - BANCO PRIMEIRO "}, {33, "Ag. 00012 - CENTRO"}, {60, "C/C. 12345-6"}}),
    linha({{55, "Nº CH. 100"}}),
    linha({{15, "05/03/2026"}}),
    b, b, b, b,
  };
  // The full block has 20 lines. Its city is CANOAS, the one set in FILIAIS, although the filter
  // asks for PORTO ALEGRE.
  const QStringList completo = {
    b,
    linha({{65, "1.234,56"}}),
    b,
    QString(5, u' ') + extenso,
    b, b,
    linha({{5, "FORNECEDOR ALFA LTDA"}}),
    b,
    linha({{35, "CANOAS   05  Março De 2026"}}),
    b, b,
    linha({{5, "Nº CH.....: 100"}}),
    linha({{5, "Banco.....: 0001 - BANCO PRIMEIRO "}}),
    linha({{5, "Ag........: 00012 - CENTRO"}}),
    linha({{5, "Conta.....: 12345-6"}}),
    linha({{5, "Histórico.: PAGTO NF 100"}}),
    b, b, b, b,
  };
  // A blank model behaves as "W" and gives the short block. The blocks are held by reference, so
  // they must be declared before this table and outlive it.
  struct Caso {
    const char* modelo;
    const QStringList& bloco;
  } casos[] = {{"W", curto}, {" ", curto}, {"1", completo}};
  for (const Caso& c : casos) {
    executar("delete from PARABAN");
    executar(QStringLiteral("insert into PARABAN (RECRIAREGCONCILIACAO, MODELOCOPIACH) values ('N', '%1')")
               .arg(QString::fromLatin1(c.modelo)));
    // The window of the previous model is destroyed before a new one opens, so the new one starts
    // with the PARABAN row just written, however early it reads it.
    if (janela) delete janela.data();
    processa();
    ecAbre();
    // Asked again after a text that is no number and after zero.
    ecImpressora({"dois", "0", "2"});
    m_titulosCopias.clear();
    ecFiltra("12345-6", "", "", true);
    EXPECT_EQ(habilitados({"BtImprimir", "BtCopias"}), QStringList{"BtCopias"});
    j()->PMarcaLinha(0);
    novasMensagens();
    bt("BtCopias")->click();
    EXPECT_EQ(novasMensagens(),
              (QStringList{"O número de cópias informado é inválido, informe novamente.",
                           "O número de cópias informado não pode ser menor ou igual a zero, informe novamente."}))
      << c.modelo;
    EXPECT_EQ(mensagens->caixas().last().titulo, "Valor inválido");
    // One question for each answer: "dois" is no number, "0" is too low and "2" is accepted.
    EXPECT_EQ(m_titulosCopias.size(), 3);
    EXPECT_EQ(m_titulosCopias.value(0), "Informe o número de cópias a imprimir!|Número de Cópias");
    // The two copies, then the rest of the page left empty by the page break.
    const QStringList linhas = impresso();
    EXPECT_EQ(linhas.mid(0, 2 * c.bloco.size()), c.bloco + c.bloco) << c.modelo;
    // Blank lines inside a block hold one space, while the lines added by the page break are empty
    // strings. Joined, the rest must be empty, so a stray space or a third copy would show here.
    EXPECT_EQ(linhas.mid(2 * c.bloco.size()).join(QString()), QString()) << c.modelo;
    EXPECT_EQ(ecListados(), QStringList{"000000000001"}) << "the list stays";
    EXPECT_EQ(lista("select EMITIDO as C from CHEMITI"), "S");
  }
}

TEST_F(EcEmissao, MarcasDaLista)
{
  ecCheque("000000000001", "100", "05.03.2026", 10, nullptr);
  ecCheque("000000000002", "101", "06.03.2026", 20, nullptr);
  ecAbre();
  ecFiltra();
  // Gives the marks as one character for each row, top to bottom: "*-" means that the first is
  // marked and the second is not.
  const auto marcadas = [this] {
    QString r;
    for (int l = 0; l < grade()->rowCount(); ++l) r += j()->FLinhaMarcada(l) ? u'*' : u'-';
    return r;
  };
  caixa("Selec")->click();
  EXPECT_EQ(marcadas(), "**");
  // Unmarking one row by double click unchecks "Selecionar todos".
  emit grade()->cellDoubleClicked(1, 2);
  EXPECT_EQ(marcadas(), "*-");
  EXPECT_FALSE(caixa("Selec")->isChecked());
  // The space bar toggles the current row.
  grade()->setFocus();
  grade()->setCurrentCell(1, TFEmisCheque::cNumCheque);
  teclaEm(grade(), Qt::Key_Space, " ");
  EXPECT_EQ(marcadas(), "**");
  // A marked row's payee is not edited.
  grade()->setCurrentCell(0, TFEmisCheque::cNominal);
  novasMensagens();
  teclaEm(grade(), Qt::Key_X, "X");
  EXPECT_EQ(novasMensagens(),
            QStringList{"Documento já está selecionado!\rCancele a seleção deste documento,\rpara altera-lo. "});
  // The refusal must come before the key reaches the cell, so the payee keeps its old text.
  EXPECT_EQ(grade()->item(0, TFEmisCheque::cNominal)->text(), "FORNECEDOR ALFA LTDA");
  // F9 marks every row, then unmarks every row.
  j()->PMarcaLinha(0);
  j()->FTeclaF9();
  const QString primeira = marcadas();
  j()->FTeclaF9();
  const QString segunda = marcadas();
  EXPECT_NE(primeira, segunda);
  // Either order is accepted. What matters is that each press leaves all the rows in the same
  // state, even from a mixed start, and that the second press reverses the first.
  EXPECT_TRUE((primeira == "**" && segunda == "--") || (primeira == "--" && segunda == "**"));
}

TEST_F(EcEmissao, EscLimpaOuFecha)
{
  ecAbre();
  ed("Codbanco")->setText("0001");
  tecla(Qt::Key_Escape);
  EXPECT_EQ(ed("Codbanco")->text(), "");
  EXPECT_TRUE(janela->isVisible());
  // Closing may also delete the window, so a guarded pointer is kept: it turns null on deletion
  // and can still be tested.
  QPointer<QWidget> guarda = janela.data();
  tecla(Qt::Key_Escape);
  processa();
  // Processing events in the usual way can leave deferred deletions waiting, so they are delivered
  // explicitly before the window is looked at.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(!guarda || !guarda->isVisible());
}

// Enter leaves a field through its check; a wrong code stays to be typed again.
TEST_F(EcEmissao, EnterConfereCadaCampo)
{
  ecAbre();
  const auto entra = [this](const char* campo, const char* texto) {
    ed(campo)->setFocus();
    ed(campo)->setText(QString::fromLatin1(texto));
    tecla(Qt::Key_Return, "\r");
  };
  novasMensagens();
  entra("Codbanco", "9");
  EXPECT_EQ(novasMensagens(), QStringList{"Código inválido!"});
  EXPECT_EQ(ed("Codbanco")->text(), "");
  EXPECT_EQ(foco(), ed("Codbanco"));
  entra("Codbanco", "1");
  // A valid code is completed with zeros to the length of its column, four for the bank and five
  // for the agency and the city, and the combo beside it follows the completed code.
  EXPECT_EQ(ed("Codbanco")->text(), "0001");
  EXPECT_EQ(janela->findChild<TComboLookup*>(QStringLiteral("MostraBanco"))->KeyValue().toString(), "0001");
  EXPECT_NE(foco(), ed("Codbanco"));
  entra("CodAgen", "12");
  EXPECT_EQ(ed("CodAgen")->text(), "00012");
  entra("Conta", "55555-5");
  EXPECT_EQ(novasMensagens(), QStringList{"Conta inválida!"});
  EXPECT_EQ(foco(), ed("Conta"));
  entra("Conta", "12345-6");
  entra("Dataini", "");
  // A date left empty is replaced by a far limit, 01/01/1900 for the start and 31/12/2999 for the
  // end, so the period stays open without a separate case.
  EXPECT_EQ(ed("Dataini")->text(), "01/01/1900");
  entra("DataFim", "");
  EXPECT_EQ(ed("DataFim")->text(), "31/12/2999");
  entra("CodCidade", "2");
  EXPECT_EQ(ed("CodCidade")->text(), "00002");
  EXPECT_EQ(novasMensagens(), QStringList());
  // Typing another agency empties the account.
  ed("CodAgen")->setText("00013");
  // The account was valid for agency 00012. Keeping it under another agency would leave a pair
  // that was never checked.
  EXPECT_EQ(ed("Conta")->text(), "");
}

} // namespace
