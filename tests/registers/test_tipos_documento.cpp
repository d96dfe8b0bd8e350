// The document-type register: its own key rules, texts, usage checks, list
// and keys; and the menu entries of both small registers.
#include "UApoioCadastros.h"
#include "registers/URegistroJanelasCadastros.h"
#include "registers/master/UCadTipFor.h"
#include "registers/master/UCadTipoDoc.h"
#include "registers/master/UTabelaCadastro.h"
#include "core/bd/UFuncoesBD.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UExecutorModal.h"
#include "reporting/textprint/UDadosImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Drives the document-type window by clicks and keys and compares its messages, focus and mode
// letter with what TIPODOC and MVINTEG hold afterwards. The shared set-up leaves three known
// types, and the cases then go through inclusion, key refusals, usage checks, deletion, search and
// the printed list. Parameterized cases change just the button and text, or the SQL that puts a
// type in use. The last two tests go through the window catalogue, which is global state and is
// therefore emptied before and after them.
class TiposDocumento : public TesteCadastro {
protected:
  // The base set-up comes first because the statements below need its database. NF is deleted and
  // inserted again so that its description is the one the cases expect. The result is DP, NF and
  // BL, the three rows on which the later counts of 3 rest.
  void SetUp() override
  {
    TesteCadastro::SetUp();
    // The types a new database holds (bill, invoice, purchase order): these
    // cases start from their own.
    executar("delete from TIPODOC where TIPODOCTO in ('FT', 'NF', 'OC')");
    for (const char* t : {"insert into TIPODOC (TIPODOCTO, DESCTIPO) values ('DP', 'DUPLICATA')",
                          "insert into TIPODOC (TIPODOCTO, DESCTIPO) values ('NF', 'NOTA FISCAL')",
                          "insert into TIPODOC (TIPODOCTO, DESCTIPO) values ('BL', 'BOLETO')"})
      executar(t);
  }
  TCadTipoDoc* abreTipoDoc() { return abre<TCadTipoDoc>([] { return FJanelaUnica<TCadTipoDoc>(); }); }
  // An unchecked cast of the window held by the fixture. It fits after abreTipoDoc(), and once the
  // window is destroyed there is nothing behind it, so the Esc case looks at janela itself at the
  // end.
  TCadTipoDoc* j() const { return static_cast<TCadTipoDoc*>(janela.data()); }
};

TEST_F(TiposDocumento, InclusaoSemCodigoPropostoEmMaiusculas)
{
  abreTipoDoc();
  bt("BtInc")->click();
  EXPECT_EQ(ed("TipoDocto")->text(), "");
  EXPECT_TRUE(ed("TipoDocto")->isEnabled());
  EXPECT_TRUE(ed("DescTipo")->isEnabled());
  EXPECT_TRUE(bt("BtOk")->isEnabled());
  EXPECT_EQ(foco(), ed("TipoDocto"));
  // Typed through the keyboard in lower case: the edit already shows CH before anything is saved,
  // and the description reaches the table in capitals as well.
  digita("ch");
  EXPECT_EQ(ed("TipoDocto")->text(), "CH");
  tecla(Qt::Key_Return, "\r");
  digita("cheque");
  bt("BtOk")->click();
  EXPECT_EQ(valor("select DESCTIPO from TIPODOC where TIPODOCTO = 'CH'").toString(), "CHEQUE");
  EXPECT_EQ(valor("select ACAO || TABELA || CHAVE from MVINTEG").toString(), "ITIPODOCCH");
  EXPECT_EQ(ed("TipoDocto")->text(), "");  // stays in inclusion, nothing proposed
  EXPECT_EQ(j()->Opcao(), "I");
}

// One refusal of the key: modo is the object name of the button to click, and campoDepois is what
// the code edit must hold after the message.
struct TCasoTipo {
  const char* modo;        // button
  const char* digitado;
  const char* mensagem;
  const char* campoDepois;
};

class ChaveDoTipo : public TiposDocumento, public ::testing::WithParamInterface<TCasoTipo> {};

// The key is judged on Enter, before the description is reached, so focus has to stay in the code
// edit and the table has to keep its three rows.
TEST_P(ChaveDoTipo, MensagensDaChave)
{
  const TCasoTipo c = GetParam();
  abreTipoDoc();
  bt(c.modo)->click();
  ed("TipoDocto")->setText(QString::fromLatin1(c.digitado));
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8(c.mensagem)});
  EXPECT_EQ(ed("TipoDocto")->text(), QString::fromLatin1(c.campoDepois));
  EXPECT_EQ(foco(), ed("TipoDocto"));
  EXPECT_EQ(contagem("select count(*) from TIPODOC"), 3);
}

// A blank code is left as typed, while a refused one is cleared. "dp" is refused as a duplicate of
// DP, so the comparison works on the capital form.
INSTANTIATE_TEST_SUITE_P(Tabela, ChaveDoTipo,
                         ::testing::Values(TCasoTipo{"BtInc", " ", "Tipo não pode ficar em branco.", " "},
                                           TCasoTipo{"BtInc", "dp", "Código já cadastrado.", ""},
                                           TCasoTipo{"BtCons", "ZZ", "Tipo inválido.", ""},
                                           TCasoTipo{"BtAlt", "ZZ", "Tipo inválido.", ""},
                                           TCasoTipo{"BtExc", "ZZ", "Tipo inválido.", ""}));

// Pressing Ok without leaving the code edit first still reports the blank description. Once the
// table is emptied, alteration, deletion, consultation and search each give the same notice, hence
// a list of four equal texts.
TEST_F(TiposDocumento, DescricaoEmBrancoETabelaVazia)
{
  abreTipoDoc();
  bt("BtInc")->click();
  ed("TipoDocto")->setText("XX");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Descrição não pode ficar em branco."});
  EXPECT_EQ(contagem("select count(*) from TIPODOC"), 3);
  bt("BtCancelar")->click();
  executar("delete from TIPODOC");
  for (const char* b : {"BtAlt", "BtExc", "BtCons", "BtPesq"}) bt(b)->click();
  EXPECT_EQ(novasMensagens(), QStringList(4, "Nenhum tipo de documento cadastrado."));
}

// In consultation Ok stands in for Enter on the code. It is enabled while a code is awaited and
// turns off once the type is on screen; "nf" finds NF.
TEST_F(TiposDocumento, ConsultaConfirmaComOk)
{
  abreTipoDoc();
  bt("BtCons")->click();
  EXPECT_TRUE(bt("BtOk")->isEnabled());
  ed("TipoDocto")->setText("nf");
  bt("BtOk")->click();
  EXPECT_EQ(ed("DescTipo")->text(), "NOTA FISCAL");
  EXPECT_TRUE(j()->RegistroSelecionado());
  EXPECT_FALSE(bt("BtOk")->isEnabled());
}

struct TCasoUso {
  const char* preparo;  // statements that put the type "DP" in use
};

class TipoEmUso : public TiposDocumento, public ::testing::WithParamInterface<TCasoUso> {};

// The refusal must be the single message, so the usage check comes before any question to confirm.
// No integration row may be left, and the window remains in mode E for another code.
TEST_P(TipoEmUso, NaoExclui)
{
  // DOCUREC may be absent from the test database, and one of the cases inserts into it.
  if (!TFuncoesBD::FExisteTabela(conexao(), "DOCUREC"))
    executar("create table DOCUREC (CODEMPRESA VARCHAR(2), TIPODOCTO VARCHAR(2), CODDOCTO VARCHAR(15), "
             "CODCLIENTE VARCHAR(8))");
  executar(QString::fromLatin1(GetParam().preparo));
  abreTipoDoc();
  bt("BtExc")->click();
  ed("TipoDocto")->setText("DP");
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(novasMensagens(),
            QStringList{"Não é possível excluir pois este registro está sendo utilizado por outras tabelas."});
  EXPECT_EQ(contagem("select count(*) from TIPODOC where TIPODOCTO = 'DP'"), 1);
  EXPECT_EQ(contagem("select count(*) from MVINTEG"), 0);
  EXPECT_EQ(j()->Opcao(), "E");
}

// Each case refers to DP from a different place: two document tables and three parameter columns.
// The update forms need a row already present in PARAFAT and PARANF, since an update that matches
// nothing would leave DP unused.
INSTANTIATE_TEST_SUITE_P(
  Tabela, TipoEmUso,
  ::testing::Values(
    TCasoUso{"insert into DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE) values ('01', 'DP', '1', '00000001')"},
    TCasoUso{"insert into DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, DT_VENCIMENTO) "
             "values ('01', 'DP', '1', '000001', '2024-01-10')"},
    TCasoUso{"update PARAFAT set TIPODOCTOPED = 'DP'"},
    TCasoUso{"update PARAFAT set TIPODOCTONF = 'DP'"},
    TCasoUso{"update PARANF set TIPODOCTONFS = 'DP'"}));

// A deletion started from a type already on screen asks at once, without a code being typed, so
// the answer is queued before the click.
TEST_F(TiposDocumento, ExclusaoGravaAIntegracaoEApaga)
{
  abreTipoDoc();
  bt("BtCons")->click();
  ed("TipoDocto")->setText("BL");
  tecla(Qt::Key_Return, "\r");
  mensagens->responder(true);
  bt("BtExc")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Confirma exclusão deste tipo de documento?"});
  EXPECT_EQ(contagem("select count(*) from TIPODOC where TIPODOCTO = 'BL'"), 0);
  EXPECT_EQ(valor("select ACAO || TABELA || CHAVE from MVINTEG").toString(), "ETIPODOCBL");
}

// Delete in the search grid must neither ask nor erase. Typing N moves the current row to NF. Esc
// then means three things in turn: leave the grid, leave the consultation, and close the idle
// window.
TEST_F(TiposDocumento, PesquisaSemTeclaDeleteEEsc)
{
  abreTipoDoc();
  bt("BtPesq")->click();
  EXPECT_EQ(j()->grade()->objectName(), "DBGrid1");
  EXPECT_EQ(j()->grade()->coluna(1).titulo, "Tipo de Docto");
  tecla(Qt::Key_Delete);
  EXPECT_TRUE(mensagens->caixas().isEmpty());
  EXPECT_EQ(contagem("select count(*) from TIPODOC"), 3);
  digita("N");
  EXPECT_EQ(j()->tabela()->texto("TIPODOCTO"), "NF");
  tecla(Qt::Key_Escape);  // as Voltar
  EXPECT_EQ(j()->Opcao(), "");
  EXPECT_EQ(ed("TipoDocto")->text(), "");
  bt("BtCons")->click();
  tecla(Qt::Key_Escape);  // Consulta: back to idle
  ASSERT_TRUE(janela);
  EXPECT_EQ(j()->Opcao(), "");
  tecla(Qt::Key_Escape);  // idle: closes
  // A window closed by Qt may be destroyed through a deferred event. Delivering those events now
  // lets the guarded pointer become null before it is read.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(janela);
}

TEST_F(TiposDocumento, ListaImprimeOTipoNaColunaCinco)
{
  // The printer port of the report is set to a file beside the test database, so the printed text
  // can be read back.
  const QString porta = QFileInfo(caminhoBanco()).absolutePath() + "/tipos.prn";
  TDadosImpressao::PDescarta();
  executar(QStringLiteral("insert into RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, "
                          "LINHASRODAPE, PORTA) values ('PAG', 'CadTipoD', '*DEFAULT*', 66, 0, 0, '%1')")
             .arg(porta));
  // The modal dialog is replaced by a function that shows it, clicks BtImprimir and returns its
  // result; a real modal loop would wait for a user.
  TExecutorModal::setExecutor([](QDialog* d) {
    d->show();
    processa();
    d->findChild<QPushButton*>("BtImprimir")->click();
    processa();
    return d->result();
  });
  abreTipoDoc();
  tecla(Qt::Key_F6);
  TDadosImpressao::PDescarta();
  QFile f(porta);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString texto = QString::fromLatin1(f.readAll());
  EXPECT_TRUE(texto.contains("Relatorio Tipos de Documentos")) << texto.toStdString();
  // The heading has 17 characters and 33 blanks; the row has 5 blanks, 2 characters and 43 blanks.
  // Both add up to 50, so the descriptions stand under their title.
  EXPECT_TRUE(texto.contains("Tipo de Documento" + QString(33, ' ') + "Descricao")) << texto.toStdString();
  EXPECT_TRUE(texto.contains("     BL" + QString(43, ' ') + "BOLETO")) << texto.toStdString();
  EXPECT_LT(texto.indexOf("BOLETO"), texto.indexOf("DUPLICATA"));
  EXPECT_LT(texto.indexOf("DUPLICATA"), texto.indexOf("NOTA FISCAL"));
}

// The document type is looked up here in capitals and in the next test as CadTipoDoc, so the
// catalogue must ignore case.
TEST(JanelasCadastros, MenuAbreUmaJanelaPorChave)
{
  TCatalogoJanelas::PLimpa();
  PRegistraJanelasCadastros();
  EXPECT_TRUE(TCatalogoJanelas::existe("CadTipFor"));
  EXPECT_TRUE(TCatalogoJanelas::existe("CADTIPODOC"));
  TCatalogoJanelas::PLimpa();
}

TEST_F(TiposDocumento, MenuCriaAJanelaUmaVez)
{
  TCatalogoJanelas::PLimpa();
  PRegistraJanelasCadastros();
  QWidget* a = TCatalogoJanelas::criar("CadTipoDoc", nullptr);
  // Handing the window to the fixture's pointer puts it under the same care as one opened by
  // abre(). The supplier-type window below is not handed over and is deleted by hand.
  janela = a;
  ASSERT_TRUE(qobject_cast<TCadTipoDoc*>(a));
  EXPECT_EQ(a->windowTitle(), "Cadastro de Tipos de Documentos");
  // Asking again for the same key must return the window already open, not a second one.
  EXPECT_EQ(TCatalogoJanelas::criar("CadTipoDoc", nullptr), a);
  QWidget* b = TCatalogoJanelas::criar("CadTipFor", nullptr);
  ASSERT_TRUE(qobject_cast<TCadTipFor*>(b));
  EXPECT_EQ(b->windowTitle(), "Cadastro de Tipos de Fornecedores");
  delete b;
  TCatalogoJanelas::PLimpa();
}

} // namespace
