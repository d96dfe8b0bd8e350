// The fiscal classification register: the code it predicts from the generator
// (codes already taken skipped), the checks of Ok with their messages, the
// branch rules (state "MT", tax regime), modes by access level, the search
// grid, the deletion guard, the row and its MVINTEG row written together, and
// the printed list.
#include "UApoioCadastrosSimples.h"
#include "UFalhaEmCadaComando.h"
#include "core/base/UExcecao.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UNumEdit.h"
#include "registers/classificacaofiscal/UFCdClasFi.h"
#include <QButtonGroup>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Drives the classification window through its own widgets, by button clicks, Enter in a field and
// keys in the grid. The outcome is read from the messages gathered since the last novasMensagens()
// call, from the window's state and from the CLASFISC and MVINTEG rows. The fixture seeds the
// tables the checks look up; a test then opens the window through abreClas or sets janela itself,
// and only after that can it use the accessors, which search for widgets by object name below that
// pointer. Rows a test needs beforehand go in by SQL, so MVINTEG holds only what the window did.
class ClClasFisc : public TesteJanelaCadastro {
protected:
  void SetUp() override
  {
    // The base fixture goes first, so that the statements below come on top of whatever it
    // prepares.
    TesteJanelaCadastro::SetUp();
    // The NCM codes the update registers: with none, any code is accepted.
    executar("DELETE FROM NCM");
    // Two codes of type P and one of type C, so that a registered code can still be wrong for its
    // field: 2172 is refused as a PIS code and 8109 as a COFINS code.
    executar("INSERT INTO DCTF_PISCOFINS (CODRECEITA, PISCOFINS, DESCRICAO) VALUES ('8109', 'P', 'PIS FATURAMENTO')");
    executar("INSERT INTO DCTF_PISCOFINS (CODRECEITA, PISCOFINS, DESCRICAO) VALUES ('6912', 'P', 'PIS NAO CUMULATIVO')");
    executar("INSERT INTO DCTF_PISCOFINS (CODRECEITA, PISCOFINS, DESCRICAO) VALUES ('2172', 'C', 'COFINS FATURAMENTO')");
  }
  // abre takes a function that makes the window, not the window itself. A test can therefore do
  // more in that function, such as putting the window in an MDI area before it is handed over.
  TFCdClasFi* abreClas() { return abre<TFCdClasFi>([] { return new TFCdClasFi(); }); }
  // The cast is unchecked: janela must hold a TFCdClasFi, or nothing, in which case the result is
  // null.
  TFCdClasFi* clJanela() const { return static_cast<TFCdClasFi*>(janela.data()); }
  TNumEdit* clAliq() const { return janela->findChild<TNumEdit*>(QStringLiteral("AliqIPI")); }
  // The index, 0 to 2, is also the digit kept in PISCONFRETIDO: with button 2 checked the row is
  // saved with '2', and a row with '0' checks button 0.
  QRadioButton* clPis(int i) const { return janela->findChild<QRadioButton*>(QStringLiteral("PisConf%1").arg(i)); }
  TComboLookup* clLista(const char* nome) const { return janela->findChild<TComboLookup*>(QString::fromLatin1(nome)); }
  // Writes the row by SQL, past the window, so it leaves no MVINTEG row and does not move the code
  // generator. With the defaults, code 0042, NBM 1234, rate 0 and NCM 12345678 read back in
  // clLinhas as "0042:1234:0:12345678:1::".
  void clClasse(const char* codigo, const char* nbm, int ipi, const char* ncm, const char* pis = "1",
                const char* dctfPis = "", const char* dctfCofins = "")
  {
    // Each arg call fills the lowest numbered places still open: the first takes %1 and %2, the
    // second the rate at %3, the last %4 to %7. The calls must therefore stay in the order of the
    // columns.
    executar(QStringLiteral("INSERT INTO CLASFISC (CODCLASFIS, CODNBM, ALIQIPI, CODIGONCM, PISCONFRETIDO, CODDCTF_PIS, "
                            "CODDCTF_COFINS) VALUES ('%1', '%2', %3, '%4', '%5', '%6', '%7')")
               .arg(QString::fromLatin1(codigo), QString::fromLatin1(nbm))
               .arg(ipi)
               .arg(QString::fromLatin1(ncm), QString::fromLatin1(pis), QString::fromLatin1(dctfPis),
                    QString::fromLatin1(dctfCofins)));
  }
  // Fills the fields of an inclusion or an opened alteration.
  void clPreenche(const char* nbm, double ipi, const char* ncm, const char* dctfPis, const char* dctfCofins)
  {
    // The code and the PIS/COFINS option are not touched here. An inclusion filled this way is
    // saved with the option the window proposes, '1', unless the test checks another button.
    ed("CodNBM")->setText(QString::fromLatin1(nbm));
    clAliq()->setValue(ipi);
    ed("CodigoNCM")->setText(QString::fromLatin1(ncm));
    ed("CodDctfPis")->setText(QString::fromLatin1(dctfPis));
    ed("CodDctfCofins")->setText(QString::fromLatin1(dctfCofins));
  }
  QString clLinhas()
  {
    // In SQL a NULL joined with || makes the whole text NULL, so each column that may be empty
    // goes through COALESCE. An empty column and a NULL one thus look alike: two colons with
    // nothing between them.
    return lista("SELECT CODCLASFIS || ':' || COALESCE(CODNBM, '') || ':' || COALESCE(ALIQIPI, '') || ':' || "
                 "COALESCE(CODIGONCM, '') || ':' || COALESCE(PISCONFRETIDO, '') || ':' || COALESCE(CODDCTF_PIS, '') || "
                 "':' || COALESCE(CODDCTF_COFINS, '') AS C FROM CLASFISC ORDER BY CODCLASFIS");
  }
  // Action, table and key run together: "ICLASFISC0044" is the inclusion of code 0044, and a first
  // letter A or E stands for an alteration or a deletion.
  QString clInteg() { return lista("SELECT ACAO || TABELA || CHAVE AS C FROM MVINTEG ORDER BY DT_MOVIMENTO, ACAO"); }
};

// The order counts: habilitados answers in the order of the names it is given, and the expected
// lists are compared element by element.
const QStringList kClBotoes = {"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtLista", "BtOk", "BtCancelar"};

TEST_F(ClClasFisc, InclusaoPreveCodigoPulandoOsJaCadastrados)
{
  // The last value drawn is 41, so the next is 42. As 0042 and 0043 are in the table, the window
  // has to go on to 44 and show it with four digits, "0044".
  executar("SET GENERATOR GEN_COD_CLASFISC TO 41");
  clClasse("0042", "1234", 0, "12345678");
  clClasse("0043", "1234", 0, "12345678");
  auto* j = abreClas();
  EXPECT_EQ(habilitados(kClBotoes), (QStringList{"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtLista"}));
  bt("BtInc")->click();
  EXPECT_EQ(ed("CodClasFis")->text(), "0044");
  EXPECT_FALSE(ed("CodClasFis")->isEnabled());
  EXPECT_EQ(foco(), ed("CodNBM"));
  EXPECT_EQ(j->statusTexto(), "Inclusão");
  EXPECT_TRUE(clPis(1)->isChecked()) << "Não Retido by default";
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CLASFISC"), 2) << "nothing written before Ok";

  clPreenche("84715010", 5, "84715010", "8109", "2172");
  // Option 2 differs from the proposed one, so the saved row shows that the user's choice was
  // stored.
  clPis(2)->setChecked(true);
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(ed("CodClasFis")->text(), "0045") << "the mode starts again with the next code";
  EXPECT_EQ(j->Opcao(), "I");
  EXPECT_EQ(ed("CodNBM")->text(), "");

  // Empty DCTF codes: a warning each, and the save goes on.
  clPreenche("1234", 0, "00", "", "");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(),
            (QStringList{"Código de DCTF PIS está em branco!", "Código de DCTF COFINS está em branco!"}));
  EXPECT_EQ(clLinhas(), "0042:1234:0:12345678:1::,0043:1234:0:12345678:1::,0044:84715010:5:84715010:2:8109:2172,"
                        "0045:1234:0:00:1::");
  // Two saves give two rows. The third inclusion, open when Cancelar is clicked, leaves none, and
  // CLASFISC stays at the two seeded rows plus the two saved.
  EXPECT_EQ(clInteg(), "ICLASFISC0044,ICLASFISC0045");
  bt("BtCancelar")->click();
  EXPECT_EQ(j->Opcao(), "");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CLASFISC"), 4);
}

TEST_F(ClClasFisc, ChecagensDoOkComSuasMensagens)
{
  // Each case spoils one field of a valid set, so its message belongs to that check alone. The
  // last one also leaves PIS empty: its warning comes first and does not stop the COFINS check
  // after it. In the sixth, 2172 is registered, but as a COFINS code.
  struct Caso {
    const char* nbm;
    double ipi;
    const char* ncm;
    const char* pis;
    const char* cofins;
    QStringList mensagens;
    const char* campo;     // focused afterwards
    const char* esvaziado; // emptied field, or ""
  } casos[] = {
    {"", 1, "12345678", "8109", "2172", {"Código NBM não pode ficar em branco!"}, "CodNBM", ""},
    {"1", 1, "12345678", "8109", "2172", {"Código NBM deve estar entre 2 e 10 dígitos."}, "CodNBM", "CodNBM"},
    {"1234", -1, "12345678", "8109", "2172", {"Alíquota de IPI não pode ser negativa!"}, "AliqIPI", ""},
    {"1234", 1, "", "8109", "2172", {"Código NCM não pode ficar em branco."}, "CodigoNCM", ""},
    {"1234", 1, "5", "8109", "2172", {"Código NCM deve estar entre 2 e 8 dígitos."}, "CodigoNCM", "CodigoNCM"},
    {"1234", 1, "12345678", "2172", "2172", {"Código de DCTF PIS não cadastrado."}, "CodDctfPis", "CodDctfPis"},
    {"1234", 1, "12345678", "", "8109",
     {"Código de DCTF PIS está em branco!", "Código de DCTF Cofins não cadastrado."}, "CodDctfCofins", "CodDctfCofins"},
  };
  abreClas();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagens.join(" / ").toStdString());
    bt("BtInc")->click();
    // Drops whatever the opening of the mode may have shown, so that the list read after Ok holds
    // the messages of Ok only.
    novasMensagens();
    clPreenche(c.nbm, c.ipi, c.ncm, c.pis, c.cofins);
    bt("BtOk")->click();
    EXPECT_EQ(novasMensagens(), c.mensagens);
    EXPECT_EQ(foco()->objectName(), QString::fromLatin1(c.campo));
    if (*c.esvaziado) EXPECT_EQ(ed(c.esvaziado)->text(), "");
    // A negative rate is put back to 0 in the field, though the case names no emptied text field.
    if (c.ipi < 0) EXPECT_EQ(clAliq()->Value(), 0);
    EXPECT_EQ(clJanela()->Opcao(), "I") << "a failed check leaves the mode as it is";
    bt("BtCancelar")->click();
  }
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CLASFISC"), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG"), 0);
}

TEST_F(ClClasFisc, CamposNumericosSoAceitamDigitosEAListaSegueOCodigo)
{
  abreClas();
  bt("BtInc")->click();
  // Characters that are not digits are dropped and the rest closes up: "84a7-1" becomes 8471, and
  // "84.71-50" becomes 847150.
  ed("CodNBM")->setText("84a7-1");
  ed("CodigoNCM")->setText("84.71-50");
  EXPECT_EQ(ed("CodNBM")->text(), "8471");
  EXPECT_EQ(ed("CodigoNCM")->text(), "847150");
  ed("CodDctfPis")->setText("6912");
  EXPECT_EQ(clLista("MostraDctfPis")->currentText(), "PIS NAO CUMULATIVO");
  EXPECT_EQ(clLista("MostraDctfCofins")->count(), 1) << "only the COFINS codes";
  clLista("MostraDctfCofins")->setCurrentIndex(0);
  // Qt sends activated for a choice made by the user, not for setCurrentIndex, so the signal is
  // sent by hand to make the window copy the code into its field.
  emit clLista("MostraDctfCofins")->activated(0);
  EXPECT_EQ(ed("CodDctfCofins")->text(), "2172");
}

TEST_F(ClClasFisc, FilialDeMatoGrossoGravaSemNbm)
{
  // The state is changed before the window opens, so it holds whether the window reads it at
  // opening or at Ok.
  executar("UPDATE FILIAIS SET ESTADO = 'MT' WHERE CODEMPRESA = '01'");
  abreClas();
  bt("BtInc")->click();
  clPreenche("", 0, "12345678", "8109", "2172");
  // Enter runs the check of the field alone and Ok runs the checks of the whole form; the empty
  // NBM has to pass both.
  enter(ed("CodNBM"));
  EXPECT_EQ(novasMensagens(), QStringList()) << "an empty NBM passes in MT";
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(clLinhas(), "0001::0:12345678:1:8109:2172");
}

TEST_F(ClClasFisc, ConsultaCompletaOCodigoENavega)
{
  clClasse("0012", "1111", 10, "11111111", "0", "8109", "2172");
  clClasse("0020", "2222", 0, "22222222", "X");
  auto* j = abreClas();
  struct Caso {
    const char* digitado;
    // An empty code and an unknown one are refused with different messages, and both leave the
    // field empty and focused. The mode stays open, which is why BtCons is clicked only once,
    // before the loop.
    const char* mensagem;
  } recusas[] = {{"", "Código não pode ficar em branco!"}, {"13", "Código não cadastrado!"}};
  bt("BtCons")->click();
  for (const Caso& c : recusas) {
    ed("CodClasFis")->setText(QString::fromLatin1(c.digitado));
    enter(ed("CodClasFis"));
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)});
    EXPECT_EQ(ed("CodClasFis")->text(), "");
    EXPECT_EQ(foco(), ed("CodClasFis"));
  }
  // The typed code is filled with zeros up to four digits before the search, so 12 finds 0012.
  ed("CodClasFis")->setText("12");
  enter(ed("CodClasFis"));
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(ed("CodClasFis")->text(), "0012");
  EXPECT_EQ(ed("CodNBM")->text(), "1111");
  EXPECT_EQ(clAliq()->Value(), 10);
  EXPECT_TRUE(clPis(0)->isChecked());
  EXPECT_EQ(clLista("MostraDctfPis")->KeyValue().toString(), "8109");
  EXPECT_TRUE(j->RegistroSelecionado());
  EXPECT_EQ(foco(), bt("BtProximo"));
  // With a row on display Ok is closed along with inclusion, consultation, search and list; what
  // remains acts on this row or moves to another.
  EXPECT_EQ(habilitados(kClBotoes + QStringList{"BtAnterior", "BtProximo"}),
            (QStringList{"BtAlt", "BtExc", "BtCancelar", "BtAnterior", "BtProximo"}));
  EXPECT_FALSE(ed("CodNBM")->isEnabled());

  // A PIS/COFINS option that is not a number shows no choice.
  bt("BtProximo")->click();
  EXPECT_EQ(ed("CodClasFis")->text(), "0020");
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(clPis(i)->isChecked()) << i;
  bt("BtProximo")->click();
  EXPECT_EQ(ed("CodClasFis")->text(), "0012") << "past the last row, the first";
  bt("BtAnterior")->click();
  EXPECT_EQ(ed("CodClasFis")->text(), "0020") << "before the first row, the last";

  // Altered from the consultation: saved as "Não Retido" unless one is picked.
  bt("BtAlt")->click();
  EXPECT_EQ(foco(), ed("CodNBM"));
  EXPECT_FALSE(ed("CodClasFis")->isEnabled());
  // Row 0020 was seeded without DCTF codes. Saved like that it would give the two warnings about
  // blank codes, and the empty message list expected below would not hold.
  ed("CodDctfPis")->setText("6912");
  ed("CodDctfCofins")->setText("2172");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  // The 'X' of row 0020 has become '1', while row 0012, shown on the way, is unchanged.
  EXPECT_EQ(clLinhas(), "0012:1111:10:11111111:0:8109:2172,0020:2222:0:22222222:1:6912:2172");
  EXPECT_EQ(clInteg(), "ACLASFISC0020");
  EXPECT_EQ(j->statusTexto(), "Consulta") << "back to the consultation of the record";
  EXPECT_TRUE(j->RegistroSelecionado());
}

TEST_F(ClClasFisc, AlteracaoPeloCodigoAbreORegistroAntesDeGravar)
{
  clClasse("0007", "1111", 3, "11111111", "1", "8109", "2172");
  auto* j = abreClas();
  bt("BtAlt")->click();
  EXPECT_EQ(foco(), ed("CodClasFis"));
  EXPECT_FALSE(ed("CodNBM")->isEnabled());
  ed("CodClasFis")->setText("7");
  // Ok stands in for Enter here: while only the code is open it completes 7 to 0007, loads the row
  // and moves the editing to the other fields.
  bt("BtOk")->click();
  EXPECT_EQ(ed("CodClasFis")->text(), "0007");
  EXPECT_TRUE(ed("CodNBM")->isEnabled());
  EXPECT_FALSE(ed("CodClasFis")->isEnabled());
  EXPECT_EQ(foco(), ed("CodNBM"));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG"), 0) << "the first Ok only opens the record";
  ed("CodNBM")->setText("99887766");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(clLinhas(), "0007:99887766:3:11111111:1:8109:2172");
  EXPECT_EQ(clInteg(), "ACLASFISC0007");
  // An alteration begun by typing a code stays in its mode, ready for another code; one begun from
  // a record on display goes back to the consultation.
  EXPECT_EQ(j->Opcao(), "A");
  EXPECT_TRUE(ed("CodClasFis")->isEnabled()) << "the mode starts again";
  EXPECT_EQ(ed("CodNBM")->text(), "");
}

TEST_F(ClClasFisc, ModosPorNivelETabelaVazia)
{
  struct Caso {
    const char* nivel;
    QStringList botoes;
  } casos[] = {
    {"3", {"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "BtLista"}},
    {"2", {"BtInc", "BtAlt", "BtCons", "BtPesq", "BtLista"}},
    {"1", {"BtCons", "BtPesq", "BtLista"}},
  };
  for (const Caso& c : casos) {
    // The level is set before a new window is opened, and the window of the previous level is
    // deleted first, so each case sees the buttons of its own level.
    nivel = QString::fromLatin1(c.nivel);
    if (janela) delete janela.data();
    abreClas();
    EXPECT_EQ(habilitados(kClBotoes), c.botoes) << c.nivel;
    EXPECT_EQ(foco(), bt(nivel == u"1" ? "BtCons" : "BtInc")) << c.nivel;
  }
  // The window left by the loop is the one of level 1, where both buttons are still enabled. No
  // row was seeded, so each click meets the empty table and the mode stays idle.
  for (const char* b : {"BtCons", "BtPesq"}) {
    bt(b)->click();
    EXPECT_EQ(novasMensagens(), QStringList{"Não existe nenhuma classificação cadastrada!"}) << b;
    EXPECT_EQ(clJanela()->Opcao(), "") << b;
  }
  EXPECT_TRUE(niveisPedidos.contains("FCDCLASFI"));
}

TEST_F(ClClasFisc, ReativarAJanelaDescartaAInclusao)
{
  // A child of the main window's area, as the program opens it; the user goes
  // to another child window and comes back.
  QMdiArea area;
  area.resize(1200, 800);
  area.show();
  QMdiSubWindow* outra = area.addSubWindow(new QWidget);
  outra->show();
  QMdiSubWindow* moldura = nullptr;
  // The function wraps the window in its MDI frame and keeps the frame in moldura, captured by
  // reference, because the activations below need the frame and not the window inside it.
  auto* j = abre<TFCdClasFi>([&] {
    auto* c = new TFCdClasFi();
    moldura = area.addSubWindow(c);
    return c;
  });
  area.setActiveSubWindow(moldura);
  bt("BtInc")->click();
  clPreenche("1234", 0, "12345678", "8109", "2172");
  area.setActiveSubWindow(outra);
  area.setActiveSubWindow(moldura);
  EXPECT_EQ(j->Opcao(), "");
  EXPECT_EQ(ed("CodNBM")->text(), "");
  EXPECT_FALSE(ed("CodNBM")->isEnabled());
  EXPECT_FALSE(bt("BtOk")->isEnabled());
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CLASFISC"), 0);
}

TEST_F(ClClasFisc, ClassificacaoEmUsoNaoEhExcluida)
{
  garanteTabela("PRODUTO", {{"CODPROD", "VARCHAR(6)"}, {"CODCLASFIS", "VARCHAR(4)"}});
  clClasse("0001", "1111", 0, "11111111");
  clClasse("0002", "2222", 0, "22222222");
  // The product uses 0001 and nothing uses 0002, so one code meets the guard and the other gets as
  // far as the confirmation.
  executar("INSERT INTO PRODUTO (CODPROD, CODCLASFIS, PRINCIPALFORNEC) VALUES ('000001', '0001', '')");
  auto* j = abreClas();
  bt("BtExc")->click();
  ed("CodClasFis")->setText("1");
  enter(ed("CodClasFis"));
  // Only the guard speaks: for a code in use the confirmation is not asked at all.
  EXPECT_EQ(novasMensagens(),
            QStringList{"Esta Classificação Fiscal está sendo utilizada,\rnão é possível excluí-la!"});
  EXPECT_EQ(j->Opcao(), "E");

  // The answer is set before Enter, since the question comes up while that key is being handled.
  // With a refusal the row stays, and another code can be typed without clicking BtExc again.
  mensagens->responder(false);
  ed("CodClasFis")->setText("2");
  enter(ed("CodClasFis"));
  EXPECT_EQ(novasMensagens(), QStringList{"Confirma exclusão desta classificação fiscal?"});
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CLASFISC"), 2);

  mensagens->responder(true);
  ed("CodClasFis")->setText("2");
  enter(ed("CodClasFis"));
  EXPECT_EQ(novasMensagens(), QStringList{"Confirma exclusão desta classificação fiscal?"});
  EXPECT_EQ(clLinhas(), "0001:1111:0:11111111:1::");
  EXPECT_EQ(clInteg(), "ECLASFISC0002");
  EXPECT_EQ(j->Opcao(), "E") << "the mode starts again";
  EXPECT_EQ(foco(), ed("CodClasFis"));
}

TEST_F(ClClasFisc, PesquisaDigitadaConsultaEExclui)
{
  for (const char* c : {"0001", "0005", "0030", "0032"}) clClasse(c, "1234", 0, "12345678");
  auto* j = abreClas();
  bt("BtPesq")->click();
  TGradeDados* grade = j->grade();
  EXPECT_TRUE(grade->isVisible());
  EXPECT_EQ(j->statusTexto(), "Pesquisa");
  EXPECT_FALSE(bt("BtInc")->isVisible());
  EXPECT_TRUE(bt("BtVoltar")->isVisible());
  // Digits pile up in the search text and each key searches again with the whole of it: "003" has
  // no equal and stops at 0030, then "0032" matches exactly.
  teclaEm(grade, Qt::Key_0, "0");
  teclaEm(grade, Qt::Key_0, "0");
  teclaEm(grade, Qt::Key_3, "3");
  EXPECT_EQ(j->TextoPesquisa(), "003");
  EXPECT_EQ(j->tabela()->texto("CODCLASFIS"), "0030");
  teclaEm(grade, Qt::Key_2, "2");
  EXPECT_EQ(j->tabela()->texto("CODCLASFIS"), "0032") << "the nearest code";

  // Delete: the row goes (after the confirmation), the grid stays.
  mensagens->responder(true);
  // Delete acts on the current row of the grid, the 0032 just found.
  teclaEm(grade, Qt::Key_Delete);
  EXPECT_EQ(novasMensagens(), QStringList{"Confirma exclusão desta classificação fiscal?"});
  EXPECT_TRUE(grade->isVisible());
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CLASFISC WHERE CODCLASFIS = '0032'"), 0);

  teclaEm(grade, Qt::Key_Home);
  j->tabela()->First();
  teclaEm(grade, Qt::Key_Return);
  EXPECT_FALSE(grade->isVisible());
  EXPECT_EQ(j->statusTexto(), "Consulta");
  // The record is shown as in a consultation, but Opcao keeps the 'P' of the search.
  EXPECT_EQ(j->Opcao(), "P");
  EXPECT_TRUE(j->RegistroSelecionado());
  EXPECT_FALSE(ed("CodClasFis")->text().isEmpty());
  EXPECT_EQ(habilitados(kClBotoes + QStringList{"BtAnterior", "BtProximo"}),
            (QStringList{"BtAlt", "BtExc", "BtCancelar", "BtAnterior", "BtProximo"}));
  tecla(Qt::Key_Escape);
  EXPECT_EQ(j->Opcao(), "");
  EXPECT_FALSE(grade->isVisible());
  EXPECT_TRUE(bt("BtInc")->isEnabled());
}

TEST_F(ClClasFisc, GravacaoEIntegracaoNumaSoTransacao)
{
  clClasse("0001", "1111", 0, "11111111");
  // Leaves a fresh window with a filled inclusion, so that the attempt itself is nothing but the
  // click on Ok.
  const auto preparacao = [this] {
    if (janela) delete janela.data();
    processa();
    abreClas();
    novasMensagens();
    bt("BtInc")->click();
    clPreenche("5555", 7, "55555555", "8109", "2172");
  };
  const auto ok = [this] {
    bt("BtOk")->click();
    // The window reports a failed save by a message; the exception hands that failure on to
    // falhaEmCadaComando. Any message counts, so the preparation fills both DCTF codes to keep the
    // warnings for blank codes away.
    for (const QString& m : novasMensagens()) throw EErro(m);
  };
  const teste::TResultadoFalhas r = teste::falhaEmCadaComando(conexao(), {"CLASFISC", "MVINTEG"}, ok, preparacao);
  EXPECT_EQ(r.problemas, QStringList());
  EXPECT_GE(r.falhasInjetadas, 2) << "the row and its integration row";
  // The seeded row plus the one save that went through: an attempt that failed halfway left no row
  // behind.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CLASFISC"), 2);
  // The code is read back instead of being fixed, since a generator is not wound back by a
  // rollback and its value depends on how many attempts came before.
  const QString codigo = valor("SELECT CODCLASFIS FROM CLASFISC WHERE CODNBM = '5555'").toString();
  EXPECT_EQ(codigo.size(), 4);
  EXPECT_EQ(clInteg(), "ICLASFISC" + codigo);
}

TEST_F(ClClasFisc, ListaImpressaEmOrdemDeCodigo)
{
  // The rows are inserted with 0010 before 0002, so the printed order cannot come from the order
  // of insertion.
  clClasse("0010", "84715010", 15, "84715010", "1", "8109", "2172");
  clClasse("0002", "12", 0, "12345678", "0", "", "");
  abreClas();
  const QString arquivo = listaEmArquivo(QStringLiteral("FCdClasFi"));
  bt("BtLista")->click();
  const QString impresso = conteudo(arquivo);
  QStringList linhasImpressas;
  for (QString l : impresso.split(QRegularExpression(QStringLiteral("[\r\n]+")))) {
    l.remove(QRegularExpression(QStringLiteral(" +$")));
    // Only lines starting with four digits and a space are kept, which leaves headings out.
    // Trailing blanks were cut above, so row 0002, which has no DCTF codes, ends at its rate.
    if (QRegularExpression(QStringLiteral("^\\d{4} ")).match(l).hasMatch()) linhasImpressas << l;
  }
  EXPECT_EQ(linhasImpressas,
            (QStringList{linha({{0, "0002"}, {9, "12"}, {31, " 0,00"}}),
                         linha({{0, "0010"}, {9, "84715010"}, {31, "15,00"}, {45, "8109"}, {60, "2172"}})}))
    << impresso.toStdString();
  EXPECT_TRUE(impresso.contains(QStringLiteral("  Classificações Fiscais")) ||
              impresso.contains(QStringLiteral("Classifica")));
  EXPECT_TRUE(impresso.contains(QStringLiteral("Cod. DCTF COFINS")));
}

} // namespace

namespace {

TEST_F(ClClasFisc, NcmPelaTabelaERegimeDaFilial)
{
  // A single row in NCM is enough to turn the lookup on; the fixture empties the table so that the
  // other tests accept any code.
  executar("INSERT INTO NCM (ID, NCM) VALUES (1, 84715010)");
  executar("INSERT INTO NCM (ID, NCM, DT_FIM_VIGENCIA) VALUES (2, 12345678, '2001-01-01')");
  // Simples Nacional: an empty DCTF code goes without a warning.
  executar("UPDATE FILIAIS SET REGIMETRIBUTARIO = 'S' WHERE CODEMPRESA = '01'");
  abreClas();
  struct Caso {
    const char* ncm;
    bool aceito;
    const char* mensagem;  // the first message shown, when refused
  } casos[] = {
    {"84715010", true, ""},
    {"00", true, ""},
    {"5", false, "Código NCM 5 é inválido."},
    {"12345678", false, "Código NCM 12345678 está fora da vigência."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ncm);
    bt("BtInc")->click();
    novasMensagens();
    clPreenche("1234", 0, c.ncm, "", "");
    bt("BtOk")->click();
    const QStringList m = novasMensagens();
    if (c.aceito) {
      EXPECT_EQ(m, QStringList());
    } else {
      // The size is asserted, not just expected, because m[0] is read next and an empty list would
      // break the test run.
      ASSERT_EQ(m.size(), 1);
      EXPECT_TRUE(m[0].startsWith(QString::fromUtf8(c.mensagem))) << m[0].toStdString();
      EXPECT_EQ(ed("CodigoNCM")->text(), "");
      EXPECT_EQ(foco(), ed("CodigoNCM"));
    }
    bt("BtCancelar")->click();
  }
  EXPECT_EQ(lista("SELECT CODIGONCM AS C FROM CLASFISC ORDER BY CODCLASFIS"), "84715010,00");
}

} // namespace

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

TEST_F(ClClasFisc, VoltarAJanelaNaAreaMdiDescartaAInclusao)
{
  QMainWindow principal;
  auto* area = new QMdiArea(&principal);
  principal.setCentralWidget(area);
  principal.resize(900, 700);
  principal.show();
  auto* j = new TFCdClasFi();
  QMdiSubWindow* moldura = area->addSubWindow(j);
  // This window does not come through abre, so janela is set by hand for bt and ed to find its
  // widgets.
  janela = j;
  moldura->show();
  area->setActiveSubWindow(moldura);
  processa();
  bt("BtInc")->click();
  clPreenche("1234", 0, "12345678", "8109", "2172");
  // Another window of the area, and back.
  QMdiSubWindow* outra = area->addSubWindow(new QWidget());
  outra->show();
  area->setActiveSubWindow(outra);
  processa();
  EXPECT_EQ(j->Opcao(), "I") << "leaving the window keeps the inclusion";
  area->setActiveSubWindow(moldura);
  processa();
  EXPECT_EQ(j->Opcao(), "");
  EXPECT_EQ(ed("CodNBM")->text(), "");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CLASFISC"), 0);
  // janela is cleared first so that the fixture no longer refers to the window. Given the inner
  // widget, removeSubWindow takes it out of its frame without deleting it, which leaves the
  // deletion to the test.
  janela = nullptr;
  area->removeSubWindow(j);
  delete j;
}

} // namespace
