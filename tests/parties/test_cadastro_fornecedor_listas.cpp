// What the supplier register keeps with a supplier besides its row, driven
// offscreen: contacts typed in their grid, product lines ticked, the account
// of each branch, the tax configuration, the customer import and the address
// from the local postal-code table; each saved with the supplier and shown
// again when it is consulted.
#include "UCadForneTeste.h"
#include "core/controles/UExecutorModal.h"
#include "parties/creditos/UFHistoricoFornecedor.h"
#include "parties/fornecedores/UFImportCliente.h"
#include <QListWidget>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// Shared ground for the tests of this file: a cell reader, a contact writer and the start of a
// valid inclusion. A supplier saved after inclui() is looked up as '000021', so each test saves
// one new supplier at most.
class ListasCadForne : public TesteCadForne {
protected:
  // A cell without an item reads as an empty string, so a comparison with "" holds both for a
  // missing item and for one with blank text.
  QString celulaLista(QTableWidget* g, int l, int c) const { return g->item(l, c) ? g->item(l, c)->text() : QString(); }
  // Writes straight into the grid, so nothing that depends on the Enter key runs. Rows are added
  // when missing, and columns past the end of the list keep what they had. The grid takes
  // ownership of the new items and deletes those they replace.
  void poeContato(int linha, const QStringList& valores)
  {
    QTableWidget* g = u()->GridContatos;
    if (g->rowCount() <= linha) g->setRowCount(linha + 1);
    for (int c = 0; c < valores.size(); ++c) g->setItem(linha, c, new QTableWidgetItem(valores[c]));
  }
  void inclui()
  {
    bt("BtInc")->click();
    preencheValido();
  }
};

TEST_F(ListasCadForne, ContatosGravadosEMostradosDeNovo)
{
  abreForne();
  inclui();
  // Columns run name, phone, e-mail, one more, fax. Both numbers are typed with punctuation so
  // that the query below can show they are stored as digits alone.
  poeContato(0, {"ANA SOUZA", "(19)3234-5678", "ana@boavista.com.br", "COMPRAS", "19 3234-0000"});
  poeContato(1, {"PAULO", "", "", "", ""});
  bt("BtOk")->click();
  mensagens->responder(true);  // leaving the inclusion
  // The inner select fixes the order in which LIST joins the contacts. PAULO must come out as
  // "PAULO::": in Firebird a null field would make the whole concatenation null and LIST would
  // skip that contact, so blanks have to be stored as empty text.
  EXPECT_EQ(texto("select list(CONTATO || ':' || TELEFONE || ':' || FAX, ',') from (select * from FORNECCONTATOS "
                  "where CODFORNEC = '000021' order by CONTATO)"),
            "ANA SOUZA:1932345678:1932340000,PAULO::");

  bt("BtCancelar")->click();
  // The short code finds the supplier saved as '000021'. The phone stored as 1932345678 must come
  // back with its mask.
  consulta("21");
  QTableWidget* g = u()->GridContatos;
  ASSERT_EQ(g->rowCount(), 3);  // always one empty row at the end
  EXPECT_EQ(celulaLista(g, 0, 0), "ANA SOUZA");
  EXPECT_EQ(celulaLista(g, 0, 1), "(19)3234-5678");
  EXPECT_EQ(celulaLista(g, 2, 0), "");
}

TEST_F(ListasCadForne, ContatosRepetidosRecusadosEExclusaoDeContato)
{
  abreForne();
  inclui();
  // The two names differ in case alone, so the check has to ignore case to refuse them.
  poeContato(0, {"ANA", "", "", "", ""});
  poeContato(1, {"ana", "", "", "", ""});
  u()->GridContatos->setCurrentCell(1, 0);
  bt("BtOk")->click();
  // Reading the messages here also takes them off the list: the delete test further down expects
  // its own question and nothing else.
  EXPECT_EQ(novasMensagens().last(), "Existem nomes de contatos duplicados.");
  EXPECT_EQ(celulaLista(u()->GridContatos, 1, 0), "");
  EXPECT_EQ(u()->Paginas->currentWidget(), u()->TabContatos);
  // The refusal must come before anything is written, so the table stays at three suppliers.
  EXPECT_EQ(valor("select count(*) from FORNECE").toInt(), 3);

  // Delete on a contact, confirmed: the rows below move up.
  poeContato(1, {"BETO", "", "", "", ""});
  u()->GridContatos->setFocus();
  u()->GridContatos->setCurrentCell(0, 0);
  // The answer is given before the key is sent, because the question is raised while the key is
  // being handled.
  mensagens->responder(true);
  tecla(Qt::Key_Delete);
  EXPECT_EQ(novasMensagens(), QStringList{"Deseja excluir este contato?"});
  EXPECT_EQ(celulaLista(u()->GridContatos, 0, 0), "BETO");
}

TEST_F(ListasCadForne, EnterNosContatosCaixaEObrigatoriedadeDoNome)
{
  abreForne();
  inclui();
  // A widget on a hidden page cannot receive keys, so the contacts page is opened before the grid
  // gets the focus.
  u()->Paginas->setCurrentWidget(u()->TabContatos);
  QTableWidget* g = u()->GridContatos;
  g->setFocus();
  // The cursor starts one column past the empty name. Enter must refuse to go on and bring it back
  // to column 0, from where the next steps continue.
  g->setCurrentCell(0, 1);
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("O nome do contato não pode ficar em branco.")});
  EXPECT_EQ(g->currentColumn(), 0);
  poeContato(0, {"maria", "", "Maria@X.COM", "", ""});
  // Five columns, five Enters: the first four walk from column 0 to 4 and the fifth opens the next
  // row. The upper-case name and lower-case e-mail checked below come from this walk, since
  // poeContato writes the text as given.
  for (int i = 0; i < 5; ++i) tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(celulaLista(g, 0, 0), "MARIA");
  EXPECT_EQ(celulaLista(g, 0, 2), "maria@x.com");
  EXPECT_EQ(g->rowCount(), 2);  // a row added after the last column
  EXPECT_EQ(g->currentRow(), 1);
  EXPECT_EQ(g->currentColumn(), 0);
}

TEST_F(ListasCadForne, LinhasDeProdutos)
{
  executar("insert into CADLINHA (CODLINHA, DESCRICAO) values (1, 'BEBIDAS')");
  executar("insert into CADLINHA (CODLINHA, DESCRICAO) values (12, 'ALIMENTOS')");
  abreForne();
  QListWidget* l = u()->ListaLinhas;
  ASSERT_EQ(l->count(), 2);
  // The list goes by description, not by code: ALIMENTOS (12) comes before BEBIDAS (1). Codes are
  // shown with three digits but saved as plain numbers, which is why the query below expects "1".
  EXPECT_EQ(l->item(0)->text(), "012 - ALIMENTOS");
  EXPECT_EQ(l->item(1)->text(), "001 - BEBIDAS");
  inclui();
  l->item(1)->setCheckState(Qt::Checked);
  bt("BtOk")->click();
  EXPECT_EQ(texto("select list(CODLINHA) from LINHASFORNEC where CODFORNEC = '000021'"), "1");
  mensagens->responder(true);
  bt("BtCancelar")->click();
  consulta("21");
  // Both ticks are checked, so a list that kept every line ticked or lost the saved one would
  // fail.
  EXPECT_EQ(l->item(0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(l->item(1)->checkState(), Qt::Checked);
}

struct TCasoContasFiliais {
  // Becomes the last part of the test name, so it may hold only letters, digits and underscores
  // and must differ from row to row.
  const char* nome;
  const char* contasPorFilial;  // PARACTB.CONTASPORFILIAL; nullptr: no PARACTB
  const char* gravado;          // COMPFORNECE of the new supplier: "branch:account,..."
};

class ContasFiliaisCadForne : public ListasCadForne, public ::testing::WithParamInterface<TCasoContasFiliais> {};

TEST_P(ContasFiliaisCadForne, GravaPorFilial)
{
  executar("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL DOIS')");
  // Account 11 is the one typed for branch 02; its description is what the grid has to find after
  // Enter.
  executar("insert into CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, ANALSINT) values (11, '2.1.02', '01', "
           "'FORNECEDORES FILIAL', 'A')");
  if (GetParam().contasPorFilial) {
    executar(QStringLiteral("insert into PARACTB (CONTASPORFILIAL) values ('%1')").arg(GetParam().contasPorFilial));
  }
  abreForne();
  inclui();
  // A null pointer makes an empty QString, so the case without PARACTB counts as "not per branch"
  // here. It still differs from "N" in what is saved.
  const bool porFilial = QString(GetParam().contasPorFilial) == "S";
  EXPECT_EQ(bt("btListarContas")->isVisible(), porFilial);
  if (porFilial) {
    tecla(Qt::Key_F12);
    ASSERT_TRUE(u()->GrupoContas->isVisible());
    QTableWidget* g = u()->GridContas;
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(celulaLista(g, 0, 1), "10");  // the logged branch gets the typed account
    // Enter acts on the current cell, so the cursor goes to the account of the second branch
    // first. Writing the text alone would leave the description column unfilled.
    g->setCurrentCell(1, 1);
    g->item(1, 1)->setText("11");
    tecla(Qt::Key_Return, "\r");
    EXPECT_EQ(celulaLista(g, 1, 2), "FORNECEDORES FILIAL");
  }
  bt("BtOk")->click();
  EXPECT_EQ(texto("select list(trim(CODEMPRESA) || ':' || CONTAREDU, ',') from (select * from COMPFORNECE "
                  "where CODFORNEC = '000021' order by CODEMPRESA)"),
            GetParam().gravado);
}

// With no parameter row, just the logged branch 01 gets the typed account 10. With "S" each branch
// keeps its own, 10 and 11. With "N" account 10 is repeated for branches 01 and 02.
INSTANTIATE_TEST_SUITE_P(Tabela, ContasFiliaisCadForne,
                         ::testing::Values(TCasoContasFiliais{"SemParametro", nullptr, "01:10"},
                                           TCasoContasFiliais{"PorFilial", "S", "01:10,02:11"},
                                           TCasoContasFiliais{"TodasAsFiliais", "N", "01:10,02:10"}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ListasCadForne, ContaDeFilialInexistenteMostraInterrogacoes)
{
  // Inserted directly, because account 99 has no description to show. The code must still appear,
  // with 25 question marks in place of the description.
  executar("insert into COMPFORNECE (CODEMPRESA, CODFORNEC, CONTAREDU) values ('01', '000012', 99)");
  abreForne();
  consulta("12");
  EXPECT_EQ(u()->ContaRedu->text(), "99");
  EXPECT_EQ(celulaLista(u()->GridContas, 0, 2), QString(25, '?'));
}

TEST_F(ListasCadForne, ConfiguracaoTributaria)
{
  // Written so that it works whether or not code 3 is already there, and run before the window
  // opens.
  executar("UPDATE OR INSERT INTO CADASTROTRIBUTARIO (COD_TRIBUTARIO, DESCRICAO) values (3, 'VAREJISTA') "
           "MATCHING (COD_TRIBUTARIO)");
  abreForne();
  inclui();
  u()->cmbRegime->setCurrentIndex(2);
  EXPECT_TRUE(u()->cmbDetalhe->isEnabled());
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens().last(),
            QString::fromUtf8("É necessário escolher um \"Detalhamento\" quando a opção de \"Regime Normal\" estiver "
                              "selecionada."));
  // The detail, focused by the refusal, drops its list down; so does the
  // regime when the user comes back to it.
  EXPECT_EQ(foco(), u()->cmbDetalhe);
  // The list drops down only once pending events have run. It is closed again before the focus
  // moves, since an open popup takes the keyboard.
  processa();
  EXPECT_TRUE(u()->cmbDetalhe->view()->isVisible());
  u()->cmbDetalhe->hidePopup();
  u()->cmbRegime->setFocus(Qt::BacktabFocusReason);
  processa();
  EXPECT_TRUE(u()->cmbRegime->view()->isVisible());
  u()->cmbRegime->hidePopup();
  processa();
  // Closing the list hands the focus back to the combo, and that must not drop it down a second
  // time.
  EXPECT_FALSE(u()->cmbRegime->view()->isVisible());
  u()->cmbRegime->setCurrentIndex(0);
  EXPECT_FALSE(u()->cmbDetalhe->isEnabled());
  EXPECT_EQ(u()->cmbDetalhe->currentIndex(), 0);
  // The regime goes first: index 2 enables the detail, while index 0 would disable it and set it
  // back to 0.
  u()->cmbRegime->setCurrentIndex(2);
  u()->cmbDetalhe->setCurrentIndex(1);
  u()->cmbCtbr->setKeyValue(3);
  bt("BtOk")->click();
  EXPECT_EQ(texto("select CARACTERISTICA_TRIBUTARIA || '|' || REGIMETRIBUTARIO || '|' || DETALHE_REGIME from FORNECE "
                  "where CODFORNEC = '000021'"),
            "3|2|1");
  mensagens->responder(true);
  bt("BtCancelar")->click();
  consulta("21");
  EXPECT_EQ(u()->cmbCtbr->currentText(), "VAREJISTA");
  EXPECT_EQ(u()->cmbRegime->currentIndex(), 2);
  EXPECT_EQ(u()->cmbDetalhe->currentIndex(), 1);
  EXPECT_FALSE(u()->cmbDetalhe->isEnabled());  // enabled only once editing starts
  bt("BtCancelar")->click();
  consulta("20");  // nothing informed (99)
  // The stored 99 must show as no choice at all (-1), not as the first regime of the list.
  EXPECT_EQ(u()->cmbRegime->currentIndex(), -1);
}

TEST_F(ListasCadForne, ImportaCliente)
{
  executar("insert into CLIENTE (CODCLIENTE, NOME, NOMEFANTASIA, ENDERECO, BAIRRO, CEP, ESTADO, CODCIDADE, CGCCPF, FONE) "
           "values ('00000042', 'CLIENTE IMPORTADO SA', 'IMPORTADO', 'AV BRASIL', 'JARDIM', '13000000', 'SP', '03509', "
           "'45723174000110', '1933334444')");
  // Stands in for the modal loop, which would block the test. It has to be installed before the
  // import button is clicked; the import window is answered with a short code, and other dialogs
  // are rejected.
  TExecutorModal::setExecutor([](QDialog* d) {
    if (auto* i = qobject_cast<TFImportCliente*>(d)) {
      i->campoCodigo()->setText("42");
      i->findChild<QPushButton*>("BtOk")->click();
      return i->result();
    }
    return int(QDialog::Rejected);
  });
  abreForne();
  bt("BtInc")->click();
  EXPECT_TRUE(bt("BtImportar")->isEnabled());
  bt("BtImportar")->click();
  EXPECT_EQ(u()->CodCliente->text(), "00000042");
  EXPECT_EQ(u()->Nome->text(), "CLIENTE IMPORTADO SA");
  EXPECT_EQ(u()->Endereco->text(), "AV BRASIL");
  EXPECT_EQ(u()->CodCidade->text(), "03509");
  // The inserted customer gives no person type. Its number has the 14 digits of a CNPJ, and "J" is
  // expected together with the CNPJ mask.
  EXPECT_EQ(u()->CodTipoPes->text(), "J");
  EXPECT_EQ(u()->CGCCPF->text(), "45.723.174/0001-10");
  EXPECT_EQ(u()->Fone->text(), "(19)3333-4444");
  EXPECT_EQ(foco(), u()->CodTipo);
}

TEST_F(ListasCadForne, EnderecoPeloCepDaTabelaLocal)
{
  // The street type and name are separate columns: 'R' and 'DAS PALMEIRAS' must be joined as "R.
  // DAS PALMEIRAS". The city comes as a name and has to be turned into its code, 03509.
  executar("insert into CEP (CEP, TIPOLOC, RUA, BAIRRO1, CIDADE, UF) values ('13045210', 'R', 'DAS PALMEIRAS', 'CENTRO', "
           "'CAMPINAS', 'SP')");
  executar("update PARACAD set BUSCACEPBRASILAPI = 0");  // the local table only
  abreForne();
  bt("BtInc")->click();
  u()->Cep->setText("13045210");
  u()->Cep->setFocus();
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(u()->Endereco->text(), "R. DAS PALMEIRAS");
  EXPECT_EQ(u()->Bairro->text(), "CENTRO");
  EXPECT_EQ(u()->Estado->text(), "SP");
  EXPECT_EQ(u()->CodCidade->text(), "03509");
  EXPECT_EQ(foco(), u()->Numero);
  // A code the table does not hold.
  u()->Cep->setText("99999999");
  j()->findChild<QToolButton*>("BtBuscaCep")->click();
  EXPECT_EQ(novasMensagens().last(), QString::fromUtf8("CEP não encontrado."));
}

TEST_F(ListasCadForne, ConsultaCnpjPedeUmCnpj)
{
  abreForne();
  bt("BtInc")->click();
  u()->CodTipoPes->setText("J");
  auto* b = j()->findChild<QToolButton*>("btnConsultaCNPJ");
  ASSERT_TRUE(b);
  EXPECT_TRUE(b->isEnabled());
  b->click();
  EXPECT_EQ(novasMensagens(),
            QStringList{QString::fromUtf8("Para usar essa funcionalidade para pessoa jurídica, é \rnecessário informar um CNPJ válido.")});
  u()->CodTipoPes->setText("F");
  EXPECT_FALSE(b->isEnabled());
}

} // namespace

namespace {

TEST_F(ListasCadForne, HistoricoSoComFornecedor)
{
  abreForne();
  // With no supplier on screen the window must bounce back to the data page. Once supplier 12 is
  // consulted the same call stays on the history page.
  u()->Paginas->setCurrentWidget(u()->TabHistorico);
  EXPECT_EQ(u()->Paginas->currentWidget(), u()->TabDados);
  consulta("12");
  u()->Paginas->setCurrentWidget(u()->TabHistorico);
  EXPECT_EQ(u()->Paginas->currentWidget(), u()->TabHistorico);
  EXPECT_TRUE(u()->TabHistorico->isAncestorOf(j()->historico()));
}

} // namespace

// ---- Filled from the web services (a local HTTPS server) ----

#include "UServidorHttpTeste.h"
#include "UServidorSmtpTeste.h"
#include "core/consultas/UConsultaCnpj.h"
#include <QTemporaryDir>

namespace {

// Points the postal-code and CNPJ lookups at a local HTTPS server with its own certificate, so the
// tests below decide what the services answer.
class WebCadForne : public ListasCadForne {
protected:
  void SetUp() override
  {
    ListasCadForne::SetUp();
    certificado = FGeraCertificado(pasta.path());
    servidor = std::make_unique<TServidorHttpTeste>(&certificado);
    qputenv("ORVALIS_REST_CA", QFile::encodeName(certificado.arquivoCertificado));
    qputenv("ORVALIS_CEP_URL", (servidor->url() + "/api").toUtf8());
    qputenv("ORVALIS_CPFCNPJ_URL", (servidor->url() + "/CpfCnpjAPI").toUtf8());
    qputenv("ORVALIS_CPFCNPJ_CHAVE", "chave-de-teste-com-26-cars");
    TCPFCNPJService::getInstancia()->setToken("tk-teste");
  }
  void TearDown() override
  {
    // Environment variables and the service's single instance belong to the whole process. Left
    // set, they would send later tests to a server that is gone.
    for (const char* v : {"ORVALIS_REST_CA", "ORVALIS_CEP_URL", "ORVALIS_CPFCNPJ_URL", "ORVALIS_CPFCNPJ_CHAVE"}) qunsetenv(v);
    TCPFCNPJService::getInstancia()->setToken({});
    ListasCadForne::TearDown();
  }
  // Members are destroyed in reverse order: the server goes first, then the certificate it was
  // given a pointer to, then the folder with the certificate files. Keep this order.
  QTemporaryDir pasta;
  TCertificadoTeste certificado;
  std::unique_ptr<TServidorHttpTeste> servidor;
};

TEST_F(WebCadForne, CnpjPreencheOsDadosDaEmpresa)
{
  // Mixed case, a street type apart from the street and two phones, so each conversion shows:
  // 32345678 has eight digits and goes to Fone, 999998888 has nine and goes to Celular.
  servidor->responde(200, "application/json", R"({"cnpj":"45723174000110","razaoSocial":"Mercearia Boa Vista Ltda",
    "nomeFantasia":"Boa Vista","endereco":{"tipoLogradouro":"RUA","logradouro":"DAS FLORES","numero":"120",
    "complemento":"LOJA 2","cep":"13045-210","bairro":"CENTRO","municipio":"Campinas","uf":"SP"},
    "email":"Compras@BoaVista.com.br","telefones":[{"ddd":"19","numero":"32345678"},{"ddd":"19","numero":"999998888"}]})");
  abreForne();
  bt("BtInc")->click();
  u()->CodTipoPes->setText("J");
  u()->CGCCPF->setText("45723174000110");
  // Filled beforehand to prove that the answer replaces a number already typed.
  u()->Celular->setText("(11)1111-1111");
  j()->findChild<QToolButton*>("btnConsultaCNPJ")->click();
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_EQ(u()->Nome->text(), "MERCEARIA BOA VISTA LTDA");
  EXPECT_EQ(u()->Endereco->text(), "RUA DAS FLORES");
  EXPECT_EQ(u()->Numero->text(), "120");
  EXPECT_EQ(u()->Estado->text(), "SP");
  EXPECT_EQ(u()->CodCidade->text(), "03509");
  EXPECT_EQ(u()->Cep->text(), "13045-210");
  EXPECT_EQ(u()->EMail->text(), "compras@boavista.com.br");
  EXPECT_EQ(u()->Fone->text(), "(19)3234-5678");
  EXPECT_EQ(u()->Celular->text(), "(19)99999-8888");
  EXPECT_EQ(foco(), u()->TipoFornec);
}

TEST_F(WebCadForne, CepDoServicoOuDaTabelaLocal)
{
  executar("update PARACAD set BUSCACEPBRASILAPI = 1");
  // The local row holds another code than the one asked first, so the first address can come only
  // from the service. It has no street type, hence "RUA LOCAL" without a prefix.
  executar("insert into CEP (CEP, RUA, BAIRRO1, CIDADE, UF) values ('13000000', 'RUA LOCAL', 'BAIRRO LOCAL', 'CAMPINAS', 'SP')");
  servidor->responde(200, "application/json",
                     R"({"cep":"13045210","state":"SP","city":"Campinas","neighborhood":"Centro","street":"Rua das Flores"})");
  abreForne();
  bt("BtInc")->click();
  u()->Cep->setText("13045210");
  auto* busca = j()->findChild<QToolButton*>("BtBuscaCep");
  busca->click();
  EXPECT_EQ(u()->Endereco->text(), "RUA DAS FLORES");
  EXPECT_EQ(u()->CodCidade->text(), "03509");
  // The service does not know the code: the local table answers, silently.
  servidor->responde(404, "application/json", R"({"name":"CepPromiseError","message":"CEP não encontrado","type":"service_error"})");
  // Cleared so that the address checked next cannot be left over from the first search.
  u()->Endereco->clear();
  u()->Cep->setText("13000000");
  busca->click();
  EXPECT_EQ(novasMensagens(), QStringList{});
  EXPECT_EQ(u()->Endereco->text(), "RUA LOCAL");
  EXPECT_EQ(u()->Bairro->text(), "BAIRRO LOCAL");
}

} // namespace
