// The payable entry window on a real database, driven through its widgets:
// every refusal of the confirmation and of a stored document with its exact
// message, an inclusion ending in the rows the writer stores, alteration and
// deletion, the guard against a document changed by another user, the
// open-documents grid, consultation with navigation, access levels, the
// search filter window with the documents its conditions find, the posted
// accounts of a shown document, and the lookup lists driven by the keyboard.
#include "ULinhasLegiveis.h"
#include "UApoioCadastros.h"
#include "UApoioPagar.h"
#include "UCliqueUsuario.h"
#include "UGestosUsuario.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UInjecaoFalhas.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/sessao/USessao.h"
#include "finance/modulos/UDmPag.h"
#include "finance/rateio/UFRatCentroC.h"
#include "payables/URegistroJanelasPayables.h"
#include "payables/entry/UFFiltroEntPag.h"
#include "payables/entry/UMovEntPag.h"
#include "parties/pesquisas/UPesqFornece.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QWindow>
#include <functional>

namespace {

// Tail shared by both operation-type refusals. It begins with \r because the message breaks there,
// so joining it to "Tipo de operação inválido." gives a two-line box that is compared whole.
const QString kMeVerifique = QStringLiteral("\rVerifique o tipo de operação ou as permissões do usuário.");
// Stem of the "cannot be altered or deleted" refusals. Some cases expect it alone, others with a
// \r and a second line giving the reason, so a change of this wording reaches both tests that use
// it.
const QString kMeNaoAltera = QStringLiteral("Documento não pode ser alterado ou excluído.");

// Turns a query into one text per row, as the expected values show: columns joined by '|', dates
// as dd/mm/yyyy, amounts with two decimals, and '-' for a null column such as the CODCART of a
// document stored without one.
QStringList meLinhas(TConexaoBanco* cn, const QString& sql) { return teste::linhasLegiveis(cn, sql); }

} // namespace

// Fixture shared by every test here. It seeds one usable row and one refused row for many of the
// lookups, and offers helpers that type into the window's widgets by object name. The connection,
// the open window in janela, the scripted message boxes in mensagens and the access level in nivel
// are inherited from TesteCadastro.
class MeEntrada : public TesteCadastro {
protected:
  // Runs the base set-up first, so the user, the dates and the rows written here are the ones the
  // window finds when a test opens it.
  void SetUp() override
  {
    TesteCadastro::SetUp();
    // This name ends up in MOVIPAG.USUARIO of an included document, where the inclusion test
    // expects ADMIN.
    UsuarioAtual = "ADMIN";
    // The movement date is held twice, as text here and as a QDate in the session. Both must say
    // 10/03/2024: the refusal cases use 11/03/2024 as the first day too late for emission and
    // entry.
    DataMovAtual = "10/03/2024";
    TSessao::get()->setDataMovimento(QDate(2024, 3, 10));
    // Rows come in accepted and refused pairs: supplier 000007 active and 000008 inactive,
    // operation 001 of type 5 and 002 of type 1, account 1010001 debit and 2010001 credit, project
    // 1 open and 2 concluded. Exactly one currency is inserted, because several tests rely on the
    // window filling in the sole currency by itself; a second IDENMOE row would break them.
    for (const char* sql : {
           "DELETE FROM PARAPAG",
           "INSERT INTO PARAPAG (OPENTDOCPAGAR, LIBERADATAEMISSAO, PEDDTENTRADA, INFCENTROCUSTO, ENTBCOCART, "
           "INFORMARHISTORICOENTDOC, USARDTMOV) VALUES ('001', 'N', 'S', 'X', 'S', 'S', 'N')",
           "DELETE FROM PARAFAT",
           "INSERT INTO PARAFAT (USACONTROLEPROJETOS) VALUES ('S')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, ATIVO, CONTACX) VALUES ('000007', 'ACME LTDA', 'S', '1010001')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, ATIVO) VALUES ('000008', 'PARADA SA', 'N')",
           "INSERT INTO FORNECE (CODFORNEC, NOME, ATIVO) VALUES ('000009', 'OUTRO FORNECEDOR', 'S')",
           "INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('DP', 'DUPLICATA')",
           "UPDATE OR INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('NF', 'NOTA FISCAL') MATCHING (TIPODOCTO)",
           "UPDATE OR INSERT INTO TIPODOC (TIPODOCTO, DESCTIPO) VALUES ('FT', 'FATURA') MATCHING (TIPODOCTO)",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATIVO, GERACTB, INFCONTACXA, STNFNAODESTACA) "
           "VALUES ('001', 'COMPRAS', '5', 'S', 'N', 'N', 'N')",
           "INSERT INTO CDOPERC (CODOPER, DESCRICAO, TPOPERACAO, ATIVO, GERACTB, STNFNAODESTACA) "
           "VALUES ('002', 'VENDAS', '1', 'S', 'N', 'N')",
           "INSERT INTO IDENMOE (CODMOEDA, DESCRICAO, SIMBOLO) VALUES ('01', 'REAL', 'R$')",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('1010001', 'DESPESAS GERAIS', 'D')",
           "INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('2010001', 'RECEITAS', 'C')",
           "INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('0000010', 'ADMINISTRACAO')",
           "INSERT INTO CARTEIR (CODCART, DESCRICAO) VALUES ('001', 'SIMPLES')",
           "INSERT INTO BANCOS (CODBANCO, NOMEBANCO) VALUES ('0341', 'BANCO TESTE')",
           "INSERT INTO PROJETOC (CODEMPRESA, CODPROJ, NOME, CODCLIENTE) VALUES ('01', 1, 'OBRA NOVA', '')",
           "INSERT INTO PROJETOC (CODEMPRESA, CODPROJ, NOME, DATACONCLUSAO, CODCLIENTE) VALUES ('01', 2, 'OBRA FEITA', "
           "'2024-01-31', '')",
         })
      executar(QString::fromUtf8(sql));
    // A later test sets columns of PARACAD with an UPDATE, which changes nothing on an empty
    // table, so one row is guaranteed here and an existing one is kept.
    if (valor("SELECT COUNT(*) FROM PARACAD").toInt() == 0) executar("INSERT INTO PARACAD (USARLOG) VALUES ('N')");
  }

public:
  // Public, like w, num and historico, because lambdas in the case tables call it through a
  // MeEntrada pointer. A TEST_F body is a derived class, and C++ gives it access to protected
  // members only through its own type.
  void executa(const QString& sql) { executar(sql); }
  // Finds a child of the open window by object name and type; the type defaults to QLineEdit, the
  // most frequent field. Both must match, so asking for the right name with the wrong widget class
  // also yields null.
  template <typename T = QLineEdit> T* w(const char* nome)
  {
    // The search starts at janela, so the same helper serves the filter window once a test has put
    // that window in janela.
    T* r = janela->findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(r, nullptr) << nome;
    return r;
  }
  // Amount fields are set and read as numbers through this type, which keeps the decimal comma and
  // the grouping of the display out of the tests.
  TNumEdit* num(const char* nome) { return w<TNumEdit>(nome); }
  // The history is an editable combo: tests write it with setEditText and read currentText, not
  // the index of a list row.
  QComboBox* historico() { return w<QComboBox>("Historico"); }

protected:
  // Opens the window by direct construction. The state test at the end opens it through the window
  // catalogue instead, and both end with the window in janela.
  TMovEntPag* abreJanela() { return abre<TMovEntPag>([] { return new TMovEntPag(); }); }
  // The cast is unchecked, so this holds only while janela is the entry window. The filter tests
  // store a TFFiltroEntPag there and must not call it.
  TMovEntPag* mov() { return static_cast<TMovEntPag*>(janela.data()); }
  // Leaves the field with Enter: its check runs.
  void enter(QWidget* campo)
  {
    // Focus comes before the key because entering a field has effects of its own here, such as the
    // history dropping its list or the sole currency being filled in. Enter then acts on a field
    // the user has really reached.
    campo->setFocus();
    teclaEm(campo, Qt::Key_Return);
  }
  QStringList linhas(const QString& sql) { return meLinhas(conexao(), sql); }

  // A stored payable of branch 01 and supplier 000007 with its entry movement.
  void documento(const QString& codDocto, const QString& extraColunas = {}, const QString& extraValores = {},
                 const QString& tipo = "DP", const QString& fornec = "000007", const QString& vencimento = "2024-04-05",
                 const QString& emissao = "2024-03-01")
  {
    // The counter is static, so it goes on growing across all tests of the process and two stored
    // documents do not share a movement number. The first call gives 000000000001, the 12
    // characters the window's own numbers have.
    static int numero = 0;
    const QString numOrd = QString::number(++numero).rightJustified(12, '0');
    // One arg call with all the texts replaces %1 to %8 in a single pass. Extra columns and values
    // each bring their own leading comma, so "NUMEROAP" with "'55'" ends the lists as "HISTORICO,
    // NUMEROAP" and "'HIST', '55'". Values must arrive already quoted. No CODCART is stored by
    // default, so a test that confirms an alteration has to supply the portfolio, either here or
    // in the field.
    executar(QStringLiteral("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, CODMOEDA, VALORDOCTO, "
                            "VALORDESC, VALORPAGO, JUROSMULTA, DT_EMISSAO, DT_VENCIMENTO, SITUACAO, SIST_MANU, CODOPER, "
                            "NUMORD, ORDEM, HISTORICO%1) VALUES ('01', '%2', '%3', '%4', '01', 100, 0, 0, 0, '%5', "
                            "'%6', '1', 'M', '001', '%7', '1', 'HIST'%8)")
               .arg(extraColunas.isEmpty() ? QString() : ", " + extraColunas, tipo, codDocto, fornec, emissao,
                    vencimento, numOrd, extraValores.isEmpty() ? QString() : ", " + extraValores));
    // The entry movement, type 1, repeats the document's key, its NUMORD and its amount of 100,
    // and is dated on the emission. Keep both inserts in step: tests compare the two tables and
    // count their rows.
    executar(QStringLiteral("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, "
                            "DT_MOVIMENTO, DT_VENCIMENTO, VALORMOV, VALORDESC) VALUES ('01', '%1', '%2', '%3', '%4', "
                            "'1', '%5', '%6', 100, 0)")
               .arg(tipo, codDocto, fornec, numOrd, emissao, vencimento));
  }

  // The key of a document of supplier 000007 and type DP typed in.
  void digitaChaves(const QString& codDocto)
  {
    // The texts are set directly, without Enter, so the checks made on leaving a field have not
    // run yet. The caller chooses whether Enter on the document or the Ok button triggers them.
    w("CodFornec")->setText("000007");
    w("TipoDocto")->setText("DP");
    w("CodDocto")->setText(codDocto);
  }
  // The key typed in and the document field left with Enter: its rules run.
  void entraChaves(const QString& codDocto)
  {
    digitaChaves(codDocto);
    // Enter is pressed on the document alone; supplier and type stay exactly as set, which is why
    // digitaChaves writes them in full (000007, DP).
    enter(w("CodDocto"));
  }
  // Every dialog shown is cancelled; its title is recorded.
  void recusaDialogos(QStringList& titulos)
  {
    // The executor stands in for running a dialog modally and stays installed until another
    // replaces it. It holds the list by reference, so titulos must live as long as dialogs can
    // still be opened. The dialogs are closed without ever being shown.
    TExecutorModal::setExecutor([&titulos](QDialog* d) {
      titulos << d->windowTitle();
      d->done(QDialog::Rejected);
      return d->result();
    });
  }

  // An inclusion form that every check accepts.
  void preencheValido(const QString& codDocto)
  {
    // Call it after BtInc: branch and operation are not written here and come from what inclusion
    // proposes. Where the branch is chosen by hand, it must be chosen first, since the other
    // fields are locked until then.
    digitaChaves(codDocto);
    // Emission 05/03, entry 06/03 and due date 05/04 respect the order the confirmation demands,
    // and the first two do not pass the movement date of 10/03. Moving one of them can turn a
    // refusal case into one that fails for another reason.
    w("Dt_Emissao")->setText("05/03/2024");
    w("Dt_Entrada")->setText("06/03/2024");
    w("Dt_Vencimento")->setText("05/04/2024");
    w("CodMoeda")->setText("01");
    // 250 less a discount of 10 leaves a net 240, the figure the split and accounting tests
    // expect.
    num("ValorDocto")->setValue(250);
    num("ValorDesc")->setValue(10);
    historico()->setEditText("COMPRA DE MATERIAL");
    w("ContaCxa")->setText("1010001");
    // The portfolio is typed as 1 although the stored code is 001; the confirmation accepts the
    // short form. Project, bank and cost centre are left untouched, as an inclusion does not
    // require them.
    w("CodCart")->setText("1");
  }
};

// Each case takes a form that would be accepted, spoils one field and presses Ok. Since the rest
// is valid, the single message must come from the rule under test, and a second box would also
// fail the comparison.
TEST_F(MeEntrada, MeRecusasDaConfirmacao)
{
  documento("EXISTE");
  // AGRUPADO has no row in DOCUPAG. It is known only as a member of invoice 00000123, so the
  // refusal must come from this table, and it quotes the invoice number stored here.
  executar("INSERT INTO DOCUPAGFATURA (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, FATURA) "
           "VALUES ('01', 'DP', 'AGRUPADO', '000007', '00000123')");
  abreJanela();
  EXPECT_EQ(janela->windowTitle(), "Entrada de Documento");
  // A case is one change to the valid form and the whole text of the message it must cause, \r
  // breaks included.
  struct Caso {
    std::function<void(MeEntrada*)> muda;
    QString mensagem;
  };
  // Builds a change that sets one line edit. The inner lambda copies the two pointers, which is
  // enough because they point to string literals that outlive the call.
  auto texto = [](const char* campo, const char* valor) {
    return [=](MeEntrada* t) { t->w(campo)->setText(QString::fromUtf8(valor)); };
  };
  // Several cases sit right on a limit. 11/03/2024 is one day past the movement date and
  // 04/03/2024 one day before the emission of 05/03. A discount of 250 equals the value and is
  // refused, as only a smaller one passes. An empty due date gets "Data inválida.", unlike an
  // empty emission date, which has its own message. Operation 2 stands for 002, which exists but
  // has type 1.
  const QList<Caso> casos = {
    {texto("CodFornec", ""), "Fornecedor não pode ficar em branco."},
    {texto("CodOper", ""), "O tipo de operação não pode ficar em branco." + kMeVerifique},
    {texto("CodOper", "2"), "Tipo de operação inválido." + kMeVerifique},
    {texto("CodFornec", "99"), "Fornecedor não encontrado."},
    {texto("CodFornec", "8"), "Fornecedor está desativado."},
    {texto("TipoDocto", ""), "Tipo de documento não pode ficar em branco."},
    {texto("TipoDocto", "XX"), "Tipo de documento não encontrado."},
    {texto("TipoDocto", "FT"),
     "Documentos do tipo fatura (FT) não podem ser gerados/alterados/excluídos manualmente.\rVá para \"Movimentos -> "
     "Agrupamento de documentos (fatura)\", se deseja gerar ou estornar um documento deste tipo."},
    {texto("ContaCxa", "9999999"), "Conta caixa não cadastrada ou inválida."},
    {texto("ContaCxa", "2010001"), "Conta caixa não pode ser de crédito."},
    {texto("CodDocto", ""), "O código do documento não pode ficar em branco."},
    {texto("CodDocto", "EXISTE"), "Documento já cadastrado."},
    {texto("CodDocto", "AGRUPADO"),
     "Este documento já foi lançado anteriormente\re o mesmo hoje está agrupado na fatura 00000123."},
    {texto("Dt_Emissao", ""), "Data de emissão não pode ficar em branco."},
    {texto("Dt_Emissao", "31/02/2024"), "Data inválida."},
    {texto("Dt_Emissao", "11/03/2024"), "Data de emissão não pode ser superior a data do movimento."},
    {texto("Dt_Entrada", "11/03/2024"), "Data de entrada não pode ser superior a data do movimento."},
    {texto("Dt_Entrada", "04/03/2024"), "Data de entrada não pode ser inferior a data de emissão."},
    {texto("Dt_Vencimento", ""), "Data inválida."},
    {texto("Dt_Vencimento", "04/03/2024"), "Data de vencimento não pode ser inferior a data de emissão."},
    {texto("CodMoeda", ""), "Código de moeda não pode ficar em branco."},
    {texto("CodMoeda", "9"), "Código de moeda não encontrado."},
    {[](MeEntrada* t) { t->num("ValorDocto")->setValue(0); }, "Valor do documento deve ser maior que zero."},
    {[](MeEntrada* t) { t->num("ValorDesc")->setValue(250); },
     "Valor do desconto não pode ser superior ou igual ao valor do documento."},
    {[](MeEntrada* t) { t->historico()->setEditText(""); }, "Histórico não pode ficar em branco."},
    {texto("CodProj", "5"), "Não existe o número de projeto informado."},
    {texto("CodProj", "2"), "O projeto informado já foi concluido."},
    {texto("CodBanco", "77"), "Código não cadastrado."},
    {texto("CodCart", ""), "Carteira destino não pode ficar em branco."},
    {texto("CodCart", "5"), "Tipo de carteira não cadastrado."},
    {texto("CentroCusto", "99"), "Centro de custo não cadastrado."},
  };
  for (const Caso& c : casos) {
    // A new inclusion per case brings back the proposed branch and operation, so an emptied
    // CodOper does not leak into the next case.
    teste::clica(bt("BtInc"));
    preencheValido("NOVO1");
    c.muda(this);
    // Takes away whatever was shown while the form was being filled, so the next reading holds the
    // boxes of Ok alone.
    novasMensagens();
    teste::clica(bt("BtOk"));
    EXPECT_EQ(novasMensagens(), QStringList{c.mensagem}) << c.mensagem.toStdString();
    // A refused confirmation leaves the window in inclusion, so the user can correct the field;
    // Cancel then returns it to idle for the next round.
    EXPECT_EQ(mov()->Opcao(), "I") << c.mensagem.toStdString();
    teste::clica(bt("BtCancelar"));
  }
  // One row in each table is the EXISTE document stored at the start: none of the refused forms
  // reached the database.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM DOCUPAG"), 1);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVIPAG"), 1);
}

// Here the refusal comes while the key is being entered: leaving the document field with Enter
// loads the stored document and rejects those that may not be changed.
TEST_F(MeEntrada, MeRecusasDoDocumentoGuardado)
{
  documento("CRUZADO");
  // The crossing points to the document by branch, type, code and supplier. Its NUMORD is a fixed
  // number not taken from the document, so the refusal does not depend on matching numbers.
  executar("INSERT INTO CRUZCONTA (CODCRUZCONTA, PAGREC, ORIGEMDESTINO, CODEMPRESA, TIPODOCTO, CODDOCTO, CODAGENTE, "
           "NUMORD) VALUES (1, 'P', 'O', '01', 'DP', 'CRUZADO', '000007', '000000000099')");
  documento("LIQUIDADO");
  // The helper takes a condition on the document and pays it in full, leaving a settled document.
  pgLiquidaPorInteiro(conexao(), "CODDOCTO = 'LIQUIDADO'");
  documento("BORDERO", "NUMEROAP", "'55'");
  // Project 2 is the one seeded with a conclusion date; project 1 would not cause the refusal.
  documento("PROJETO", "CODPROJ", "2");
  documento("ORDEM2");
  executar("UPDATE DOCUPAG SET ORDEM = '2' WHERE CODDOCTO = 'ORDEM2'");
  // The grouping row names a different document, N1 of type NF. What ties it to this one is the
  // invoice number: 00000123 is the part of the code before "-01", and that is enough for the
  // window to treat it as a grouped document.
  documento("00000123-01");
  executar("INSERT INTO DOCUPAGFATURA (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, FATURA) "
           "VALUES ('01', 'NF', 'N1', '000007', '00000123')");
  abreJanela();
  // modoDepois is the mode expected after the refusal: a letter means the window stays in that
  // mode waiting for another key, an empty text means it fell back to idle. Crossed and grouped
  // documents end the mode; the others keep it.
  struct Caso {
    const char *botao, *documento;
    QString mensagem;
    const char* modoDepois;
  } casos[] = {
    {"BtAlt", "CRUZADO",
     "Documento gerado ou liquidado atravez de um Cruzamento de Contas\ro mesmo não poderá ser alterado ou excluido.",
     ""},
    {"BtExc", "CRUZADO",
     "Documento gerado ou liquidado atravez de um Cruzamento de Contas\ro mesmo não poderá ser alterado ou excluido.",
     ""},
    {"BtAlt", "LIQUIDADO", kMeNaoAltera, "A"},
    {"BtExc", "LIQUIDADO", kMeNaoAltera, "E"},
    {"BtAlt", "BORDERO", kMeNaoAltera + "\rEste documento pertence ao bordero: 55.", "A"},
    {"BtAlt", "PROJETO", kMeNaoAltera + "\rEste documento pertence a um projeto já finalizado: 2", "A"},
    {"BtAlt", "ORDEM2", "Movimentos incompatíveis.", "A"},
    {"BtCons", "ORDEM2", "Movimentos incompatíveis.", "C"},
    {"BtAlt", "00000123-01", "Documento agrupado não pode ser alterado ou excluído.", ""},
    {"BtExc", "00000123-01", "Documento agrupado não pode ser alterado ou excluído.", ""},
    {"BtAlt", "NENHUM", "Documento não cadastrado.", "A"},
  };
  for (const Caso& c : casos) {
    teste::clica(bt(c.botao));
    digitaChaves(QString::fromUtf8(c.documento));
    // Read here and not before the key is typed, so that only what Enter shows is compared.
    novasMensagens();
    enter(w("CodDocto"));
    EXPECT_EQ(novasMensagens(), QStringList{c.mensagem}) << c.botao << " " << c.documento;
    EXPECT_EQ(mov()->Opcao(), QString::fromLatin1(c.modoDepois)) << c.botao << " " << c.documento;
    // The rejected code is cleared in each case, whether or not the mode survives.
    EXPECT_EQ(w("CodDocto")->text(), "") << c.documento;
    // Only a window still in a mode is cancelled; the cases that end in idle can go straight to
    // the next button.
    if (!mov()->Opcao().isEmpty()) teste::clica(bt("BtCancelar"));
  }
  // In consultation the documents that cannot be altered are still shown.
  for (const char* doc : {"CRUZADO", "LIQUIDADO", "BORDERO", "PROJETO"}) {
    // ORDEM2 is absent from this list because consultation refuses it too, as the table above has
    // it with BtCons.
    teste::clica(bt("BtCons"));
    entraChaves(doc);
    EXPECT_EQ(novasMensagens(), QStringList()) << doc;
    EXPECT_TRUE(mov()->documentoMostrado()) << doc;
    EXPECT_EQ(w("CodDocto")->text(), doc);
    teste::clica(bt("BtCancelar"));
  }
  // All six documents are still stored, including those on which deletion was tried.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM DOCUPAG"), 6);
}

// Walks an inclusion field by field, checking at each Enter the normalised code, the looked-up
// name and where the focus goes, and then the two rows written by Ok.
TEST_F(MeEntrada, MeInclusaoPelosCamposGravaDocumentoEMovimento)
{
  abreJanela();
  teste::clica(bt("BtInc"));
  EXPECT_EQ(mov()->textoStatus(), "Inclusão");
  // Branch, operation and currency are proposed: the operation comes from OPENTDOCPAGAR in
  // PARAPAG. As it is already filled, the focus starts on the supplier; without that parameter it
  // starts on the operation.
  EXPECT_EQ(w("CodEmpresa")->text(), "01");
  EXPECT_EQ(w("CodOper")->text(), "001");
  EXPECT_EQ(w("CodMoeda")->text(), "01");
  EXPECT_EQ(foco(), w("CodFornec"));
  // Enter pads the code to six digits, 7 becoming 000007, before the name is looked up.
  w("CodFornec")->setText("7");
  enter(w("CodFornec"));
  EXPECT_EQ(w("CodFornec")->text(), "000007");
  EXPECT_EQ(w("MostraFornec")->text(), "ACME LTDA");
  // The supplier's cash account is proposed.
  EXPECT_EQ(w("ContaCxa")->text(), "10.10.001");
  EXPECT_EQ(foco(), w("TipoDocto"));
  // Type and document are typed in small letters and kept in capitals: dp is shown as DP, and
  // nf-100 is stored as NF-100.
  w("TipoDocto")->setText("dp");
  enter(w("TipoDocto"));
  EXPECT_EQ(w("TipoDocto")->text(), "DP");
  EXPECT_EQ(foco(), w("CodDocto"));
  w("CodDocto")->setText("nf-100");
  enter(w("CodDocto"));
  // The situation text is padded with blanks to 16 characters, and the comparison includes them.
  EXPECT_EQ(w("DescSituacao")->text(), "Aberto          ");
  w("Dt_Emissao")->setText("05/03/2024");
  enter(w("Dt_Emissao"));
  w("Dt_Entrada")->setText("06/03/2024");
  enter(w("Dt_Entrada"));
  w("Dt_Vencimento")->setText("05/04/2024");
  enter(w("Dt_Vencimento"));
  w("CodProj")->setText("1");
  // Emptied on purpose: inclusion has already proposed the currency, and the step from the project
  // into a blank field is what shows it being filled in and passed over to the value.
  w("CodMoeda")->clear();
  enter(w("CodProj"));
  // The only currency is put in place on entering its field with Enter.
  EXPECT_EQ(w("CodMoeda")->text(), "01");
  EXPECT_EQ(foco(), num("ValorDocto"));
  num("ValorDocto")->setValue(1250.40);
  enter(num("ValorDocto"));
  num("ValorDesc")->setValue(50.40);
  enter(num("ValorDesc"));
  // The project has no name field in this check; its identification is given as the tooltip of the
  // code.
  EXPECT_EQ(w("CodProj")->toolTip(), "Identificação: OBRA NOVA");
  historico()->setEditText("COMPRA DE MATERIAL");
  w("CentroCusto")->setText("10");
  enter(w("CentroCusto"));
  EXPECT_EQ(w("CentroCusto")->text(), "0000010");
  w("CodBanco")->setText("341");
  enter(w("CodBanco"));
  w("CodCart")->setText("1");
  enter(w("CodCart"));
  EXPECT_EQ(w("CodCart")->text(), "001");
  w<QPlainTextEdit>("Anotacoes")->setPlainText("entregar na portaria");
  // No box so far means every field check passed on its own, and the reading empties the list
  // before Ok is judged.
  EXPECT_EQ(novasMensagens(), QStringList());
  teste::clica(bt("BtOk"));
  EXPECT_EQ(novasMensagens(), QStringList());

  // VALORPAGO, SITUACAO and ORDEM were not typed: the writer sets them to 0, 1 and 1. The cash
  // account was proposed as 10.10.001 and is stored without the dots of its mask.
  EXPECT_EQ(linhas("SELECT CODEMPRESA, CODFORNEC, TIPODOCTO, CODDOCTO, SITUACAO, DT_EMISSAO, DT_ENTRADA, "
                   "DT_VENCIMENTO, VALORDOCTO, VALORDESC, VALORPAGO, HISTORICO, CODMOEDA, CODOPER, CODBCOPGTO, "
                   "CODCART, ORDEM, CODPROJ, CONTACXA, CENTROCUSTO, ANOTACOES FROM DOCUPAG"),
            QStringList{"01|000007|DP|NF-100|1|05/03/2024|06/03/2024|05/04/2024|1250.40|50.40|0.00|COMPRA DE "
                        "MATERIAL|01|001|0341|001|1|1|1010001|0000010|entregar na portaria"});
  // The last column condenses the link between the tables: S when the movement carries the
  // document's own NUMORD with all 12 characters. DT_MOVIMENTO is the emission of 05/03, neither
  // the entry date of 06/03 nor the movement date of 10/03.
  EXPECT_EQ(linhas("SELECT m.CODEMPRESA, m.TIPODOCTO, m.CODDOCTO, m.CODFORNEC, m.TIPOMOV, m.DT_MOVIMENTO, "
                   "m.DT_VENCIMENTO, m.VALORMOV, m.VALORDESC, m.USUARIO, "
                   "CASE WHEN m.NUMORD = d.NUMORD AND CHAR_LENGTH(m.NUMORD) = 12 THEN 'S' ELSE 'N' END "
                   "FROM MOVIPAG m JOIN DOCUPAG d ON d.CODDOCTO = m.CODDOCTO"),
            QStringList{"01|DP|NF-100|000007|1|05/03/2024|05/04/2024|1250.40|50.40|ADMIN|S"});
  // The window stays in inclusion for the next document.
  EXPECT_EQ(mov()->Opcao(), "I");
  EXPECT_EQ(w("CodOper")->text(), "001");
  EXPECT_EQ(w("CodDocto")->text(), "");
  EXPECT_EQ(w("CodFornec")->text(), "");
  EXPECT_EQ(foco(), w("CodFornec"));
}

// The accounting of an inclusion reads the supplier's complement of the
// branch from the window's payables module: the debit account comes from the
// supplier's COMPFORNECE row of branch 01, and the module is left on it.
TEST_F(MeEntrada, MeContabilizacaoLeOComplementoDoFornecedorPeloModuloDaJanela)
{
  // The configuration makes one posting line. Its formula gives 250 - 10 = 240; the credit alias
  // FORN is fixed on account 201, while the debit alias COMPL names a table and a field,
  // CompFornece.ContaRedu, and so yields 302 from the supplier's row. GERACTB must be turned on,
  // since the fixture seeds operation 001 without posting.
  for (const char* sql : {
         "DELETE FROM PARAINT", "INSERT INTO PARAINT (IMPCONTASPAGAR) VALUES ('S')",
         "DELETE FROM PARACTB", "INSERT INTO PARACTB (CONTASPORFILIAL) VALUES ('N')",
         "UPDATE FILIAIS SET LANCINICIO = '2024-01-01', LANCFIM = '2024-12-31' WHERE CODEMPRESA = '01'",
         "UPDATE CDOPERC SET GERACTB = 'S' WHERE CODOPER = '001'",
         "INSERT INTO COMPFORNECE (CODEMPRESA, CODFORNEC, CONTAREDU) VALUES ('01', '000007', 302)",
         "INSERT INTO INTCONTABILC (CODEMPRESA, CODOPER, FORM, TPCONTABPOSTERIOR) VALUES ('01', '001', 'F', 1)",
         "INSERT INTO INTCONTABILI (CODEMPRESA, CODOPER, FORM, FORMULA, CREDITO, DEBITO, CODIGOHIS) VALUES "
         "('01', '001', 'L1', 'TAB_DocuPag.ValorDocto - TAB_DocuPag.ValorDesc', 'FORN', 'COMPL', '1')",
         "INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) VALUES ('FORN', '01', 'CR', 201)",
         "INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, TABELA, CAMPO) "
         "VALUES ('COMPL', '01', 'AT', 'CompFornece', 'ContaRedu')",
         "INSERT INTO HISTCTB (CODIGOHIS, DESCRICAO) VALUES ('00001', 'COMPRA')",
         "INSERT INTO CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) VALUES (201, '01', '2.1.01', 'FORNECEDORES')",
         "INSERT INTO CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) VALUES (302, '01', '3.1.02', 'MATERIAL')",
       })
    executar(QString::fromUtf8(sql));
  abreJanela();
  teste::clica(bt("BtInc"));
  preencheValido("CTB-1");
  teste::clica(bt("BtOk"));
  EXPECT_EQ(novasMensagens(), QStringList());
  // One credit and one debit of the net 240. Account 302 can come only from the supplier's
  // complement, as no alias holds it.
  EXPECT_EQ(linhas("SELECT NATUREZA, CONTAREDU, VALORLANC FROM LANCCTB WHERE CODDOCTO = 'CTB-1' ORDER BY SEQUENCIA"),
            (QStringList{"C|201|240.00", "D|302|240.00"}));
  // The reference is to the window's own query, not a copy: it must still be open and positioned
  // after the inclusion. The check on Active is an ASSERT because the field readings below need an
  // open query.
  TConsulta& complemento = mov()->DmPag()->CompFornece();
  ASSERT_TRUE(complemento.Active());
  EXPECT_EQ(complemento.FieldByName("CODFORNEC").AsString().trimmed(), "000007");
  EXPECT_EQ(complemento.FieldByName("CONTAREDU").AsInteger(), 302);
}

// One document is included, altered and deleted through the window, each time with its key typed
// in, so every stage works on what the one before left in the database.
TEST_F(MeEntrada, MeAlteracaoEExclusaoPelaJanela)
{
  abreJanela();
  teste::clica(bt("BtInc"));
  preencheValido("ALT-1");
  teste::clica(bt("BtOk"));
  // An ASSERT, since nothing below means anything if the document was not written.
  ASSERT_EQ(novasMensagens(), QStringList());
  // After writing, the window stays in inclusion for another document, so the mode has to be
  // cancelled before alteration can be chosen.
  teste::clica(bt("BtCancelar"));

  // Alteration with the key typed: the document is shown and its values change.
  teste::clica(bt("BtAlt"));
  EXPECT_EQ(mov()->textoStatus(), "Alteração");
  entraChaves("ALT-1");
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(num("ValorDocto")->Value(), 250);
  EXPECT_EQ(w("CodOper")->text(), "001");
  // Once the document is loaded, its key and its operation are locked: an alteration cannot turn
  // it into another document.
  EXPECT_FALSE(w("CodDocto")->isEnabled());
  EXPECT_FALSE(w("CodOper")->isEnabled());
  num("ValorDocto")->setValue(300);
  w("Dt_Vencimento")->setText("20/04/2024");
  historico()->setEditText("VALOR CORRIGIDO");
  teste::clica(bt("BtOk"));
  EXPECT_EQ(novasMensagens(), QStringList());
  // The discount was not touched and stays at 10, beside the new value of 300.
  EXPECT_EQ(linhas("SELECT VALORDOCTO, VALORDESC, DT_VENCIMENTO, HISTORICO, SITUACAO FROM DOCUPAG"),
            QStringList{"300.00|10.00|20/04/2024|VALOR CORRIGIDO|1"});
  // The entry movement follows the value; its due date stays as entered.
  EXPECT_EQ(linhas("SELECT TIPOMOV, VALORMOV, DT_VENCIMENTO FROM MOVIPAG"), QStringList{"1|300.00|05/04/2024"});
  // Ready for the next alteration.
  EXPECT_EQ(mov()->Opcao(), "A");
  EXPECT_TRUE(w("CodDocto")->isEnabled());
  EXPECT_EQ(w("CodDocto")->text(), "");
  teste::clica(bt("BtCancelar"));

  // Deletion with the key typed: Enter on the document asks and deletes.
  teste::clica(bt("BtExc"));
  digitaChaves("ALT-1");
  // The answer is queued before Enter, because the question is asked inside that key press. No
  // keeps the document, and the same question is then answered with Yes.
  mensagens->responder(false);
  enter(w("CodDocto"));
  EXPECT_EQ(novasMensagens(), QStringList{"Confirma exclusão?"});
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM DOCUPAG"), 1);
  digitaChaves("ALT-1");
  mensagens->responder(true);
  enter(w("CodDocto"));
  EXPECT_EQ(novasMensagens(), QStringList{"Confirma exclusão?"});
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM DOCUPAG"), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVIPAG"), 0);
  // After a deletion the window remains in that mode with its key fields open for the next
  // document.
  EXPECT_EQ(mov()->Opcao(), "E");
  EXPECT_TRUE(w("CodFornec")->isEnabled());
}

// A history longer than the field takes (written by an import) is shown
// whole and kept by an alteration that changes only the value; a new
// document takes the field's own limit again.
TEST_F(MeEntrada, MeHistoricoLongoGuardadoNaAlteracao)
{
  const QString longo = QString("PAGAMENTO IMPORTADO ").repeated(9).trimmed();  // 179 characters
  // The portfolio is stored with the document so that Ok accepts the alteration without another
  // field being touched; the history must survive a change made to the value alone.
  documento("LONGO-1", "CODCART", "'001'");
  executar("UPDATE DOCUPAG SET HISTORICO = '" + longo + "'");
  abreJanela();
  teste::clica(bt("BtAlt"));
  entraChaves("LONGO-1");
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(historico()->currentText(), longo);
  num("ValorDocto")->setValue(120);
  teste::clica(bt("BtOk"));
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(linhas("SELECT VALORDOCTO, HISTORICO FROM DOCUPAG"), QStringList{"120.00|" + longo});
  teste::clica(bt("BtCancelar"));
  teste::clica(bt("BtInc"));
  historico()->setFocus();
  historico()->lineEdit()->selectAll();
  // 120 characters are typed as keys and 100 remain. The limit applies to typing in a new
  // document, while the 179 characters above were loaded and written back whole. The selection
  // made first lets the typed text replace what the field holds.
  digita(QString(120, QLatin1Char('H')));
  EXPECT_EQ(historico()->currentText(), QString(100, QLatin1Char('H')));
}

// Deletion confirmed with Ok: a database error while the situation is read
// again shows the deletion's writing error and deletes nothing.
TEST_F(MeEntrada, MeErroNaReleituraDaExclusaoPeloOk)
{
  documento("ERR-1", "CODCART", "'001'");
  abreJanela();
  TConexaoBanco* cn = TConexoesPrograma::get()->CnOrvalis();
  teste::clica(bt("BtExc"));
  digitaChaves("ERR-1");
  // First counted, answering No to the question: which statement re-reads.
  TInjecaoFalhas::armar(0, cn);
  // With No as the answer the first pass deletes nothing, so the second finds the same document
  // and runs the same sequence.
  mensagens->responder(false);
  teste::clica(bt("BtOk"));
  const QStringList textos = TInjecaoFalhas::textos();
  TInjecaoFalhas::desarmar();
  ASSERT_EQ(novasMensagens(), QStringList{"Confirma exclusão?"});
  int n = 0;
  // Positions count from one, hence i + 1: a match at index 4 arms statement 5. The loop does not
  // stop at a match, so the last reading of the situation wins.
  for (int i = 0; i < textos.size(); ++i)
    if (textos.at(i).contains("Select SITUACAO From DOCUPAG")) n = i + 1;
  // Zero would arm a mere count in the second pass, so the test stops here and prints the recorded
  // statements.
  ASSERT_GT(n, 0) << textos.join('\n').toStdString();

  // The deletion starts again from idle with the key typed anew, which keeps the number and order
  // of statements equal to the counted pass.
  teste::clica(bt("BtCancelar"));
  teste::clica(bt("BtExc"));
  digitaChaves("ERR-1");
  TInjecaoFalhas::armar(n, cn);
  // No answer is queued for this click: the failure is expected to produce the error as its one
  // box, which the size check below confirms.
  teste::clica(bt("BtOk"));
  const bool disparou = TInjecaoFalhas::disparou();
  TInjecaoFalhas::desarmar();
  // Without this check an unchanged document could merely mean that the armed statement was not
  // reached.
  ASSERT_TRUE(disparou);
  const QStringList m = novasMensagens();
  ASSERT_EQ(m.size(), 1) << m.join('|').toStdString();
  // The message is checked in three parts: the program's opening with the document code, the
  // injected error text in the middle, and the closing line saying that the writing was cancelled.
  EXPECT_TRUE(m.first().startsWith("Ocorreu um erro ao fazer a gravação da exclusão do documeto ERR-1 no Banco de "
                                   "Dados: \r"))
    << m.first().toStdString();
  EXPECT_TRUE(m.first().contains(TInjecaoFalhas::mensagem(n))) << m.first().toStdString();
  EXPECT_TRUE(m.first().endsWith("\rToda gravação foi cancelada.")) << m.first().toStdString();
  EXPECT_EQ(mensagens->caixas().last().tipo, TTipoMensagem::Alerta);
  // Document and entry movement are both still there, so neither half of the deletion was kept.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM DOCUPAG"), 1);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MOVIPAG"), 1);
}

// Consultation places the typed document within a set that can be browsed, and the shown document
// can then be altered or deleted without its key being typed again.
TEST_F(MeEntrada, MeDocumentoMostradoAlteradoEExcluidoComNavegacao)
{
  // The due dates of 1, 2 and 3 April give the browsing order A1, B2, C3. C3 belongs to another
  // supplier, so moving on to it shows that the set is not limited to the supplier typed.
  documento("A1", {}, {}, "DP", "000007", "2024-04-01");
  documento("B2", {}, {}, "DP", "000007", "2024-04-02");
  documento("C3", {}, {}, "DP", "000009", "2024-04-03");
  abreJanela();
  teste::clica(bt("BtCons"));
  EXPECT_EQ(habilitados({"BtCons", "BtInc", "BtOk", "BtCancelar"}), QStringList({"BtOk", "BtCancelar"}));
  entraChaves("B2");
  EXPECT_TRUE(mov()->documentoMostrado());
  // The position counts from zero: A1 is 0, B2 is 1, C3 is 2.
  EXPECT_EQ(mov()->posicaoConjunto(), 1);
  EXPECT_EQ(w("DescSituacao")->text(), "Aberto          ");
  EXPECT_FALSE(w("Dt_Emissao")->isEnabled());
  EXPECT_FALSE(bt("BtOk")->isEnabled());
  // With a document shown, Ok is disabled and new modes are limited to altering or deleting that
  // document; inclusion, consultation and search wait for Cancel.
  EXPECT_EQ(habilitados({"BtAnterior", "BtProximo", "BtAlt", "BtExc", "BtInc", "BtCons", "BtPesq"}),
            QStringList({"BtAnterior", "BtProximo", "BtAlt", "BtExc"}));
  teste::clica(bt("BtProximo"));
  EXPECT_EQ(w("CodDocto")->text(), "C3");
  EXPECT_EQ(w("MostraFornec")->text(), "OUTRO FORNECEDOR");
  teste::clica(bt("BtProximo"));  // past the last: the first
  EXPECT_EQ(w("CodDocto")->text(), "A1");
  teste::clica(bt("BtAnterior"));  // before the first: the last
  EXPECT_EQ(w("CodDocto")->text(), "C3");

  // Alteration of the shown document: the key stays, the document stays shown.
  teste::clica(bt("BtAlt"));
  EXPECT_EQ(mov()->Opcao(), "A");
  EXPECT_FALSE(w("CodDocto")->isEnabled());
  EXPECT_TRUE(w("Dt_Emissao")->isEnabled());
  num("ValorDocto")->setValue(180);
  w("CodMoeda")->setText("01");
  // documento() stores no portfolio, and the confirmation refuses a blank one, so it is supplied
  // here.
  w("CodCart")->setText("001");
  teste::clica(bt("BtOk"));
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(linhas("SELECT CODDOCTO, VALORDOCTO FROM DOCUPAG ORDER BY CODDOCTO"),
            QStringList({"A1|100.00", "B2|100.00", "C3|180.00"}));
  // After writing, the same document stays shown and Ok is disabled again, unlike an alteration by
  // typed key, which clears the form for the next one.
  EXPECT_TRUE(mov()->documentoMostrado());
  EXPECT_EQ(w("CodDocto")->text(), "C3");
  EXPECT_FALSE(bt("BtOk")->isEnabled());

  // Deletion of the shown document leaves the window idle.
  mensagens->responder(true);
  teste::clica(bt("BtExc"));
  EXPECT_EQ(novasMensagens(), QStringList{"Confirma exclusão?"});
  EXPECT_EQ(linhas("SELECT CODDOCTO FROM DOCUPAG ORDER BY CODDOCTO"), QStringList({"A1", "B2"}));
  // With its document gone there is nothing to show, so the window goes idle and does not move to
  // a neighbour.
  EXPECT_EQ(mov()->Opcao(), "");
  EXPECT_FALSE(mov()->documentoMostrado());
}

// The refusals met when BtAlt or BtExc is pressed on a document already shown. Their wording
// differs from the refusals of a typed key, and alteration and deletion differ from each other, so
// each text is listed separately.
TEST_F(MeEntrada, MeDocumentoMostradoRecusaAlteracaoEExclusao)
{
  // An empty prepara means the case uses the state the previous one left on the same document. The
  // order of the rows therefore matters: the first case of X1, X2 and X3 each sets up the second.
  struct Caso {
    const char* documento;
    std::function<void(MeEntrada*)> prepara;
    const char* botao;
    QString mensagem;
  } casos[] = {
    {"X1",
     [](MeEntrada* t) {
       t->executa("INSERT INTO CRUZCONTA (CODCRUZCONTA, PAGREC, ORIGEMDESTINO, CODEMPRESA, TIPODOCTO, CODDOCTO, "
                   "CODAGENTE, NUMORD) VALUES (1, 'P', 'O', '01', 'DP', 'X1', '000007', '000000000099')");
     },
     "BtAlt", "Documento gerado ou liquidado através de um cruzamento de contas\ro mesmo não poderá ser alterado."},
    {"X1", {}, "BtExc", "Documento gerado ou liquidado atravez de um cruzamento de contas\ro mesmo não poderá ser excluído."},
    {"X2", [](MeEntrada* t) { t->executa("UPDATE DOCUPAG SET SITUACAO = '5' WHERE CODDOCTO = 'X2'"); }, "BtAlt",
     kMeNaoAltera + "\rO mesmo não está na situação \"em aberto\"."},
    {"X2", {}, "BtExc", kMeNaoAltera},
    {"X3", [](MeEntrada* t) { t->executa("UPDATE DOCUPAG SET NUMEROAP = '77' WHERE CODDOCTO = 'X3'"); }, "BtAlt",
     kMeNaoAltera + "\rEste documento pertence ao bordero: 77"},
    {"X3", {}, "BtExc", kMeNaoAltera + "\rEste documento pertence ao bordero: 77 "},
  };
  for (const char* d : {"X1", "X2", "X3"}) documento(d);
  abreJanela();
  for (const Caso& c : casos) {
    // The change is made before the consultation, so the document is loaded with the state that
    // has to be refused.
    if (c.prepara) c.prepara(this);
    teste::clica(bt("BtCons"));
    entraChaves(c.documento);
    novasMensagens();
    teste::clica(bt(c.botao));
    EXPECT_EQ(novasMensagens(), QStringList{c.mensagem}) << c.botao << " " << c.documento;
    // A refused button drops the shown document and leaves the window idle.
    EXPECT_EQ(mov()->Opcao(), "") << c.documento;
  }
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM DOCUPAG"), 3);
}

TEST_F(MeEntrada, MeAlteracaoRecusadaQuandoOutroUsuarioMudouASituacao)
{
  documento("CONC");
  abreJanela();
  teste::clica(bt("BtAlt"));
  entraChaves("CONC");
  w("CodCart")->setText("001");
  num("ValorDocto")->setValue(999);
  // Written directly to the table after the window has loaded the document, as another user would
  // do. The situation moves from 1 to 4 while the window still holds the old one.
  executar("UPDATE DOCUPAG SET SITUACAO = '4' WHERE CODDOCTO = 'CONC'");
  novasMensagens();
  teste::clica(bt("BtOk"));
  EXPECT_EQ(novasMensagens(),
            QStringList{"Não será possível alterar este título, pois o mesmo já foi alterado por outro usuário."});
  // The 999 typed in the window is not stored, and the situation 4 written by the other user is
  // kept.
  EXPECT_EQ(linhas("SELECT VALORDOCTO, SITUACAO FROM DOCUPAG"), QStringList{"100.00|4"});
  EXPECT_EQ(mov()->Opcao(), "");
}

// Another workstation altered or paid the shown document after it was shown,
// keeping its situation: the alteration typed here is refused all the same
// and what the other wrote stays.
TEST_F(MeEntrada, MeAlteracaoRecusadaQuandoOutroUsuarioAlterouODocumento)
{
  // outro may hold several statements separated by semicolons, with %1 for the document code.
  // depois lists value, due date, history and paid amount as they must stand after the refusal.
  const struct {
    const char* nome;
    const char* outro;   // what the other workstation committed
    const char* depois;  // DOCUPAG as it left it
  } casos[] = {
    {"valor",
     "UPDATE DOCUPAG SET VALORDOCTO = 110 WHERE CODDOCTO = '%1'; UPDATE MOVIPAG SET VALORMOV = 110 WHERE CODDOCTO = '%1'",
     "110.00|05/04/2024|HIST|0.00"},
    {"vencimento", "UPDATE DOCUPAG SET DT_VENCIMENTO = '2024-04-20' WHERE CODDOCTO = '%1'", "100.00|20/04/2024|HIST|0.00"},
    {"historico", "UPDATE DOCUPAG SET HISTORICO = 'OUTRO' WHERE CODDOCTO = '%1'", "100.00|05/04/2024|OUTRO|0.00"},
    {"pagamento", "UPDATE DOCUPAG SET VALORPAGO = 30 WHERE CODDOCTO = '%1'", "100.00|05/04/2024|HIST|30.00"},
  };
  abreJanela();
  for (const auto& c : casos) {
    // The code comes from the first six letters of the case name: "vencimento" gives OUT-VENCIM.
    // Each case so works on a document of its own.
    const QString doc = QStringLiteral("OUT-") + QString::fromLatin1(c.nome).left(6).toUpper();
    documento(doc);
    teste::clica(bt("BtAlt"));
    entraChaves(doc);
    // The window has to hold the value of 100 before the other user's change; otherwise it would
    // be comparing with the new row and have nothing to refuse.
    ASSERT_EQ(num("ValorDocto")->Value(), 100) << c.nome;
    w("CodCart")->setText("001");
    num("ValorDocto")->setValue(130);
    // arg replaces every %1 in the text, so the "valor" case becomes two statements for the same
    // document, one per table, and split runs them one by one.
    for (const QString& sql : QString::fromLatin1(c.outro).arg(doc).split(';')) executar(sql.trimmed());
    novasMensagens();
    teste::clica(bt("BtOk"));
    EXPECT_EQ(novasMensagens(),
              QStringList{"Não será possível alterar este título, pois o mesmo já foi alterado por outro usuário."})
      << c.nome;
    EXPECT_EQ(linhas("SELECT VALORDOCTO, DT_VENCIMENTO, HISTORICO, VALORPAGO FROM DOCUPAG WHERE CODDOCTO = '" + doc + "'"),
              QStringList{QString::fromLatin1(c.depois)})
      << c.nome;
    // A refusal must also close the transaction it was found in; one left open would hold on to
    // the rows and reach into the next case.
    EXPECT_FALSE(TConexoesPrograma::get()->DbOrvalis()->emTransacao()) << c.nome;
    teste::clica(bt("BtCancelar"));
    executar("UPDATE DOCUPAG SET VALORPAGO = 0 WHERE CODDOCTO = '" + doc + "'");
  }
}

// A script that also notes the boxes shown while the program's database had
// a transaction open.
class TRoteiroComTransacao : public TRoteiroMensagens {
public:
  // Texts of the boxes shown inside a transaction. The test expects it to stay empty, since a box
  // waiting for the user would keep the transaction open meanwhile.
  QStringList duranteTransacao;
  void mostrar(TTipoMensagem tipo, const QString& titulo, const QString& texto) override
  {
    // The transaction is looked at before the base class handles the box, that is, in the state
    // the program was in when it asked for it.
    if (TConexoesPrograma::get()->DbOrvalis()->emTransacao()) duranteTransacao << texto;
    TRoteiroMensagens::mostrar(tipo, titulo, texto);
  }
};

// With the split editor in use an alteration compares the stored shares
// with value plus interest less discount: shares that add up give no
// warning; shares that differ give it once, before the transaction, and the
// alteration is written.
TEST_F(MeEntrada, MeRateioDoEditorConferidoNaAlteracao)
{
  auto roteiro = std::make_shared<TRoteiroComTransacao>();
  // Both the program's presenter and the fixture's mensagens must point to this script: the first
  // receives the boxes, the second is what the helpers of the fixture read.
  TMessageUtil::setApresentador(roteiro);
  mensagens = roteiro;
  if (contagem("SELECT COUNT(*) FROM PARANF") == 0) executar("INSERT INTO PARANF (USARATEIOCXACENTROCUSTO) VALUES ('S')");
  // The insert above covers an empty table and this update covers a row with another setting;
  // after both, the editor is in use either way.
  executar("UPDATE PARANF SET USARATEIOCXACENTROCUSTO = 'S'");
  documento("RAT-1");
  // Interest of 2.50 and a discount of 10 make the compared amount differ from the bare value by
  // -7.50, so a check that ignored either of them would warn in the first case.
  executar("UPDATE DOCUPAG SET VALORDESC = 10, JUROSMULTA = 2.5 WHERE CODDOCTO = 'RAT-1'");
  // The two shares, 1000 here and 234.06 in the next row, add up to 1234.06.
  executar("INSERT INTO RATEIOCXACENTROCUSTO (CODEMPRESA, DOCUMENTO, TIPODOCTO, CODAGENTE, TIPOORIGEM, CENTROCUSTO, "
           "CONTACX, VALOR) VALUES ('01', 'RAT-1', 'DP', '000007', 'P', '0000010', '1010001', 1000)");
  executar("INSERT INTO RATEIOCXACENTROCUSTO (CODEMPRESA, DOCUMENTO, TIPODOCTO, CODAGENTE, TIPOORIGEM, CENTROCUSTO, "
           "CONTACX, VALOR) VALUES ('01', 'RAT-1', 'DP', '000007', 'P', '0000010', '1010002', 234.06)");
  abreJanela();
  // The second case compares 1300 + 2.50 - 10.00 = 1292.50 with the same 1234.06 and so warns.
  const struct {
    double valor;
    QStringList avisos;
  } casos[] = {
    {1241.56, {}}, // 1241.56 + 2.50 - 10.00 = 1234.06, the shares' sum
    {1300, {"O valor do rateio é diferente do valor da parcela. Favor verificar na tela de Rateio."}},
  };
  for (const auto& c : casos) {
    teste::clica(bt("BtAlt"));
    entraChaves("RAT-1");
    w("CodCart")->setText("001");
    num("ValorDocto")->setValue(c.valor);
    novasMensagens();
    teste::clica(bt("BtOk"));
    EXPECT_EQ(novasMensagens(), c.avisos) << c.valor;
    EXPECT_EQ(roteiro->duranteTransacao, QStringList()) << c.valor;
    // The new value is stored in both cases: the warning informs and does not refuse.
    EXPECT_EQ(valor("SELECT VALORDOCTO FROM DOCUPAG WHERE CODDOCTO = 'RAT-1'").toDouble(), c.valor);
    teste::clica(bt("BtCancelar"));
  }
}

TEST_F(MeEntrada, MeGradeDeDocumentosAbertosDoFornecedor)
{
  // P1 is stored first but falls due after P2, so the grid's order by due date cannot be mistaken
  // for the order of insertion. PAGO is settled and OUTRO has another supplier; both must be
  // missing from the grid.
  documento("P1", {}, {}, "DP", "000007", "2024-04-10");
  documento("P2", {}, {}, "NF", "000007", "2024-04-01");
  documento("PAGO", {}, {}, "DP", "000007", "2024-04-05");
  pgLiquidaPorInteiro(conexao(), "CODDOCTO = 'PAGO'");
  documento("OUTRO", {}, {}, "DP", "000009", "2024-04-05");
  // Gives P1 an open amount of 100 + 2.50 - 10 = 92.50, which the Valor column must show in place
  // of the document value.
  executar("UPDATE DOCUPAG SET VALORDESC = 10, JUROSMULTA = 2.5 WHERE CODDOCTO = 'P1'");
  abreJanela();
  teste::clica(bt("BtAlt"));
  w("CodFornec")->setText("000007");
  enter(w("CodDocto"));  // empty document with Enter: the grid
  auto* grade = w<QTableWidget>("SgVencFor");
  ASSERT_TRUE(grade->isVisible());
  EXPECT_EQ(grade->geometry(), QRect(100, 140, 400, 167));
  // Joins one row into a single text. A cell without an item counts as empty, which matters for
  // the blank row shown when nothing is open.
  auto linha = [grade](int l) {
    QStringList r;
    for (int c = 0; c < grade->columnCount(); ++c) r << (grade->item(l, c) ? grade->item(l, c)->text() : QString());
    return r.join('|');
  };
  // Two documents and the header: the titles occupy row 0 of the table itself, so the first
  // document is at row 1.
  ASSERT_EQ(grade->rowCount(), 3);
  EXPECT_EQ(linha(0), "TD|Documento|Valor|Vencimento|Cód.Fornecedor");
  EXPECT_EQ(linha(1), "NF|P2|100,00|01/04/2024|000007");
  EXPECT_EQ(linha(2), "DP|P1|92,50|10/04/2024|000007");
  grade->setCurrentCell(2, 0);
  teclaEm(grade, Qt::Key_Return);
  EXPECT_FALSE(grade->isVisible());
  EXPECT_EQ(w("CodDocto")->text(), "P1");
  EXPECT_EQ(w("TipoDocto")->text(), "DP");
  // The form shows the document value of 100, not the 92.50 open amount of the grid.
  EXPECT_EQ(num("ValorDocto")->Value(), 100);
  EXPECT_EQ(foco(), w("Dt_Emissao"));
  teste::clica(bt("BtCancelar"));

  // No open document: only the header and one empty row.
  teste::clica(bt("BtAlt"));
  w("CodFornec")->setText("000008");
  // Supplier 000008 was seeded as inactive; it is activated so that the search is not stopped by
  // that rule and finds a supplier without documents.
  executar("UPDATE FORNECE SET ATIVO = 'S' WHERE CODFORNEC = '000008'");
  teste::clica(bt("BtPesqDoc"));
  ASSERT_EQ(grade->rowCount(), 2);
  EXPECT_EQ(linha(1), "||||");
  // Esc closes the grid alone; the alteration goes on.
  tecla(Qt::Key_Escape);
  EXPECT_FALSE(grade->isVisible());
  EXPECT_EQ(mov()->Opcao(), "A");
}

// The level is taken when the window opens, so each case opens a new one: 3 gives all modes, 2 all
// but deletion, 1 only consultation and search, 0 none.
TEST_F(MeEntrada, MeNivelDeAcessoHabilitaOsModos)
{
  struct Caso {
    const char* nivel;
    QStringList botoes;
  } casos[] = {
    {"3", {"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq"}},
    {"2", {"BtInc", "BtAlt", "BtCons", "BtPesq"}},
    {"1", {"BtCons", "BtPesq"}},
    {"0", {}},
  };
  for (const Caso& c : casos) {
    nivel = c.nivel;
    // The window of the previous level is destroyed first; on the first round there is none.
    if (janela) delete janela.data();
    abreJanela();
    EXPECT_EQ(habilitados({"BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq"}), c.botoes) << c.nivel;
  }
  // The level is asked for under the name MovEntPag, which therefore must match the name used
  // where access is granted.
  EXPECT_TRUE(niveisPedidos.contains("MovEntPag"));
  // Esc closes the idle window.
  nivel = "3";
  delete janela.data();
  abreJanela();
  // A guarded pointer turns null if closing destroys the window, so the last check can accept
  // either a destroyed window or a hidden one.
  QPointer<QWidget> j = janela;
  tecla(Qt::Key_F2);
  EXPECT_EQ(mov()->Opcao(), "I");
  // The first Esc only cancels the inclusion; it takes a second one, in idle, to close the window.
  tecla(Qt::Key_Escape);
  EXPECT_EQ(mov()->Opcao(), "");
  EXPECT_TRUE(j->isVisible());
  tecla(Qt::Key_Escape);
  processa();
  EXPECT_TRUE(j.isNull() || !j->isVisible());
}

// ---------------------------------------------------------------------------
// The search filter

class MeFiltro : public MeEntrada {
protected:
  struct Filtro {
    QString fornecedor, inicio, fim;
  };
  // The filter window answered with these fields and "&Ok".
  void respondeFiltro(const Filtro& f)
  {
    // The answer is captured by value because the executor goes on being used after this call
    // returns: a later search without a new call gets the same filter.
    TExecutorModal::setExecutor([f](QDialog* d) {
      d->show();
      processa();
      // Fields are filled only in the filter window; any other dialog passes on to the lines below
      // and is rejected.
      if (auto* j = qobject_cast<TFFiltroEntPag*>(d)) {
        j->findChild<QLineEdit*>("CodFornec")->setText(f.fornecedor);
        j->findChild<QLineEdit*>("DataIni")->setText(f.inicio);
        j->findChild<QLineEdit*>("DataFim")->setText(f.fim);
        teste::clica(j->findChild<QPushButton*>("BtOk"));
      }
      // When Ok is refused the filter stays open. It is then closed as cancelled, so the calling
      // code always gets its answer.
      if (d->isVisible()) d->done(QDialog::Rejected);
      return d->result();
    });
  }
  // Reads the search grid from row 0, since its titles are not a row of the table, unlike the grid
  // of open documents. Every cell is expected to hold an item.
  QStringList gradeDocumentos()
  {
    auto* g = w<QTableWidget>("GridEntDoc");
    QStringList r;
    for (int l = 0; l < g->rowCount(); ++l) {
      QStringList c;
      for (int i = 0; i < g->columnCount(); ++i) c << g->item(l, i)->text();
      r << c.join('|');
    }
    return r;
  }
};

// Ok either hands back four checked texts or, on a refusal, leaves the result empty and the window
// open.
TEST_F(MeFiltro, MeFiltroEntregaOsTextosConferidos)
{
  // Empty dates become 01/01/1901 and 01/01/2999, so the range is unbounded in practice. Equal
  // dates are accepted. The supplier comes back as typed, 7 and not 000007, because the padding
  // happens on Enter and these cases press Ok directly.
  struct Caso {
    QString fornecedor, inicio, fim;
    QStringList mensagens;
    QString resultado;  // supplier;start;end;branch, as handed back
  } casos[] = {
    {"", "", "", {}, ";01/01/1901;01/01/2999;01"},
    {"", "", "31/03/2024", {}, ";01/01/1901;31/03/2024;01"},
    {"7", "01/03/2024", "01/03/2024", {}, "7;01/03/2024;01/03/2024;01"},
    {"", "02/03/2024", "01/03/2024", {"Data final deverá ser maior que a data inicial."}, ";;;"},
    {"", "32/03/2024", "", {"Data inválida."}, ";;;"},
    {"", "", "01/13/2024", {"Data inválida."}, ";;;"},
  };
  for (const Caso& c : casos) {
    // The window keeps a pointer to this result and fills it on closing, so the result must
    // outlive the window. A new one per case shows that a refusal writes nothing.
    TResultadoFiltroEntPag r;
    auto* f = new TFFiltroEntPag(&r);
    mostra(f);
    // The branch is fixed on the current one because the parameter for several branches is not set
    // here.
    EXPECT_FALSE(f->findChild<QLineEdit*>("CodEmpresa")->isEnabled());
    EXPECT_EQ(f->findChild<QLineEdit*>("CodEmpresa")->text(), "01");
    f->findChild<QLineEdit*>("CodFornec")->setText(c.fornecedor);
    f->findChild<QLineEdit*>("DataIni")->setText(c.inicio);
    f->findChild<QLineEdit*>("DataFim")->setText(c.fim);
    novasMensagens();
    teste::clica(f->findChild<QPushButton*>("BtOk"));
    EXPECT_EQ(novasMensagens(), c.mensagens) << c.inicio.toStdString() << " " << c.fim.toStdString();
    EXPECT_EQ(QStringList({r.CodFornec, r.DataIni, r.DataFim, r.CodEmpresa}).join(';'), c.resultado)
      << c.inicio.toStdString() << " " << c.fim.toStdString();
    // A refused filter is still open and has to be cancelled before the next case opens another.
    if (f->isVisible()) teste::clica(f->findChild<QPushButton*>("BtCancelar"));
    processa();
  }
}

TEST_F(MeFiltro, MeFiltroFornecedorEFilialComEnter)
{
  TResultadoFiltroEntPag r;
  auto* f = new TFFiltroEntPag(&r);
  mostra(f);
  // janela now holds the filter window, so the fixture's helpers address it and mov() must not be
  // used.
  janela = f;
  auto* fornec = f->findChild<QLineEdit*>("CodFornec");
  fornec->setText("12");
  enter(fornec);
  EXPECT_EQ(novasMensagens(), QStringList{"Fornecedor não encontrado."});
  // An unknown supplier is erased, so the wrong code cannot be confirmed afterwards.
  EXPECT_EQ(fornec->text(), "");
  fornec->setText("7");
  enter(fornec);
  EXPECT_EQ(fornec->text(), "000007");
  EXPECT_EQ(f->findChild<QLineEdit*>("MostraFornec")->text(), "ACME LTDA");
  // Cancel hands back four empty texts.
  teste::clica(f->findChild<QPushButton*>("BtCancelar"));
  EXPECT_EQ(QStringList({r.CodFornec, r.DataIni, r.DataFim, r.CodEmpresa}).join(';'), ";;;");
  processa();

  // Several branches: supplier and dates wait for a branch.
  executar("UPDATE PARAPAG SET ENT_DOC_VARIAS_FILIAIS = 'S'");
  executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('02', 'FILIAL DOIS')");
  auto* g = new TFFiltroEntPag(&r);
  mostra(g);
  janela = g;
  auto* filial = g->findChild<QLineEdit*>("CodEmpresa");
  EXPECT_TRUE(filial->isEnabled());
  EXPECT_FALSE(g->findChild<QLineEdit*>("CodFornec")->isEnabled());
  filial->setText("9");
  enter(filial);
  EXPECT_EQ(novasMensagens(), QStringList{"Empresa não cadastrada."});
  filial->setText("2");
  enter(filial);
  EXPECT_EQ(filial->text(), "02");
  EXPECT_TRUE(g->findChild<QLineEdit*>("CodFornec")->isEnabled());
  teste::clica(g->findChild<QPushButton*>("BtOk"));
  // The branch chosen in the window, 02, is returned in place of the current one, with the
  // open-ended dates filled in.
  EXPECT_EQ(QStringList({r.CodFornec, r.DataIni, r.DataFim, r.CodEmpresa}).join(';'), ";01/01/1901;01/01/2999;02");
  processa();
}

// Several branches: the branch list entered with Enter while the code is
// empty drops down; a branch chosen with Enter fills the code, opens the
// supplier and dates and moves on to the first date.
TEST_F(MeFiltro, MeFiltroListaDeFiliaisPeloTeclado)
{
  executar("UPDATE PARAPAG SET ENT_DOC_VARIAS_FILIAIS = 'S'");
  executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('02', 'FILIAL DOIS')");
  TResultadoFiltroEntPag r;
  auto* f = new TFFiltroEntPag(&r);
  mostra(f);
  janela = f;
  auto* lista = f->findChild<TComboLookup*>("MostraEmpresa");
  enter(f->findChild<QLineEdit*>("CodEmpresa"));
  processa();
  ASSERT_TRUE(lista->ListVisible());
  EXPECT_EQ(lista->view()->currentIndex().row(), 0);
  // The list rows carry the branch code as their data; taking it from the first row avoids fixing
  // an order of branches here.
  const QString primeira = lista->itemData(0).toString();
  teclaEm(lista->view(), Qt::Key_Return);
  processa();
  mostra(f);  // a window manager gives the activation back when the list closes
  EXPECT_EQ(f->findChild<QLineEdit*>("CodEmpresa")->text(), primeira);
  EXPECT_TRUE(f->findChild<QLineEdit*>("DataIni")->isEnabled());
  EXPECT_EQ(foco(), f->findChild<QLineEdit*>("DataIni"));
  EXPECT_EQ(novasMensagens(), QStringList{});
  teste::clica(f->findChild<QPushButton*>("BtCancelar"));
  processa();
}

// Runs the search with several filters and compares the documents found, in order, with the set
// the window will browse.
TEST_F(MeFiltro, MePesquisaListaOsDocumentosDoFiltro)
{
  // Due dates and emission dates are ordered differently on purpose. E1 was emitted first, on
  // 10/02, but falls due last, on 20/04, so results in the order E2, E3, E1 can only be sorted by
  // due date.
  documento("E1", {}, {}, "DP", "000007", "2024-04-20", "2024-02-10");
  documento("E2", {}, {}, "NF", "000007", "2024-04-05", "2024-03-01");
  documento("E3", {}, {}, "DP", "000009", "2024-04-10", "2024-03-05");
  abreJanela();
  // The dates filter the emission, not the due date: March finds E2 and E3 although all three fall
  // due in April. The start is inclusive, as E2 was emitted on 01/03 itself.
  struct Caso {
    Filtro filtro;
    QStringList documentos;  // CODDOCTO in the grid's order
  } casos[] = {
    {{"000007", "", ""}, {"E2", "E1"}},
    {{"", "01/03/2024", "31/03/2024"}, {"E2", "E3"}},
    {{"000007", "01/03/2024", "31/03/2024"}, {"E2"}},
    {{"", "", ""}, {"E2", "E3", "E1"}},
    {{"000009", "01/01/2024", "28/02/2024"}, {}},
  };
  for (const Caso& c : casos) {
    respondeFiltro(c.filtro);
    novasMensagens();
    teste::clica(bt("BtPesq"));
    // An empty result shows a message and leaves the window idle, so there is no grid to go back
    // from and the rest of the round is skipped.
    if (c.documentos.isEmpty()) {
      EXPECT_EQ(novasMensagens(), QStringList{"Não existe nenhum documento cadastrado."});
      EXPECT_EQ(mov()->Opcao(), "");
      continue;
    }
    EXPECT_EQ(mov()->Opcao(), "P");
    EXPECT_EQ(mov()->textoStatus(), "Pesquisa");
    QStringList docs;
    for (const auto& k : mov()->conjunto()) docs << k.CodDocto;
    EXPECT_EQ(docs, c.documentos) << c.filtro.fornecedor.toStdString() << " " << c.filtro.inicio.toStdString();
    // The grid does not show the document code, so the codes are read from the window's set and
    // the grid is compared by its number of rows.
    EXPECT_EQ(gradeDocumentos().size(), c.documentos.size());
    teste::clica(bt("BtVoltar"));
    EXPECT_EQ(mov()->Opcao(), "");
  }
  // The grid's columns, and a row chosen with Enter shows its document.
  respondeFiltro({"000007", "", ""});
  teste::clica(bt("BtPesq"));
  EXPECT_EQ(gradeDocumentos(), QStringList({"01|000007|ACME LTDA|NF|100,00|05/04/2024",
                                            "01|000007|ACME LTDA|DP|100,00|20/04/2024"}));
  EXPECT_FALSE(w<QWidget>("PainelCampos")->isVisible());
  auto* g = w<QTableWidget>("GridEntDoc");
  // Row 1 is the second document by due date, E1.
  g->setCurrentCell(1, 0);
  teclaEm(g, Qt::Key_Return);
  EXPECT_EQ(mov()->Opcao(), "C");
  EXPECT_EQ(mov()->textoStatus(), "Consulta");
  EXPECT_TRUE(w<QWidget>("PainelCampos")->isVisible());
  EXPECT_EQ(w("CodDocto")->text(), "E1");
  EXPECT_EQ(janela->focusWidget(), bt("BtProximo"));
  // E1 is the last of the two documents found, so Next goes round to the first, E2.
  teste::clica(bt("BtProximo"));
  EXPECT_EQ(w("CodDocto")->text(), "E2");
  // A filter cancelled: no search.
  TExecutorModal::setExecutor([](QDialog* d) {
    d->done(QDialog::Rejected);
    return d->result();
  });
  teste::clica(bt("BtCancelar"));
  teste::clica(bt("BtPesq"));
  EXPECT_EQ(mov()->Opcao(), "");
  EXPECT_EQ(mov()->textoStatus(), "");
}

// ---------------------------------------------------------------------------
// Splits, forecast configuration, document-type notice and several branches

TEST_F(MeEntrada, MeRateioDeContasCaixaNaInclusao)
{
  executar("UPDATE CDOPERC SET INFCONTACXA = 'S' WHERE CODOPER = '001'");
  executar("INSERT INTO PCONTAS (CONTACX, DESCRICAO, DC) VALUES ('1010002', 'DESPESAS FIXAS', 'D')");
  abreJanela();
  // Cancelled: nothing is written and the fields stay as typed.
  QStringList titulos;
  recusaDialogos(titulos);
  teste::clica(bt("BtInc"));
  preencheValido("RAT-1");
  // preencheValido gives an account, which would make the split unnecessary; the blank field is
  // what brings the dialog up.
  w("ContaCxa")->clear();
  // Yes to the question whether to leave the split without any share.
  mensagens->responder(true);
  teste::clica(bt("BtOk"));
  EXPECT_EQ(titulos, QStringList{"Rateio de Despesas"});
  EXPECT_EQ(novasMensagens(), QStringList{"Não há nenhum rateio de despesas! Deseja sair desta tela mesmo assim?"});
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM DOCUPAG"), 0);
  EXPECT_EQ(w("CodDocto")->text(), "RAT-1");
  EXPECT_EQ(num("ValorDocto")->Value(), 250);
  EXPECT_EQ(janela->focusWidget(), w("ContaCxa"));

  // Two shares of the net value (250 less 10) are stored with the document.
  TExecutorModal::setExecutor([](QDialog* d) {
    d->show();
    processa();
    // Enters one share as a user does: account, amount with a decimal comma, and the button that
    // adds it to the list.
    auto lanca = [d](const char* conta, const char* valor) {
      d->findChild<QLineEdit*>("ContaCx")->setText(conta);
      d->findChild<QLineEdit*>("TotContaCx")->setText(valor);
      teste::clica(d->findChild<QPushButton*>("btLancar"));
    };
    lanca("1010001", "200,00");
    lanca("1010002", "40,00");
    teste::clica(d->findChild<QPushButton*>("BtOk"));
    if (d->isVisible()) d->done(QDialog::Rejected);
    return d->result();
  });
  // The form still holds everything typed before the cancelled split, so pressing Ok again is
  // enough.
  teste::clica(bt("BtOk"));
  EXPECT_EQ(novasMensagens(), QStringList());
  // The document itself keeps no account when it is split; the accounts and their amounts are in
  // RATDOCUPAG, 200 + 40 = 240.
  EXPECT_EQ(linhas("SELECT CODDOCTO, CONTACXA FROM DOCUPAG"), QStringList{"RAT-1|"});
  EXPECT_EQ(linhas("SELECT CONTACXA, VALOR FROM RATDOCUPAG ORDER BY CONTACXA"),
            QStringList({"1010001|200.00", "1010002|40.00"}));
}

TEST_F(MeEntrada, MeCentroDeCustoRateadoPerguntadoEEditorDeRateio)
{
  // The fixture seeds X; with C the confirmation asks about a split whenever the cost centre is
  // blank.
  executar("UPDATE PARAPAG SET INFCENTROCUSTO = 'C'");
  abreJanela();
  QStringList titulos;
  QString numOrdDoRateio;  // the movement number the cost-centre split was made for
  TExecutorModal::setExecutor([&](QDialog* d) {
    titulos << d->windowTitle();
    // The number is copied while the dialog exists. Other dialogs pass through the same executor,
    // hence the checked cast.
    if (auto* r = dynamic_cast<TFRatCentroC*>(d)) numOrdDoRateio = r->NumOrd;
    d->done(QDialog::Rejected);
    return d->result();
  });
  // Asked and refused: no dialog, the document is written without a split.
  teste::clica(bt("BtInc"));
  preencheValido("CC-1");
  mensagens->responder(false);
  teste::clica(bt("BtOk"));
  EXPECT_EQ(novasMensagens(), QStringList{"Deseja informar o centro de custo rateado?"});
  EXPECT_EQ(titulos, QStringList());
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM DOCUPAG WHERE CODDOCTO = 'CC-1'"), 1);
  // Asked and accepted, the dialog cancelled: nothing is written.
  preencheValido("CC-2");
  mensagens->responder(true);
  mensagens->responder(true);
  teste::clica(bt("BtOk"));
  EXPECT_EQ(titulos, QStringList{"Lançamento de Centro de Custo Rateado"});
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM DOCUPAG WHERE CODDOCTO = 'CC-2'"), 0);
  // After the split is given up, the focus goes to the cost centre, so one can be typed directly.
  EXPECT_EQ(janela->focusWidget(), w("CentroCusto"));
  // A cost centre typed: no question.
  w("CentroCusto")->setText("0000010");
  novasMensagens();
  teste::clica(bt("BtOk"));
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM DOCUPAG WHERE CODDOCTO = 'CC-2'"), 1);
  // The split was asked for a number drawn first, which the write given up
  // does not hand on.
  EXPECT_EQ(numOrdDoRateio.size(), 12);
  // Numbers are compared as text, which orders them correctly because all have 12 digits with
  // leading zeros. The order CC-1, cancelled split, CC-2 shows that the abandoned number was
  // passed over and not used again.
  EXPECT_GT(valor("SELECT NUMORD FROM DOCUPAG WHERE CODDOCTO = 'CC-2'").toString(), numOrdDoRateio);
  EXPECT_GT(numOrdDoRateio, valor("SELECT NUMORD FROM DOCUPAG WHERE CODDOCTO = 'CC-1'").toString());

  // With the cash-account x cost-centre editor in use, the editor opens by
  // itself after an inclusion and the split dialogs are not shown.
  delete janela.data();
  executar("UPDATE PARANF SET USARATEIOCXACENTROCUSTO = 'S'");
  if (contagem("SELECT COUNT(*) FROM PARANF") == 0) executar("INSERT INTO PARANF (USARATEIOCXACENTROCUSTO) VALUES ('S')");
  abreJanela();
  EXPECT_TRUE(bt("BtRateio")->isVisible());
  titulos.clear();
  teste::clica(bt("BtInc"));
  preencheValido("CC-3");
  novasMensagens();
  teste::clica(bt("BtOk"));
  EXPECT_EQ(novasMensagens(), QStringList());
  // The editor opens after the document has been written: rejecting it does not undo CC-3, as the
  // count below shows.
  EXPECT_EQ(titulos, QStringList{"Rateio por Centro de Custo"});
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM DOCUPAG WHERE CODDOCTO = 'CC-3'"), 1);
  // Consultation enables the split button once the document is shown.
  teste::clica(bt("BtCancelar"));
  teste::clica(bt("BtCons"));
  EXPECT_FALSE(bt("BtRateio")->isEnabled());
  entraChaves("CC-3");
  EXPECT_TRUE(bt("BtRateio")->isEnabled());
  titulos.clear();
  teste::clica(bt("BtRateio"));
  EXPECT_EQ(titulos, QStringList{"Rateio por Centro de Custo"});
  // Alteration enables it once the typed document passes its rules; the
  // editor opens without its related-documents button.
  teste::clica(bt("BtCancelar"));
  teste::clica(bt("BtAlt"));
  EXPECT_FALSE(bt("BtRateio")->isEnabled());
  entraChaves("CC-3");
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_TRUE(bt("BtRateio")->isEnabled());
  QStringList relacionados;
  TExecutorModal::setExecutor([&relacionados](QDialog* d) {
    // isVisibleTo is asked because the dialog is never shown here: isVisible would be false for
    // every button, and the check would pass without proving anything.
    auto* b = d->findChild<QPushButton*>(QStringLiteral("BtMostrarTodos"));
    relacionados << d->windowTitle() + (b && b->isVisibleTo(d) ? ": com relacionados" : "");
    d->done(QDialog::Rejected);
    return d->result();
  });
  teste::clica(bt("BtRateio"));
  EXPECT_EQ(relacionados, QStringList{"Rateio por Centro de Custo"});
}

// A supplier and a type may be tied together for forecasts. When only one half of the pair is
// typed, Ok proposes the other half; a No answer stops the writing.
TEST_F(MeEntrada, MeFornecedorETipoDasPrevisoes)
{
  // The pair is NF with supplier 000009. Typing 000009 with DP leads to a change of type, and
  // typing NF with 000007 to a change of supplier; both end as 000009|NF.
  executar("INSERT INTO PREVISAOFORNECEDOR (TIPODOCTO, CODFORNEC) VALUES ('NF', '000009')");
  abreJanela();
  struct Caso {
    const char *fornecedor, *tipo;
    bool resposta;
    QString pergunta;
    const char* gravado;  // supplier|type stored, empty when nothing is
  } casos[] = {
    {"000009", "DP", false,
     "Este fornecedor está configurado para geração de previsões.\rO tipo de documento será alterado para NF - NOTA "
     "FISCAL.\rDeseja continuar?",
     ""},
    {"000009", "DP", true,
     "Este fornecedor está configurado para geração de previsões.\rO tipo de documento será alterado para NF - NOTA "
     "FISCAL.\rDeseja continuar?",
     "000009|NF"},
    {"000007", "NF", true,
     "Este tipo de documento está configurado para geração de previsões.\rO fornecedor será alterado para 000009 - "
     "OUTRO FORNECEDOR.\rDeseja continuar?",
     "000009|NF"},
  };
  int n = 0;
  for (const Caso& c : casos) {
    // The tables are emptied so that the row read after Ok belongs to this case alone, and no row
    // at all joins to an empty text.
    executar("DELETE FROM MOVIPAG");
    executar("DELETE FROM DOCUPAG");
    teste::clica(bt("BtInc"));
    preencheValido(QString("PREV-%1").arg(++n));
    w("CodFornec")->setText(c.fornecedor);
    // The pair under test is set after preencheValido, which writes supplier 000007 and type DP.
    w("TipoDocto")->setText(c.tipo);
    mensagens->responder(c.resposta);
    novasMensagens();
    teste::clica(bt("BtOk"));
    EXPECT_EQ(novasMensagens(), QStringList{c.pergunta}) << n;
    EXPECT_EQ(linhas("SELECT CODFORNEC || '|' || TIPODOCTO FROM DOCUPAG").join(','), QString(c.gravado)) << n;
    teste::clica(bt("BtCancelar"));
  }
  // Leaving the supplier with Enter replaces the type without asking.
  teste::clica(bt("BtInc"));
  w("TipoDocto")->setText("DP");
  w("CodFornec")->setText("9");
  enter(w("CodFornec"));
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(w("TipoDocto")->text(), "NF");
}

TEST_F(MeEntrada, MeTipoForaDosParametrosGanhaAviso)
{
  executar("ALTER TABLE PARACAD ADD TIPODOCTOSF VARCHAR(100)");
  executar("ALTER TABLE PARACAD ADD TIPODOCTOSNF VARCHAR(100)");
  // Each list holds type codes ended by semicolons. DP is in the first and FT in the second; NF is
  // in neither and so brings the notice.
  executar("UPDATE PARACAD SET TIPODOCTOSF = 'DP;', TIPODOCTOSNF = 'FT;'");
  abreJanela();
  teste::clica(bt("BtInc"));
  w("TipoDocto")->setText("NF");
  enter(w("TipoDocto"));
  EXPECT_EQ(novasMensagens(), QStringList{"Atenção tipo documento não configurado na tabela de parâmetros."});
  // On leaving the field, the notice keeps the focus on the type, whereas a configured type moves
  // on to the document.
  EXPECT_EQ(foco(), w("TipoDocto"));
  w("TipoDocto")->setText("DP");
  enter(w("TipoDocto"));
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(foco(), w("CodDocto"));
  // The notice does not stop the confirmation.
  preencheValido("AVISO");
  w("TipoDocto")->setText("NF");
  teste::clica(bt("BtOk"));
  // The same notice appears during Ok, yet the document is written.
  EXPECT_EQ(novasMensagens(), QStringList{"Atenção tipo documento não configurado na tabela de parâmetros."});
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM DOCUPAG WHERE TIPODOCTO = 'NF'"), 1);
}

TEST_F(MeEntrada, MeFilialEscolhidaPorDocumento)
{
  executar("UPDATE PARAPAG SET ENT_DOC_VARIAS_FILIAIS = 'S'");
  executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('02', 'FILIAL DOIS')");
  abreJanela();
  teste::clica(bt("BtInc"));
  EXPECT_EQ(foco(), w("CodEmpresa"));
  // Until a valid branch is given the rest of the form stays locked, and an unknown one changes
  // nothing.
  EXPECT_FALSE(w("CodFornec")->isEnabled());
  w("CodEmpresa")->setText("9");
  enter(w("CodEmpresa"));
  EXPECT_EQ(novasMensagens(), QStringList{"Filial não cadastrada."});
  EXPECT_FALSE(w("CodFornec")->isEnabled());
  w("CodEmpresa")->setText("2");
  enter(w("CodEmpresa"));
  EXPECT_EQ(w("CodEmpresa")->text(), "02");
  EXPECT_TRUE(w("CodFornec")->isEnabled());
  EXPECT_EQ(foco(), w("CodOper"));
  preencheValido("FIL-2");
  teste::clica(bt("BtOk"));
  EXPECT_EQ(novasMensagens(), QStringList());
  // The chosen branch 02 must reach both the document and its movement, although the session's
  // branch is 01.
  EXPECT_EQ(linhas("SELECT CODEMPRESA || '|' || CODDOCTO FROM DOCUPAG"), QStringList{"02|FIL-2"});
  EXPECT_EQ(linhas("SELECT CODEMPRESA FROM MOVIPAG"), QStringList{"02"});
  // Next document: the branch again.
  EXPECT_EQ(foco(), w("CodEmpresa"));
  // Unlike the single-branch window, which proposes 01 again, the branch is asked anew for each
  // document.
  EXPECT_EQ(w("CodEmpresa")->text(), "");
}

TEST_F(MeEntrada, MeFornecedorEmBrancoAbreAPesquisa)
{
  abreJanela();
  QStringList titulos;
  // The dialog hands its choice back in two global variables and through the returned code. They
  // are set after done(), so nothing the dialog does while closing can replace them, and Accepted
  // is returned explicitly because the dialog itself was rejected.
  TExecutorModal::setExecutor([&titulos](QDialog* d) {
    titulos << d->windowTitle();
    d->done(QDialog::Rejected);
    // The supplier chosen in the dialog.
    VCodFornecPesq = "000009";
    VNomeFornecPesq = "OUTRO FORNECEDOR";
    return int(QDialog::Accepted);
  });
  teste::clica(bt("BtInc"));
  enter(w("CodFornec"));
  EXPECT_EQ(titulos, QStringList{"Pesquisa de Fornecedores"});
  EXPECT_EQ(w("CodFornec")->text(), "000009");
  EXPECT_EQ(w("MostraFornec")->text(), "OUTRO FORNECEDOR");
  EXPECT_EQ(foco(), w("TipoDocto"));
}

TEST_F(MeEntrada, MeDataDePagamentoDaUltimaLiquidacaoNaoEstornada)
{
  documento("PARC");
  documento("ESTORN");
  auto movimento = [this](const char* doc, const char* numOrd, const char* tipo, const char* data, int valor,
                          const char* estornado) {
    // The first arg call fills %1 to %4; each following call then takes the lowest place left, %5
    // for the amount and %6 for the reversal mark. The calls must keep this order.
    executar(QStringLiteral("INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, "
                            "DT_MOVIMENTO, DT_VENCIMENTO, VALORMOV, VALORDESC, ESTORNADO) VALUES ('01', 'DP', '%1', "
                            "'000007', '%2', '%3', '%4', '2024-04-05', %5, 0, '%6')")
               .arg(doc, numOrd, tipo, data)
               .arg(valor)
               .arg(estornado));
  };
  // PARC has a payment of 06/03 marked as reversed, its reversal on 07/03 and a valid payment on
  // 08/03, so 08/03 is shown. ESTORN has only a reversed payment and the reversal: the latter is
  // newer and not marked, but it is not a payment, so no date appears.
  movimento("PARC", "000000000901", "5", "2024-03-06", 40, "S");
  movimento("PARC", "000000000902", "8", "2024-03-07", 40, "N");
  movimento("PARC", "000000000903", "5", "2024-03-08", 30, "N");
  executar("UPDATE DOCUPAG SET VALORPAGO = 30, SITUACAO = '3' WHERE CODDOCTO = 'PARC'");
  movimento("ESTORN", "000000000904", "4", "2024-03-06", 100, "S");
  movimento("ESTORN", "000000000905", "8", "2024-03-07", 100, "N");
  abreJanela();
  struct Caso {
    const char *documento, *pagamento, *situacao;
  } casos[] = {{"PARC", "08/03/2024", "Parc. Liquidado "}, {"ESTORN", "", "Aberto          "}};
  for (const Caso& c : casos) {
    teste::clica(bt("BtCons"));
    entraChaves(c.documento);
    // An empty date field may still show the slashes of its mask, so these are removed before
    // deciding that it is empty; a filled one is compared as shown.
    EXPECT_EQ(w("Dt_Pagamento")->text().remove('/').trimmed().isEmpty() ? QString() : w("Dt_Pagamento")->text(),
              QString(c.pagamento))
      << c.documento;
    EXPECT_EQ(w("DescSituacao")->text(), c.situacao) << c.documento;
    teste::clica(bt("BtCancelar"));
  }
}

// ---------------------------------------------------------------------------
// Posted accounts of a shown document, and the lists driven by the keyboard

TEST_F(MeEntrada, MeContasLancadasDoDocumentoMostradoVoltamNaAlteracao)
{
  // One posting line with a fixed credit account, 201, and a debit alias DESP that is given no row
  // in INTCONTACTI. Here the formula is the full document value, without the discount.
  for (const char* sql : {
         "DELETE FROM PARACTB", "INSERT INTO PARACTB (CONTASPORFILIAL) VALUES ('N')",
         "UPDATE FILIAIS SET LANCINICIO = '2024-01-01', LANCFIM = '2024-12-31' WHERE CODEMPRESA = '01'",
         "INSERT INTO INTCONTABILC (CODEMPRESA, CODOPER, FORM, TPCONTABPOSTERIOR) VALUES ('01', '001', 'F', 1)",
         // The debit alias has no account: the alteration asks for it.
         "INSERT INTO INTCONTABILI (CODEMPRESA, CODOPER, FORM, FORMULA, CREDITO, DEBITO, CODIGOHIS) "
         "VALUES ('01', '001', 'L1', 'TAB_DocuPag.ValorDocto', 'FORN', 'DESP', '1')",
         "INSERT INTO INTCONTACTI (CODCONTA, CODEMPRESA, TIPOCODCONTA, CONTAREDU) VALUES ('FORN', '01', 'CR', 201)",
         "INSERT INTO HISTCTB (CODIGOHIS, DESCRICAO) VALUES ('00001', 'COMPRA')",
         "INSERT INTO CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) VALUES (201, '01', '2.1.01', 'FORNECEDORES')",
         "INSERT INTO CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) VALUES (301, '01', '3.1.01', 'MATERIAL')",
         "INSERT INTO CONTACT (CONTAREDU, CODEMPRESA, CONTAANAL, DESCRICAO) VALUES (401, '01', '3.1.09', 'OUTRAS')",
       })
    executar(QString::fromUtf8(sql));
  documento("CTB-1");
  documento("CTB-2");
  // The postings of CTB-1, and one debit row of CTB-2's number.
  const QString numOrd = valor("SELECT NUMORD FROM DOCUPAG WHERE CODDOCTO = 'CTB-1'").toString();
  const QString outro = valor("SELECT NUMORD FROM DOCUPAG WHERE CODDOCTO = 'CTB-2'").toString();
  // Every row carries the document code CTB-1, whatever movement number it is given. Only NUMORD
  // tells the two documents apart.
  auto lanc = [this](int sequencia, int redu, const char* anal, const char* natureza, const QString& ordem) {
    executar(QStringLiteral("INSERT INTO LANCCTB (CODEMPRESA, NUMEROLANC, SEQUENCIA, CONTAREDU, CONTAANAL, CODDOCTO, "
                            "NATUREZA, VALORLANC, NUMORD) VALUES ('01', 900, %1, %2, '%3', 'CTB-1', '%4', 100, '%5')")
               .arg(sequencia)
               .arg(redu)
               .arg(anal, natureza, ordem));
  };
  // This row comes first in the sequence and names CTB-1, but has the number of CTB-2. A search by
  // document code would show 401 for CTB-1 in place of 301.
  lanc(1, 401, "3.1.09", "D", outro);
  lanc(2, 301, "3.1.01", "D", numOrd);
  lanc(3, 201, "2.1.01", "C", numOrd);
  abreJanela();
  // Puts the debit side and the credit side into one text, number, code and description each; with
  // no accounts it reads 0|||0||.
  auto contas = [this] {
    const TContasMostradasPagar& c = mov()->contasMostradas();
    return QStringList{QString::number(c.Debito), c.AnalDebito, c.DescDebito, QString::number(c.Credito),
                       c.AnalCredito, c.DescCredito}
      .join('|');
  };
  // An operation type that does not post shows no accounts.
  teste::clica(bt("BtCons"));
  entraChaves("CTB-1");
  EXPECT_EQ(contas(), "0|||0||");
  teste::clica(bt("BtCancelar"));

  executar("UPDATE CDOPERC SET GERACTB = 'S' WHERE CODOPER = '001'");
  teste::clica(bt("BtCons"));
  entraChaves("CTB-1");
  EXPECT_EQ(contas(), "301|3.1.01|MATERIAL|201|2.1.01|FORNECEDORES");

  // Altered, the dialog asks for the missing debit side with the shown account in it.
  QStringList vistos;
  // Records what the dialog offers before accepting it unchanged. The debit field is enabled and
  // already holds the shown account; the credit field is disabled, because its account comes from
  // the configuration.
  TExecutorModal::setExecutor([&vistos](QDialog* d) {
    d->show();
    processa();
    auto* deb = d->findChild<QLineEdit*>("medCodCtDeb");
    auto* cre = d->findChild<QLineEdit*>("medCodCtCre");
    vistos << d->windowTitle() << deb->text() << d->findChild<QLabel*>("lblDescCtDeb")->text()
           << QString::number(deb->isEnabled()) << cre->text() << QString::number(cre->isEnabled());
    teste::clica(d->findChild<QPushButton*>("btnOk"));
    return d->result();
  });
  teste::clica(bt("BtAlt"));
  w("CodMoeda")->setText("01");
  w("CodCart")->setText("001");
  num("ValorDocto")->setValue(150);
  teste::clica(bt("BtOk"));
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(vistos, QStringList({"Lançamento de Conta Contábil", "3.1.01", "MATERIAL", "1", "2.1.01", "0"}));
  // The postings follow the new value of 150 and keep both accounts. Reading by number leaves out
  // the row that belongs to CTB-2.
  EXPECT_EQ(linhas("SELECT NATUREZA, CONTAREDU, VALORLANC FROM LANCCTB WHERE NUMORD = '" + numOrd +
                   "' ORDER BY NATUREZA"),
            QStringList({"C|201|150.00", "D|301|150.00"}));
  // The next document shows only its own rows.
  teste::clica(bt("BtProximo"));
  EXPECT_EQ(w("CodDocto")->text(), "CTB-2");
  // CTB-2 has a single debit row, so the credit side must be empty and not keep account 201 from
  // the document shown before.
  EXPECT_EQ(contas(), "401|3.1.09|OUTRAS|0||");
}

TEST_F(MeEntrada, MeListasAbertasPeloTecladoEFechadasComEsc)
{
  // One standard history, so that the history list has something to drop down at the end.
  executar("INSERT INTO HISTPAD (CODHISTORICO, DESCRICAO) VALUES ('00001', 'PAGAMENTO DE FRETE')");
  abreJanela();
  auto lista = [this](const char* nome) { return w<QComboBox>(nome); };
  auto aberta = [](QComboBox* c) { return c->view()->isVisible(); };
  // A closed list gives the window back its activation, as on the screen.
  auto fecha = [this](QComboBox* c) {
    c->hidePopup();
    mostra(janela.data());
  };
  auto esc = [this](QComboBox* c) {
    teclaEm(c->view(), Qt::Key_Escape);
    mostra(janela.data());
  };
  teste::clica(bt("BtInc"));

  // Enter into a list whose code is empty drops it down; a code typed goes
  // past the closed list to the next field.
  struct Caso {
    const char *codigo, *lista, *texto;
    bool aberta;
    const char* foco;
  } casos[] = {{"CodBanco", "MostraBanco", "", true, "MostraBanco"},
               {"CodBanco", "MostraBanco", "0341", false, "CodCart"},
               {"CentroCusto", "MostraCentroCusto", "", true, "MostraCentroCusto"},
               {"CentroCusto", "MostraCentroCusto", "0000010", false, "CodBanco"}};
  for (const Caso& c : casos) {
    w(c.codigo)->setText(c.texto);
    enter(w(c.codigo));
    EXPECT_EQ(janela->focusWidget(), janela->findChild<QWidget*>(c.foco)) << c.codigo << " " << c.texto;
    EXPECT_EQ(aberta(lista(c.lista)), c.aberta) << c.codigo << " " << c.texto;
    // Closed after each case, since an open list would take the keys of the next one.
    fecha(lista(c.lista));
  }

  // The document-type list, dropped in inclusion with nothing chosen, stands on its first row.
  w("CodFornec")->setText("000007");
  w("TipoDocto")->clear();
  enter(w("TipoDocto"));
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_TRUE(aberta(lista("MostraTipoDoc")));
  // Of the types DP, FT and NF the list begins with DP.
  EXPECT_EQ(lista("MostraTipoDoc")->currentData().toString(), "DP");
  // Esc on it clears the code and returns to the code field.
  w("TipoDocto")->setText("NF");
  esc(lista("MostraTipoDoc"));
  EXPECT_FALSE(aberta(lista("MostraTipoDoc")));
  EXPECT_EQ(w("TipoDocto")->text(), "");
  EXPECT_EQ(foco(), w("TipoDocto"));
  // The list takes the Esc for itself, so the inclusion is not cancelled with it.
  EXPECT_EQ(mov()->Opcao(), "I");
  // In consultation it opens on nothing.
  teste::clica(bt("BtCancelar"));
  teste::clica(bt("BtCons"));
  lista("MostraTipoDoc")->showPopup();
  processa();
  EXPECT_EQ(lista("MostraTipoDoc")->currentIndex(), -1);
  fecha(lista("MostraTipoDoc"));
  teste::clica(bt("BtCancelar"));

  // Esc on the other open lists: the code cleared, the focus where it belongs.
  teste::clica(bt("BtInc"));
  // The place the focus returns to depends on the list: bank and portfolio go on to Ok, cash
  // account and cost centre go back to their own code.
  struct CasoEsc {
    const char *lista, *codigo, *texto, *foco;
  } escs[] = {{"MostraBanco", "CodBanco", "0341", "BtOk"},
              {"mostraCarteira", "CodCart", "001", "BtOk"},
              {"MostraCx", "ContaCxa", "1010001", "ContaCxa"},
              {"MostraCentroCusto", "CentroCusto", "0000010", "CentroCusto"}};
  for (const CasoEsc& c : escs) {
    w(c.codigo)->setText(c.texto);
    lista(c.lista)->setFocus();
    lista(c.lista)->showPopup();
    processa();
    esc(lista(c.lista));
    EXPECT_FALSE(aberta(lista(c.lista))) << c.lista;
    // The cash account has a mask whose dots can remain in an empty field, so they are removed
    // before the comparison.
    EXPECT_EQ(w(c.codigo)->text().remove('.').trimmed(), "") << c.lista;
    EXPECT_EQ(foco(), janela->findChild<QWidget*>(c.foco)) << c.lista;
    EXPECT_EQ(mov()->Opcao(), "I") << c.lista;
  }

  // Entering the history drops its list; Esc on it clears the text.
  historico()->setEditText("TEXTO");
  // The focus is first moved away, because setting it on a field that already has it causes no
  // entry, and the entry is what drops the list.
  w("ValorDesc")->setFocus();
  historico()->setFocus();
  processa();
  EXPECT_TRUE(aberta(historico()));
  esc(historico());
  EXPECT_FALSE(aberta(historico()));
  EXPECT_EQ(historico()->currentText(), "");
  EXPECT_EQ(mov()->Opcao(), "I");
}

TEST_F(MeEntrada, MeEscNaListaDeFiliaisLimpaAFilial)
{
  executar("UPDATE PARAPAG SET ENT_DOC_VARIAS_FILIAIS = 'S'");
  abreJanela();
  teste::clica(bt("BtInc"));
  auto* filiais = w<QComboBox>("MostraEmpresa");
  // Enter on an empty branch drops the list of branches.
  enter(w("CodEmpresa"));
  EXPECT_TRUE(filiais->view()->isVisible());
  // A code is put in while the list is open, so the emptied field below can only be the work of
  // Esc.
  w("CodEmpresa")->setText("01");
  teclaEm(filiais->view(), Qt::Key_Escape);
  mostra(janela.data());
  EXPECT_FALSE(filiais->view()->isVisible());
  EXPECT_EQ(w("CodEmpresa")->text(), "");
  // With no branch chosen the rest of the form is locked again.
  EXPECT_FALSE(w("CodFornec")->isEnabled());
  EXPECT_EQ(mov()->Opcao(), "I");
}

// Opened by its menu key and driven by the user through every mode: the
// buttons and fields each step leaves visible and enabled (H), visible and
// disabled (D) or hidden (O), with the status bar's text.
TEST_F(MeFiltro, MeEstadosPorModoPeloUsuario)
{
  documento("A1", {}, {}, "DP", "000007", "2024-04-01");
  documento("B2", {}, {}, "DP", "000007", "2024-04-02");
  // The window is then created by its catalogue name, so its registration must come first.
  PRegistraJanelasPayables();
  QStringList avisos;  // captions handed to the usage analytics
  // The callback refers to a local list; it is removed right after the opening, so later windows
  // do not write to it.
  TServicosJanelas::setAvisoExibicao([&avisos](const QString& legenda) { avisos << legenda; });
  abre<TMovEntPag>([] { return static_cast<TMovEntPag*>(TCatalogoJanelas::criar(QStringLiteral("MovEntPag"), nullptr)); });
  TServicosJanelas::setAvisoExibicao({});
  EXPECT_EQ(avisos, QStringList{"Entrada de Documento"});
  // The order defines the position of each letter: 6 mode buttons, 8 window buttons, 5 keys, 4
  // dates, 5 values, 6 other fields and the grid, 35 in all. Adding or moving a name means
  // changing every expected text below.
  static const char* const nomes[] = {
    "BtInc", "BtAlt", "BtExc", "BtCons", "BtPesq", "btImportar",
    "BtPesqDoc", "BtOk", "BtCancelar", "BtRateio", "BtAnterior", "BtProximo", "BtVoltar", "BtSair",
    "CodEmpresa", "CodOper", "CodFornec", "TipoDocto", "CodDocto",
    "Dt_Emissao", "Dt_Entrada", "Dt_Vencimento", "Dt_VencIni",
    "CodProj", "CodMoeda", "ValorDocto", "ValorDesc", "JurosMulta",
    "Historico", "ContaCxa", "CentroCusto", "CodBanco", "CodCart", "Anotacoes",
    "GridEntDoc"};
  const auto estado = [this] {
    QString r;
    for (const char* n : nomes) {
      const QWidget* c = w<QWidget>(n);
      // Hidden is tested first, because a hidden widget may well be enabled.
      r += !c || !c->isVisible() ? QLatin1Char('O') : c->isEnabled() ? QLatin1Char('H') : QLatin1Char('D');
    }
    return r + QLatin1Char(' ') + mov()->textoStatus();
  };
  // Mode buttons, window buttons, keys, dates, values, the rest and the
  // search grid, as groups of letters in the order above.
  const auto esperado = [](const char* grupos, const char* status) {
    // The blanks between groups are only for reading and are removed, so both texts have one
    // letter per name followed by the status.
    return QString::fromLatin1(grupos).remove(QLatin1Char(' ')) + QLatin1Char(' ') + QString::fromUtf8(status);
  };
  // The idle state, to which most sequences return: all modes enabled, every field locked, and
  // Cancel and Exit still available.
  const QString ocioso = esperado("HHHHHH DDHOOOOH DDDDD DDDO DDDDO DDDDDD O", "");
  const QString consultado = esperado("DHHDDD DDHOHHOH DDDDD DDDO DDDDO DDDDDD O", "Consulta");
  auto* grade = w<QTableWidget>("GridEntDoc");
  // The steps form one continuous session: each starts from the state the previous one left, so
  // they cannot be reordered or run alone.
  const struct {
    const char* caso;
    std::function<void()> acao;
    QStringList mensagens;
    QString estado;
  } passos[] = {
    {"ao abrir", [] {}, {}, ocioso},
    {"F2: inclusão", [&] { tecla(Qt::Key_F2); }, {}, esperado("DDDDDD DHHOOOOH DHHHH HHHO HHHHO HHHHHH O", "Inclusão")},
    {"Cancelar", [&] { teste::clica(bt("BtCancelar")); }, {}, ocioso},
    {"F3: alteração", [&] { tecla(Qt::Key_F3); }, {}, esperado("DDDDDD HHHOOOOH DHHHH HHHO HHHHO HHHHHH O", "Alteração")},
    {"documento digitado", [&] { entraChaves("A1"); }, {},
     esperado("DDDDDD DHHOOOOH DDDDD HHHO HHHHO HHHHHH O", "Alteração")},
    {"alterado por outro usuário",
     [&] {
       w("CodCart")->setText("001");
       // The situation is changed just before Ok to provoke the refusal and put back to 1
       // afterwards, so A1 can be consulted and browsed normally in the later steps.
       executar("UPDATE DOCUPAG SET SITUACAO = '3' WHERE CODDOCTO = 'A1'");
       teste::clica(bt("BtOk"));
       executar("UPDATE DOCUPAG SET SITUACAO = '1' WHERE CODDOCTO = 'A1'");
     },
     {"Não será possível alterar este título, pois o mesmo já foi alterado por outro usuário."}, ocioso},
    {"Cancelar ocioso", [&] { teste::clica(bt("BtCancelar")); }, {}, ocioso},
    {"F4: exclusão", [&] { tecla(Qt::Key_F4); }, {}, esperado("DDDDDD HHHOOOOH DDHHH DDDO DDDDO DDDDDD O", "Exclusão")},
    {"Esc", [&] { tecla(Qt::Key_Escape); }, {}, ocioso},
    {"F5: consulta", [&] { tecla(Qt::Key_F5); }, {}, esperado("DDDDDD HHHOOOOH DDHHH DDDO DDDDO DDDDDD O", "Consulta")},
    {"documento consultado", [&] { entraChaves("A1"); }, {}, consultado},
    {"próximo", [&] { teste::clica(bt("BtProximo")); }, {}, consultado},
    {"alteração do mostrado", [&] { teste::clica(bt("BtAlt")); }, {},
     esperado("DDDDDD DHHODDOH DDDDD HHHO HHHHO HHHHHH O", "Alteração")},
    {"alteração gravada",
     [&] {
       // The step before moved on from A1 to B2, so this portfolio is written to B2, as the final
       // query shows.
       w("CodCart")->setText("001");
       teste::clica(bt("BtOk"));
     },
     {}, esperado("DHHDDD DDHOHHOH DDDDD DDDO DDDDO DDDDDD O", "Alteração")},
    {"Esc do mostrado", [&] { tecla(Qt::Key_Escape); }, {}, ocioso},
    {"pesquisa",
     [&] {
       respondeFiltro({"000007", "", ""});
       teste::clica(bt("BtPesq"));
     },
     {}, esperado("OOOOOO OOOOOOHH OOOOO OOOO OOOOO OOOOOO H", "Pesquisa")},
    {"linha escolhida",
     [&] {
       // The grid lists A1 and B2 by due date; row 1 is B2.
       grade->setCurrentCell(1, 0);
       teclaEm(grade, Qt::Key_Return);
     },
     {}, consultado},
    {"Esc da consulta", [&] { tecla(Qt::Key_Escape); }, {}, ocioso},
    {"pesquisa de novo", [&] { teste::clica(bt("BtPesq")); }, {},
     esperado("OOOOOO OOOOOOHH OOOOO OOOO OOOOO OOOOOO H", "Pesquisa")},
    {"Voltar", [&] { teste::clica(bt("BtVoltar")); }, {}, ocioso},
  };
  for (const auto& p : passos) {
    // Adds the name of the step to any failure, as all steps share the same two checks.
    SCOPED_TRACE(p.caso);
    novasMensagens();
    p.acao();
    processa();
    EXPECT_EQ(novasMensagens(), p.mensagens);
    EXPECT_EQ(estado(), p.estado);
  }
  // A1 kept its empty portfolio, since its alteration was refused; B2 received 001.
  EXPECT_EQ(linhas("SELECT CODDOCTO, SITUACAO, CODCART FROM DOCUPAG ORDER BY CODDOCTO"),
            QStringList({"A1|1|-", "B2|1|001"}));

  // Alt+O puts the focus on "&Ok" without pressing it; codes take digits
  // only; the notes keep 500 characters; entering the currency when there is
  // only one puts it in place and moves on to the value.
  mostra(janela.data());  // the filter window took the activation
  tecla(Qt::Key_F2);
  // The key is sent to the native window and not to a widget, so that it goes through Qt's
  // shortcut handling, where Alt+O belongs to the button.
  QTest::keyClick(janela->windowHandle(), Qt::Key_O, Qt::AltModifier);
  processa();
  EXPECT_EQ(foco(), bt("BtOk"));
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(mov()->Opcao(), "I");
  w("CodFornec")->setFocus();
  // Typed as keys, since it is the typing that the field filters: the letters are dropped and 7
  // remains.
  digita("a7b");
  EXPECT_EQ(w("CodFornec")->text(), "7");
  w<QPlainTextEdit>("Anotacoes")->setPlainText(QString(600, QLatin1Char('x')));
  EXPECT_EQ(w<QPlainTextEdit>("Anotacoes")->toPlainText().size(), 500);
  w("CodMoeda")->clear();
  w("CodMoeda")->setFocus();
  // Here the focus alone does it, without Enter: the sole currency appears and the focus has
  // already passed to the value.
  EXPECT_EQ(w("CodMoeda")->text(), "01");
  EXPECT_EQ(foco(), num("ValorDocto"));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM DOCUPAG"), 2);
}

// A new company's clerk: no default operation type. Inclusion starts on the
// operation type, and Enter walks every field in its order, a lookup field
// with its code given going past its list; each typed value stays where it
// was typed.
TEST_F(MeEntrada, MeEnterPercorreTodosOsCamposNaOrdem)
{
  // Without this parameter there is no operation to propose, so the walk begins one field earlier
  // than in the other inclusions.
  executar("UPDATE PARAPAG SET OPENTDOCPAGAR = NULL");
  abreJanela();
  teste::clica(bt("BtInc"));
  processa();
  // Each entry gives the field that must have the focus, the text typed and the text expected to
  // remain; a null pointer leaves the last one unchecked. Dates are typed as bare digits and gain
  // their slashes, and the cash account gains its dots. CodMoeda is not in the list because the
  // focus passes over it.
  ASSERT_TRUE(teste::percorreComEnter(janela, {
    {"CodOper", "001", "001"},
    {"CodFornec", "7", "000007"},
    {"TipoDocto", "DP", "DP"},
    {"CodDocto", "X1", "X1"},
    {"Dt_Emissao", "01032024", "01/03/2024"},
    {"Dt_Entrada", "05032024", "05/03/2024"},
    {"Dt_Vencimento", "05042024", "05/04/2024"},
    {"CodProj", "1", "1"},
    // (the only currency is put in by itself and the value comes next)
    {"ValorDocto", "100", nullptr},
    {"ValorDesc", "5", nullptr},
    {"Historico", "COMPRA", "COMPRA"},
    {"ContaCxa", "1010001", "10.10.001"},
    {"CentroCusto", "0000010", "0000010"},
    {"CodBanco", "0341", "0341"},
    {"CodCart", "001", "001"},
    {"Anotacoes", "", nullptr},
  }));
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(w("CodMoeda")->text(), "01");
  // The amounts were left unchecked in the walk, so they are verified here as numbers, independent
  // of how the fields format them.
  EXPECT_EQ(num("ValorDocto")->Value(), 100);
  EXPECT_EQ(num("ValorDesc")->Value(), 5);
}
