// The save and the deletion of the customer register, driven offscreen on a
// real database: an inclusion from "Inclusão" to the message with its code
// (automatic or typed numbering, the supplier link agreed at the CPF/CNPJ
// check), the opener "OS" getting the code, an alteration with its change
// audit and the credit-file question, a save that the database refuses
// (nothing written, the fields and the operation kept), and the deletion:
// refused by a linked supplier, turned into a deactivation by movements,
// confirmed or declined, and what another workstation did meanwhile.
#include "UCadClieTeste.h"
#include "UCliqueUsuario.h"
#include "UFalhaEmCadaComando.h"
#include "ULinhasLegiveis.h"
#include "core/mensagens/UMessageUtil.h"
#include "registers/master/UCadTipFor.h"
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace {

// The tables photographed before and after a refused save in FalhaGravCadClie. NCLIENTE and MOVLOG
// belong here because a refused save must leave neither a consumed number nor an audit row behind.
// A table missing from this list would not be compared.
const QStringList kTabelasGravCadClie = {"CLIENTE", "NCLIENTE", "CLIENTECONTATOS", "COMPCLIE",
                                         "COMPCLIENTE", "FORNECE", "MOVLOG"};

// The question texts are compared whole, accents and "\r" included, so a change of wording in the
// register has to be repeated here.
const QString kConfirmaExclusaoGravCadClie = QString::fromUtf8("Confirma exclusão deste cliente?");
const QString kMovimentosGravCadClie = QString::fromUtf8(
  "Cliente possui movimentos, não podendo assim ser excluído.\rDeseja colocá-lo em situação 'desativado'?");
const QString kPerguntaFichaGravCadClie = QString::fromUtf8(
  "Há diferenças entre a ficha cadastral e o cadastro do cliente.\rDeseja atualizar a ficha cadastral?");

// Scripted boxes that let another workstation act while a question is open.
class TRoteiroComAcaoGravCadClie : public TRoteiroMensagens {
public:
  // What the other workstation does. It is set before the deletion starts and used up by the first
  // question asked after that.
  std::function<void()> aoPerguntar;
  bool confirmar(const QString& titulo, const QString& texto, bool padraoNao) override
  {
    // std::exchange empties the member before the action runs, so a second question in the same
    // deletion does not repeat it. In "MovimentoNoMeioTempoOfereceDesativar" two questions are
    // asked and the movement must be inserted once. The action runs before the answer is given, as
    // if the box were still open.
    if (aoPerguntar) std::exchange(aoPerguntar, nullptr)();
    return TRoteiroMensagens::confirmar(titulo, texto, padraoNao);
  }
};

class GravacaoCadClie : public CadastroCliente {
protected:
  // The base fixture goes first, because the statements below need its database. The window is not
  // opened here: each test prepares its own rows and parameters and then calls abreClie or a
  // sibling of it.
  void SetUp() override
  {
    CadastroCliente::SetUp();
    // A fixed movement date makes the registration date predictable: an inclusion is expected to
    // store 10/01/2024 in DT_CADASTRO, while an alteration has to keep the stored 01/03/2020.
    DataMovAtual = "10/01/2024";
    auto roteiro = std::make_shared<TRoteiroComAcaoGravCadClie>();
    // The same script answers the program's boxes and serves the tests through mensagens. The raw
    // pointer keeps the derived type, which is needed to reach aoPerguntar; it does not own the
    // script, so it is good only while the shared pointers hold it.
    TMessageUtil::setApresentador(roteiro);
    mensagens = roteiro;
    m_roteiro = roteiro.get();
    // The parameter tables are emptied before their row goes in, so that exactly one row is in
    // force. The order matters: teste::kSemGuardaParatlm runs before PARATLM is touched. City
    // '03509' is the one that preenche types as "3509", and USARLOG is 'S' for the tests that read
    // MOVLOG.
    for (const char* sql : {"update or insert into ESTADOS (ESTADO) values ('SP') matching (ESTADO)",
                            "insert into CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) "
                            "values ('03509', 'CAMPINAS', 'SP', '3509502')",
                            "delete from PARAFAT", "insert into PARAFAT (BLOQUEIACPFCGC) values (null)",
                            teste::kSemGuardaParatlm, "delete from PARATLM", "insert into PARATLM (VALIDADECADASTRO) values (0)",
                            "delete from CAMPOSOBRIGATORIOS", "update PARACAD set USARLOG = 'S'"})
      executar(sql);
  }
  QStringList linhas(const QString& sql) { return teste::linhasLegiveis(conexao(), sql); }
  // The first row alone, so the query should select by key or be an aggregate. With no row the
  // result is "<nenhuma>", which tells a missing row from a row of empty columns: "|||" means that
  // the row exists.
  QString linha(const QString& sql) { return linhas(sql).value(0, "<nenhuma>"); }
  // A customer typed as the checks accept it, with one contact.
  void preenche()
  {
    // Masks and short forms are typed on purpose, since the inclusion test expects the stored
    // form: "45.723.174/0001-10" becomes 45723174000110, "13045-210" becomes 13045210 and city
    // "3509" becomes 03509. The values written by a test of its own must come after this call, or
    // they are overwritten.
    u()->CodTipoPes->setText("J");
    u()->CGCCPF->setText("45.723.174/0001-10");
    u()->Nome->setText("MERCADO DO OESTE LTDA");
    u()->Bairro->setText("CENTRO");
    u()->Estado->setText("SP");
    u()->CodCidade->setText("3509");
    u()->Cep->setText("13045-210");
    u()->Endereco->setText("RUA DO OESTE");
    u()->edtNumero->setText("55");
    u()->Fone->setText("(19) 3333-4444");
    u()->Fax->setText("(19) 3333-5555");
    u()->EMail->setText("compras@doeste.com.br");
    // The contact goes to row 0, which the grid must already have, because setItem ignores a cell
    // outside the table. The grid owns the items it receives and deletes the one it replaces.
    QTableWidget* g = u()->GridContatos;
    // Columns 0 to 4 are name, phone, e-mail, department and fax. The fax is left empty here.
    for (int coluna = 0; coluna < 5; ++coluna)
      g->setItem(0, coluna, new QTableWidgetItem(QStringList{"ANA", "(19) 3333-0001", "ana@doeste.com.br", "COMPRAS",
                                                             ""}[coluna]));
    g->setItem(0, 5, new QTableWidgetItem("*"));  // quotations
  }
  // The customer typed in "Alteração" (or "Exclusão") and left with Enter.
  void escolhe(const char* botao, const char* codigo)
  {
    // The operation is chosen first and the code field gets the focus before the key, as tecla
    // names no target. The code may be typed short: "50" brings customer 00000050.
    bt(botao)->click();
    u()->CodCliente->setFocus();
    u()->CodCliente->setText(codigo);
    tecla(Qt::Key_Return, "\r");
  }
  TRoteiroComAcaoGravCadClie* m_roteiro = nullptr;
};

// ------------------------------------------------------------------ inclusion

struct TCasoInclusaoGravCadClie {
  const char* nome;
  const char* regra;        // PARACAD.CODCLIENTEEMP
  const char* digitado;     // the code typed, for "M"
  bool fornecedorDoCnpj;    // a supplier has the customer's CNPJ
  bool nfe;                 // an NF-e environment: customer type, NF-e address and column
  // The answers in the order the questions are asked; an empty list stands for a save that asks
  // nothing.
  QList<bool> respostas;
  // The code in its full eight digits, as stored and as told in the message: "777" typed gives
  // "00000777".
  const char* codigo;
  // "-" means that the counter has no row for that prefix, which is expected when the code is
  // typed and the numbering is not used.
  const char* contador;     // NCLIENTE of prefix 00 after, "-" none
  const char* vinculo;      // FORNECE.CODCLIENTE of the supplier after
  const char* fornecedor;   // CLIENTE.CODFORNEC after
  const char* tipo;         // CLIENTE.TIPOCLIENTE after
  // Three flags joined by "|": "|S|N" reads as an empty NF-e flag, quotations on and PDV off.
  const char* contato;      // the typed contact after: NF-e, quotations, PDV
};

class InclusaoGravCadClie : public GravacaoCadClie, public ::testing::WithParamInterface<TCasoInclusaoGravCadClie> {};

TEST_P(InclusaoGravCadClie, DaInclusaoAMensagemComOCodigo)
{
  const TCasoInclusaoGravCadClie& c = GetParam();
  // The numbering rule, the supplier and the NF-e environment are all put in the database before
  // the window opens.
  executar(QString("update PARACAD set CODCLIENTEEMP = '%1'").arg(c.regra));
  // The supplier has the same digits that preenche types and an empty CODCLIENTE, so it is free to
  // be linked. Without it the save asks no question.
  if (c.fornecedorDoCnpj)
    executar("insert into FORNECE (CODFORNEC, NOME, CGCCPF, ESTADO, CODCIDADE, CODCLIENTE) values ('000012', "
             "'MESMO CNPJ', '45723174000110', 'SP', '03509', '')");
  // "recreate table" drops an existing table first, so the environment is the single row inserted
  // here, whatever the table held before.
  if (c.nfe)
    for (const char* sql : {"recreate table PARANFSE (CODEMPRESA varchar(2), TIPOAMBIENTE varchar(1))",
                            "insert into PARANFSE values ('01', '2')"})
      executar(sql);
  abreClie();
  bt("BtInc")->click();
  // The pointer is never null in the table; an empty text means automatic numbering and leaves the
  // field as the inclusion prepared it.
  if (*c.digitado) u()->CodCliente->setText(c.digitado);
  preenche();
  // After preenche, because it replaces the address and number typed there. The two spaces in "RUA
  // DAS FLORES" are deliberate: the NF-e address is expected with one, "RUA DAS FLORES".
  if (c.nfe) {
    u()->TipoCliente->setText("3");
    u()->Endereco->setText("RUA  DAS FLORES");
    u()->edtNumero->setText("120");
    u()->EnderecoUnico->setChecked(true);
  }
  // The answers are queued before the save, since the question is asked while ok() runs and
  // nothing can be answered from here by then. The messages seen so far are then discarded, so
  // that the comparison below holds those of the save alone.
  for (bool r : c.respostas) mensagens->responder(r);
  novasMensagens();
  ok();
  // The order is part of the check: the question about the supplier comes first and the message
  // with the code last, after the save.
  QStringList esperadas;
  if (c.fornecedorDoCnpj)
    esperadas << QString::fromUtf8("Existe um fornecedor com esse CPF/CNPJ. Deseja fazer a amarração entre o cliente que "
                                   "está sendo cadastrado e o fornecedor?");
  esperadas << QString::fromUtf8("O código deste cliente é ") + c.codigo;
  EXPECT_EQ(novasMensagens(), esperadas);

  // Ready for the next customer.
  EXPECT_EQ(j()->Opcao(), "I");
  EXPECT_EQ(j()->statusTexto(), QString::fromUtf8("Inclusão"));
  EXPECT_EQ(j()->dicaTexto(), "");
  EXPECT_EQ(u()->Nome->text(), "");
  EXPECT_FALSE(j()->DecisoesCadClie().AmarrarFornecedor);

  const QString codigo = QString::fromLatin1(c.codigo);
  // Besides the typed values, this covers what the save fills by itself: ATIVO 'S', the tax
  // characteristic 99 and the registration date. The coalesce makes a null and an empty supplier
  // code read alike, since both mean that there is no link.
  EXPECT_EQ(linha("select NOME, CGCCPF, PESSOA_FJ, FONE, FAX, CEP, ATIVO, CARACTERISTICA_TRIBUTARIA, CODCIDADE, "
                  "DT_CADASTRO, DT_VALCAD, coalesce(CODFORNEC, ''), TIPOCLIENTE from CLIENTE where CODCLIENTE = '" +
                  codigo + "'"),
            QString("MERCADO DO OESTE LTDA|45723174000110|J|1933334444|1933335555|13045210|S|99|03509|10/01/2024|-|") +
              c.fornecedor + "|" + c.tipo);
  // A COMPCLIE row is expected in either case: without NF-e it has four empty columns, and a
  // missing row would read "<nenhuma>" instead.
  EXPECT_EQ(linha("select ENDERECONFE, NUMERONFE, ESTADONFE, CEPNFE from COMPCLIE where CODCLIENTE = '" + codigo + "'"),
            c.nfe ? "RUA DAS FLORES|120|SP|13045210" : "|||");
  // max over no rows is null, and coalesce turns it into -1, so a counter that was not created
  // cannot be taken for one at zero.
  EXPECT_EQ(linha("select coalesce(max(NUMEROCLIENTES), -1) from NCLIENTE where CODEMPRESA = '00'"),
            QString(c.contador) == "-" ? "-1" : c.contador);
  // Two contacts are expected from one typed. The second, "Email Principal", comes from the
  // customer's own e-mail field and has every sending on, even where there is no NF-e.
  EXPECT_EQ(linhas("select CONTATO, TELEFONE, EMAIL, ENVIAREMAILNFE, ENVIAREMAILORCAMENTO, ENVIAREMAILPDV from "
                   "CLIENTECONTATOS where CODCLIENTE = '" + codigo + "' order by CODCLIENTECONTATOS"),
            (QStringList{QString("ANA|1933330001|ana@doeste.com.br|") + c.contato,
                         "Email Principal||compras@doeste.com.br|S|S|S"}));
  // One audit row and no more: the whole table is read, so a second entry for the same inclusion
  // would fail here.
  EXPECT_EQ(linhas("select ACAO, CHAVE from MOVLOG"), QStringList{QString::fromUtf8("Inclusão|") + codigo});
  // The link is kept on both sides. CLIENTE.CODFORNEC was compared above and this is the
  // supplier's side; when the question is declined, both must stay empty.
  if (c.fornecedorDoCnpj)
    EXPECT_EQ(linha("select coalesce(CODCLIENTE, '') from FORNECE where CODFORNEC = '000012'"), c.vinculo);
}

// The supplier cases differ in the answer alone: {true} ends with 00000001 in the supplier and
// 000012 in the customer, {false} with both empty. The lambda gives the names shown by the test
// run, which must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
  Tabela, InclusaoGravCadClie,
  ::testing::Values(
    TCasoInclusaoGravCadClie{"NumeracaoAutomatica", "", "", false, false, {}, "00000001", "1", "", "", "-", "|S|N"},
    TCasoInclusaoGravCadClie{"CodigoDigitado", "M", "777", false, false, {}, "00000777", "-", "", "", "-", "|S|N"},
    TCasoInclusaoGravCadClie{"FornecedorDoCnpjAmarrado", "", "", true, false, {true}, "00000001", "1", "00000001",
                             "000012", "-", "|S|N"},
    TCasoInclusaoGravCadClie{"FornecedorDoCnpjRecusado", "", "", true, false, {false}, "00000001", "1", "", "", "-",
                             "|S|N"},
    TCasoInclusaoGravCadClie{"ComNFe", "", "", false, true, {}, "00000001", "1", "", "", "3", "S|N|N"}),
  [](const auto& info) { return std::string(info.param.nome); });

// The opener "OS" gets the new code instead of the message, and the window closes.
TEST_F(GravacaoCadClie, OrigemOSRecebeOCodigoGravado)
{
  QStringList recebidos;
  abreClieOS(recebidos);
  // The window opened by "OS" is already in inclusion, so "BtInc" is not clicked. If it were in
  // another operation, the rest of the test would say nothing, hence the ASSERT.
  ASSERT_EQ(j()->Opcao(), "I");
  preenche();
  novasMensagens();
  ok();
  EXPECT_EQ(recebidos, QStringList{"00000001"});
  // No message at all: the code went to the opener, and telling it to the user as well would be a
  // failure.
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(linha("select NOME from CLIENTE where CODCLIENTE = '00000001'"), "MERCADO DO OESTE LTDA");
  // An object released with deleteLater is destroyed when its DeferredDelete event is handled. No
  // event loop runs here to do it, so the event is delivered by hand before the window's pointer
  // is tested.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(janela.isNull());
}

// The grid's rows as they are: a row without a name is not stored, whatever
// it holds; the others keep their order.
TEST_F(GravacaoCadClie, ContatosDaGradeSemNomeNaoGravados)
{
  abreClie();
  bt("BtInc")->click();
  preenche();
  QTableWidget* g = u()->GridContatos;
  // The rows must exist before their items are set, and growing the table keeps the contact that
  // preenche put in row 0.
  g->setRowCount(3);
  // Everything but the name is filled in, so nothing except the empty name can explain why this
  // row is not stored.
  const QStringList semNome = {"", "(19) 3333-0009", "sem@nome.com", "VENDAS", "", "*", "*", "*", "*"};
  // Columns 5 to 8 are the flags for quotations, PDV, boleto and OS. Here "", "*", "", "*" must be
  // stored as N, S, 0, 1: the first two are kept as letters and the last two as numbers.
  const QStringList beto = {"BETO", "", "beto@x.com", "", "(19) 3333-0002", "", "*", "", "*"};
  for (int coluna = 0; coluna < 9; ++coluna) {
    g->setItem(1, coluna, new QTableWidgetItem(semNome[coluna]));
    g->setItem(2, coluna, new QTableWidgetItem(beto[coluna]));
  }
  ok();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("O código deste cliente é 00000001")});
  // No NF-e here: the contacts' NF-e flag stays empty (the main e-mail's
  // contact has every sending).
  EXPECT_EQ(linhas("select CODCLIENTECONTATOS, CONTATO, TELEFONE, EMAIL, FAX, ENVIAREMAILNFE, "
                   "ENVIAREMAILORCAMENTO, ENVIAREMAILPDV, ENVIAREMAILBOLETO, ENVIAREMAILOS from CLIENTECONTATOS "
                   "order by CODCLIENTECONTATOS"),
            (QStringList{"1|ANA|1933330001|ana@doeste.com.br|||S|N|0|0", "2|BETO||beto@x.com|1933330002||N|S|0|1",
                         "3|Email Principal||compras@doeste.com.br||S|S|S|1|1"}));
}

// ------------------------------------------------------------------ alteration

struct TCasoAlteracaoGravCadClie {
  const char* nome;
  const char* ficha;        // the credit file's name; null: no credit file
  QList<bool> respostas;
  // The messages expected from the save, whole and in order. Empty means a silent save, as an
  // alteration tells nothing when it succeeds.
  QStringList perguntas;
  const char* nomeFicha;    // after
  // The credit file's phone; only "(", ")" and "-" are dropped to compare it.
  const char* foneFicha = "(19)3333-0000";
};

class AlteracaoGravCadClie : public GravacaoCadClie, public ::testing::WithParamInterface<TCasoAlteracaoGravCadClie> {};

// The row is rewritten from the fields, what they do not show is kept, the
// contacts shown come back, the change is audited; the window goes idle.
TEST_P(AlteracaoGravCadClie, ReescreveEAudita)
{
  const TCasoAlteracaoGravCadClie& c = GetParam();
  // The row already has what the checks ask for, so the test changes just the name and the block.
  // CLIBLOQUEADO starts as 'N' for the block to be a change worth auditing, and CODREPRESENTANTE
  // 'R1' is there to prove that the save does not lose it.
  executar("insert into CLIENTE (CODCLIENTE, NOME, CGCCPF, PESSOA_FJ, ESTADO, CODCIDADE, DT_CADASTRO, ATIVO, "
           "CLIBLOQUEADO, LIMITECREDITO, CODREPRESENTANTE, FONE, BAIRRO, CONTRIBUINTEICMS, PRAZOPGTOLIBERADO, "
           "FORMAPGTOLIBERADO, ENDERECO, NUMERO, CEP) values ('00000050', 'NOME ANTIGO', '11222333000181', 'J', 'SP', "
           "'03509', '2020-03-01', 'S', 'N', 1000, 'R1', '1933330000', 'CENTRO', 0, '002/005/', '03/', 'RUA VELHA', '10', "
           "'13045210')");
  // The customer has no e-mail of its own, so no "Email Principal" contact is expected after the
  // save, and this one must come back unchanged.
  executar("insert into CLIENTECONTATOS (CODCLIENTE, CONTATO, TELEFONE, EMAIL, ENVIAREMAILBOLETO) values "
           "('00000050', 'BETO', '1999990000', 'beto@x.com.br', 1)");
  // The credit file repeats the customer's data, leaving the name and the phone as the possible
  // differences. They are the two values that the table varies.
  if (c.ficha) {
    executar(QString("insert into FICHACADASTRAL (CODCLIENTE, CODFICHA, NOMECLI, CGCCPFCLI, UFRESCLI, CODCIDADERESCLI, "
                     "TELEFONECLI, BAIRRORESCLI, ENDERECORESCLI, NUMERORESCLI, CEPRESCLI) values ('00000050', 1, '%1', "
                     "'11222333000181', 'SP', '03509', '%2', 'CENTRO', 'RUA VELHA', '10', '13045210')")
               .arg(c.ficha, c.foneFicha));
  }
  abreClie();
  escolhe("BtAlt", "50");
  ASSERT_EQ(u()->Nome->text(), "NOME ANTIGO");
  // The item is dereferenced on the next line, so a grid without contacts has to stop the test
  // here.
  ASSERT_NE(u()->GridContatos->item(0, 0), nullptr);
  EXPECT_EQ(u()->GridContatos->item(0, 0)->text(), "BETO");
  // The comparison with the credit file is made against this new name: a file holding "NOME NOVO"
  // agrees with it and a file holding "NOME ANTIGO" does not.
  u()->Nome->setText("NOME NOVO");
  u()->CliBloqueado->setChecked(true);
  for (bool r : c.respostas) mensagens->responder(r);
  novasMensagens();
  ok();
  EXPECT_EQ(novasMensagens(), c.perguntas);
  // Unlike an inclusion, which waits for the next customer, an alteration ends with no operation
  // and the fields empty.
  EXPECT_EQ(j()->Opcao(), "");
  EXPECT_EQ(u()->Nome->text(), "");

  EXPECT_EQ(linha("select NOME, CGCCPF, CLIBLOQUEADO, ATIVO, CODREPRESENTANTE, FONE, DT_CADASTRO, TIPOCLIENTE "
                  "from CLIENTE where CODCLIENTE = '00000050'"),
            "NOME NOVO|11222333000181|S|S|R1|1933330000|01/03/2020|-");
  // The allowed terms and forms, shown with the customer, are written back.
  EXPECT_EQ(linha("select PRAZOPGTOLIBERADO, FORMAPGTOLIBERADO from CLIENTE where CODCLIENTE = '00000050'"),
            "002/005/|03/");
  EXPECT_EQ(linhas("select CONTATO, TELEFONE, EMAIL, ENVIAREMAILBOLETO from CLIENTECONTATOS"),
            QStringList{"BETO|1999990000|beto@x.com.br|1"});
  // Name and block both changed, yet one audit row is expected, with the block told in its
  // observation.
  EXPECT_EQ(linhas("select ACAO, CHAVE, OBSERVACAO from MOVLOG"),
            QStringList{QString::fromUtf8("Alteração|00000050|Bloqueado cliente 00000050")});
  if (c.ficha) EXPECT_EQ(linha("select NOMECLI from FICHACADASTRAL"), c.nomeFicha);
}

// The customer's phone is 1933330000. The default "(19)3333-0000" loses its punctuation and
// becomes the same digits, so no question is asked; "19 3333 0000" keeps its spaces and differs,
// though the name agrees. The last two cases give the two answers to the same difference: true
// rewrites the file's name, false leaves it.
INSTANTIATE_TEST_SUITE_P(
  Tabela, AlteracaoGravCadClie,
  ::testing::Values(
    TCasoAlteracaoGravCadClie{"SemFichaCadastral", nullptr, {}, {}, nullptr},
    TCasoAlteracaoGravCadClie{"FichaIgualNaoPergunta", "NOME NOVO", {}, {}, "NOME NOVO"},
    TCasoAlteracaoGravCadClie{"FoneComEspacosDifere", "NOME NOVO", {false}, {kPerguntaFichaGravCadClie}, "NOME NOVO",
                              "19 3333 0000"},
    TCasoAlteracaoGravCadClie{"FichaAtualizada", "NOME ANTIGO", {true}, {kPerguntaFichaGravCadClie}, "NOME NOVO"},
    TCasoAlteracaoGravCadClie{"FichaMantida", "NOME ANTIGO", {false}, {kPerguntaFichaGravCadClie}, "NOME ANTIGO"}),
  [](const auto& info) { return std::string(info.param.nome); });

// ------------------------------------------------------------------ accounts per branch

class ContasFiliaisGravCadClie : public GravacaoCadClie {
protected:
  // Branch '01' comes from the base fixture; these two are added to it. The customer has an
  // account for '01' alone, so the other rows of the list start empty.
  void SetUp() override
  {
    GravacaoCadClie::SetUp();
    for (const char* sql :
         {"insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('02', 'FILIAL DE SOROCABA')",
          "insert into FILIAIS (CODEMPRESA, NOMEEMPRESA) values ('03', 'FILIAL TRES')",
          "insert into CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, ANALSINT) values (10, '1.1.03', '01', "
          "'CLIENTES', 'A')",
          "insert into CONTACT (CONTAREDU, CONTAANAL, CODEMPRESA, DESCRICAO, ANALSINT) values (11, '1.1.04', '01', "
          "'CLIENTES FILIAIS', 'A')",
          "insert into CLIENTE (CODCLIENTE, NOME, CGCCPF, PESSOA_FJ, ESTADO, CODCIDADE, DT_CADASTRO, ATIVO, "
          "CLIBLOQUEADO, FONE, BAIRRO, CONTRIBUINTEICMS, ENDERECO, NUMERO, CEP) values ('00000050', 'MERCADO', "
          "'11222333000181', 'J', 'SP', '03509', '2020-03-01', 'S', 'N', '1933330000', 'CENTRO', 0, 'RUA VELHA', '10', "
          "'13045210')",
          "insert into COMPCLIENTE (CODEMPRESA, CODCLIENTE, CONTAREDU) values ('01', '00000050', 10)"})
      executar(sql);
  }
  QString celula(int linha, int coluna) const
  {
    // A cell without an item reads as empty text, so the comparisons do not depend on whether the
    // grid creates items for empty cells.
    const QTableWidgetItem* i = u()->GridContas->item(linha, coluna);
    return i ? i->text() : QString();
  }
  QStringList grade() const
  {
    // Each row becomes "branch|account|description", so "02 - FILIAL DE||" is a branch without an
    // account.
    QStringList l;
    for (int i = 0; i < u()->GridContas->rowCount(); ++i) l << celula(i, 0) + "|" + celula(i, 1) + "|" + celula(i, 2);
    return l;
  }
  QString gravadas()
  {
    // There is no filter by customer, so this suits a test in which 00000050 is the one customer
    // with accounts.
    return linhas("select CODEMPRESA, CONTAREDU from COMPCLIENTE order by CODEMPRESA").join(",");
  }
};

// F12 in an alteration: the branches with the stored accounts; an unknown
// account refused, a known one described with the cursor to the next row; the
// chart's list for an empty account, Esc leaving the row empty; closing gives
// the logged branch's account to the field; the save writes the list.
TEST_F(ContasFiliaisGravCadClie, ListaEditadaNaAlteracao)
{
  abreClie();
  escolhe("BtAlt", "50");
  tecla(Qt::Key_F12);
  ASSERT_TRUE(u()->gbContas->isVisible());
  EXPECT_FALSE(u()->btListarContas->isVisible());
  // The branch's name is cut at ten characters: "FILIAL TRES" shows as "FILIAL TRE", and "FILIAL
  // DE SOROCABA" as "FILIAL DE", without the space left at the end.
  EXPECT_EQ(grade(), (QStringList{"01 - FILIAL UM|10|CLIENTES", "02 - FILIAL DE||", "03 - FILIAL TRE||"}));
  QTableWidget* g = u()->GridContas;
  EXPECT_EQ(QApplication::focusWidget(), g);
  novasMensagens();
  // Row 1 is branch 02 and column 1 its account. The text is put straight into the item, so it is
  // the Enter that has it checked.
  g->setCurrentCell(1, 1);
  g->item(1, 1)->setText("99");
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Conta não cadastrada.")});
  // The refused account is erased together with its description. The cursor has to stay on the row
  // too: the next Enter, with no cell chosen again, is expected to describe account 11 right
  // there.
  EXPECT_EQ(celula(1, 1) + "|" + celula(1, 2), "|");
  g->item(1, 1)->setText("11");
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(celula(1, 2), "CLIENTES FILIAIS");
  EXPECT_EQ(g->currentRow(), 2);
  // An empty account: the chart's list; Esc leaves the row without one.
  tecla(Qt::Key_Return, "\r");
  // Looked up by object name after the Enter that opens it. The ASSERT matters because the pointer
  // is used from here to the choice of the account.
  QWidget* lista = j()->findChild<QWidget*>("ListaContas");
  ASSERT_NE(lista, nullptr);
  EXPECT_TRUE(lista->isVisible());
  tecla(Qt::Key_Escape);
  EXPECT_FALSE(lista->isVisible());
  // Esc must close the chart's list and nothing else; the branches' list underneath stays open.
  EXPECT_TRUE(u()->gbContas->isVisible());
  // The list's choice goes to the row.
  tecla(Qt::Key_Return, "\r");
  // Row 1 of the chart is its second account, 11. The cast is unchecked and relies on
  // "ListaContas" being a QTableWidget.
  static_cast<QTableWidget*>(lista)->setCurrentCell(1, 0);
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(celula(2, 1) + "|" + celula(2, 2), "11|CLIENTES FILIAIS");
  u()->btFecharContas->click();
  EXPECT_FALSE(u()->gbContas->isVisible());
  // The field belongs to the logged branch, 01, so it gets 10 and not the 11 chosen last for
  // another branch.
  EXPECT_EQ(u()->CtCtBred->text(), "10");
  EXPECT_TRUE(novasMensagens().isEmpty());
  ok();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(gravadas(), "01|10,02|11,03|11");
}

// "Limpar Lista" only while the customer is edited: it empties every
// branch's account, the field keeping its own until the list is closed; in a
// consultation the list is only looked at.
TEST_F(ContasFiliaisGravCadClie, LimparListaSoNaEdicao)
{
  abreClie();
  const struct {
    const char* botao;
    bool edita;
  } casos[] = {{"BtAlt", true}, {"BtCons", false}};
  // Both operations run on the same window, the alteration first. It is cancelled at the end of
  // its pass, and the consultation finding account 10 again shows that clearing the list saved
  // nothing.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.botao);
    escolhe(c.botao, "50");
    tecla(Qt::Key_F12);
    ASSERT_TRUE(u()->gbContas->isVisible());
    auto* limpar = j()->findChild<QPushButton*>("btLimparContas");
    ASSERT_NE(limpar, nullptr);
    EXPECT_EQ(limpar->isEnabled(), c.edita);
    EXPECT_EQ(grade().value(0), "01 - FILIAL UM|10|CLIENTES");
    if (c.edita) {
      ASSERT_TRUE(teste::clica(limpar));
      EXPECT_EQ(grade(), (QStringList{"01 - FILIAL UM||", "02 - FILIAL DE||", "03 - FILIAL TRE||"}));
      QTableWidget* g = u()->GridContas;
      EXPECT_EQ(g->columnWidth(1), 75);
      // The description takes what is left of the grid after 200 pixels, but at least 100: a grid
      // 500 wide gives 300, one 250 wide gives 100. Clearing the list must not lose these widths.
      EXPECT_EQ(g->columnWidth(2), std::max(100, g->width() - 200));
      EXPECT_EQ(QApplication::focusWidget(), g);
      // Row 01 is already empty at this point while the field still shows 10. The list is copied
      // to the field when it is closed, which is what the check after the close confirms.
      EXPECT_EQ(u()->CtCtBred->text(), "10");
    }
    ASSERT_TRUE(teste::clica(u()->btFecharContas));
    EXPECT_EQ(u()->CtCtBred->text(), c.edita ? "" : "10");
    if (c.edita) {
      // Cancelling an alteration asks for confirmation, so the answer is queued before the click.
      mensagens->responder(true);
      ASSERT_TRUE(teste::clica(bt("BtCancelar")));
    }
    novasMensagens();
  }
}

// Cancelling with the list open closes it, in an alteration as in a
// consultation.
TEST_F(ContasFiliaisGravCadClie, CancelarFechaALista)
{
  abreClie();
  for (const char* botao : {"BtAlt", "BtCons"}) {
    SCOPED_TRACE(botao);
    escolhe(botao, "50");
    tecla(Qt::Key_F12);
    ASSERT_TRUE(u()->gbContas->isVisible());
    // An answer is queued for the alteration alone, as the consultation has nothing to lose and is
    // cancelled without a question.
    if (QByteArray(botao) == "BtAlt") mensagens->responder(true);
    ASSERT_TRUE(teste::clica(bt("BtCancelar")));
    EXPECT_EQ(j()->Opcao(), "");
    EXPECT_FALSE(u()->gbContas->isVisible());
    EXPECT_FALSE(u()->CtCtBred->isEnabled());
    novasMensagens();
  }
}

// The account typed for the logged branch: shown on its row when the list is
// opened in an inclusion; changed after the list was closed, it is the one
// saved; emptied, with no other branch given one, nothing is saved.
TEST_F(ContasFiliaisGravCadClie, ContaDaFilialLogada)
{
  abreClie();
  bt("BtInc")->click();
  preenche();
  // Typed before the list is opened for the first time, the account has to reach row 01 with its
  // description looked up, although nothing is stored yet for this customer.
  u()->CtCtBred->setText("11");
  tecla(Qt::Key_F12);
  EXPECT_EQ(grade(), (QStringList{"01 - FILIAL UM|11|CLIENTES FILIAIS", "02 - FILIAL DE||", "03 - FILIAL TRE||"}));
  u()->btFecharContas->click();
  EXPECT_EQ(u()->CtCtBred->text(), "11");
  ok();
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("O código deste cliente é 00000001")});
  // One row for three branches: a branch left without an account gets no COMPCLIENTE row.
  EXPECT_EQ(linhas("select CODEMPRESA, CONTAREDU from COMPCLIENTE where CODCLIENTE = '00000001'"), QStringList{"01|11"});
}

TEST_F(ContasFiliaisGravCadClie, ContaDaFilialMudadaComAListaFechada)
{
  abreClie();
  struct {
    const char* conta;
    const char* gravadas;
  } casos[] = {{"11", "01|11"}, {"", ""}};
  // The first pass saves 11 over the stored account, so each pass puts the 10 back before the
  // customer is called again.
  for (const auto& c : casos) {
    executar("delete from COMPCLIENTE where CODCLIENTE = '00000050'");
    executar("insert into COMPCLIENTE (CODEMPRESA, CODCLIENTE, CONTAREDU) values ('01', '00000050', 10)");
    escolhe("BtAlt", "50");
    EXPECT_EQ(u()->CtCtBred->text(), "10");
    // The list is not opened in this test, so the field is the sole source of the change. The save
    // must prefer it to the stored account: "11" replaces the 10, and an empty field removes the
    // row, which makes the joined result "".
    u()->CtCtBred->setText(c.conta);
    ok();
    novasMensagens();
    EXPECT_EQ(linhas("select CODEMPRESA, CONTAREDU from COMPCLIENTE where CODCLIENTE = '00000050'").join(","),
              c.gravadas);
  }
}

// ------------------------------------------------------------------ a refused save

struct TCasoFalhaGravCadClie {
  const char* nome;
  const char* botao;   // the operation
  // Run when the customer is already on the screen, so that what they refuse or delete is met by
  // the save and not by the opening of the window.
  QStringList antes;   // the refusal prepared after the window opened
  // The beginning of the message. It is compared apart from the cause because the database may add
  // its own text between them or after.
  const char* mensagem;
  const char* causa;   // a text the cause holds
};

// Every commit of a transaction that holds the customer as typed in the
// cases below is refused by the database.
const QStringList kConfirmacaoRecusadaGravCadClie = {
  "create exception E_CONFIRMACAO_RECUSADA 'Confirmacao recusada pelo teste'",
  "create trigger T_CONFIRMACAO_RECUSADA on transaction commit as begin if (exists(select 1 from CLIENTE where NOME "
  "in ('MERCADO DO OESTE LTDA', 'NOME NOVO'))) then exception E_CONFIRMACAO_RECUSADA; end"};

// The commit trigger sees the rows of its own transaction, so it finds the typed customer although
// it is not committed yet. No other row has those two names, which lets the commits of the
// preparation pass.
class FalhaGravCadClie : public GravacaoCadClie, public ::testing::WithParamInterface<TCasoFalhaGravCadClie> {};

TEST_P(FalhaGravCadClie, NadaGravadoCamposEOperacaoMantidos)
{
  const TCasoFalhaGravCadClie& c = GetParam();
  // The counter starts at 4 to have something to lose: a refused inclusion has to leave it there,
  // and the photographs would show a 5.
  executar("insert into NCLIENTE (CODEMPRESA, NUMEROCLIENTES) values ('00', 4)");
  executar("insert into CLIENTE (CODCLIENTE, NOME, CGCCPF, PESSOA_FJ, ESTADO, CODCIDADE, DT_CADASTRO, ATIVO, BAIRRO, "
           "CONTRIBUINTEICMS, ENDERECO, NUMERO, CEP) values ('00000050', 'NOME ANTIGO', '11222333000181', 'J', 'SP', "
           "'03509', '2020-03-01', 'S', 'CENTRO', 0, 'RUA VELHA', '10', '13045210')");
  executar("insert into CLIENTECONTATOS (CODCLIENTE, CONTATO) values ('00000050', 'BETO')");
  abreClie();
  // Converted to QString because comparing two const char* with == would compare addresses and not
  // texts.
  const QString opcao = QString(c.botao) == "BtInc" ? "I" : "A";
  if (opcao == "I") {
    bt("BtInc")->click();
    preenche();
  } else {
    escolhe("BtAlt", "50");
    u()->Nome->setText("NOME NOVO");
  }
  for (const QString& sql : c.antes) executar(sql);
  // The photograph is taken after the preparations, since one case deletes the customer in them.
  // Taken earlier, it would blame the save for that deletion.
  const auto antes = teste::fotografa(conexao(), kTabelasGravCadClie);
  novasMensagens();
  ok();
  const QStringList vistas = novasMensagens();
  // Exactly one message, and the test stops otherwise: first() needs a list that is not empty.
  ASSERT_EQ(vistas.size(), 1);
  EXPECT_TRUE(vistas.first().startsWith(QString::fromUtf8(c.mensagem))) << vistas.first().toStdString();
  EXPECT_TRUE(vistas.first().contains(QString::fromUtf8(c.causa))) << vistas.first().toStdString();
  // The operation, the typed name and the enabled field are what the user needs to correct
  // something and confirm again without retyping the customer.
  EXPECT_EQ(j()->Opcao(), opcao);
  EXPECT_EQ(j()->dicaTexto(), "");
  EXPECT_EQ(u()->Nome->text(), opcao == "I" ? "MERCADO DO OESTE LTDA" : "NOME NOVO");
  EXPECT_TRUE(u()->Nome->isEnabled());
  EXPECT_EQ(teste::diferenca(antes, teste::fotografa(conexao(), kTabelasGravCadClie)), "");
}

// In "AlteracaoDeClienteQueOutroExcluiu" nothing in the database raises an error: the update
// simply has no row to change, and the save must notice it and refuse. The commit cases expect two
// headings in a row, the operation's and then the transaction's.
INSTANTIATE_TEST_SUITE_P(
  Tabela, FalhaGravCadClie,
  ::testing::Values(
    TCasoFalhaGravCadClie{"InclusaoRecusadaPeloBanco", "BtInc",
                          {"create exception E_CLIENTE_RECUSADO 'Cliente recusado pelo teste'",
                           "create trigger T_CLIENTE_RECUSADO for CLIENTE before insert as begin "
                           "exception E_CLIENTE_RECUSADO; end"},
                          "Ocorreu um erro durante a inclusão do cliente:\r", "Cliente recusado pelo teste"},
    TCasoFalhaGravCadClie{"AlteracaoRecusadaPeloBanco", "BtAlt",
                          {"create exception E_CLIENTE_RECUSADO 'Cliente recusado pelo teste'",
                           "create trigger T_CLIENTE_RECUSADO for CLIENTE before update as begin "
                           "exception E_CLIENTE_RECUSADO; end"},
                          "Ocorreu um erro durante a alteração do cliente:\r", "Cliente recusado pelo teste"},
    TCasoFalhaGravCadClie{"AlteracaoDeClienteQueOutroExcluiu", "BtAlt",
                          {"delete from CLIENTECONTATOS", "delete from CLIENTE where CODCLIENTE = '00000050'"},
                          "Ocorreu um erro durante a alteração do cliente:\r",
                          "Este cliente foi excluído por outro usuário."},
    // The commit refused: the transaction is rolled back and the failure
    // told as the commit's.
    TCasoFalhaGravCadClie{"InclusaoComConfirmacaoRecusada", "BtInc", kConfirmacaoRecusadaGravCadClie,
                          "Ocorreu um erro durante a inclusão do cliente:\rOcorreu um erro ao tentar confirmar a "
                          "transação:\r",
                          "Confirmacao recusada pelo teste"},
    TCasoFalhaGravCadClie{"AlteracaoComConfirmacaoRecusada", "BtAlt", kConfirmacaoRecusadaGravCadClie,
                          "Ocorreu um erro durante a alteração do cliente:\rOcorreu um erro ao tentar confirmar a "
                          "transação:\r",
                          "Confirmacao recusada pelo teste"}),
  [](const auto& info) { return std::string(info.param.nome); });

// The NF-e address refused by the database: the user is warned, in inclusion
// and in alteration alike, and the customer is saved all the same.
TEST_F(GravacaoCadClie, EnderecoNfeRecusadoAvisaEOClienteFicaGravado)
{
  // The refusal covers both insert and update on COMPCLIE, so it does not matter which of them the
  // save uses. The stored customer type 3 is the one typed later in the inclusion.
  for (const char* sql : {"recreate table PARANFSE (CODEMPRESA varchar(2), TIPOAMBIENTE varchar(1))",
                          "insert into PARANFSE values ('01', '2')",
                          "insert into CLIENTE (CODCLIENTE, NOME, CGCCPF, PESSOA_FJ, ESTADO, CODCIDADE, DT_CADASTRO, "
                          "ATIVO, BAIRRO, CONTRIBUINTEICMS, ENDERECO, NUMERO, CEP, TIPOCLIENTE) values ('00000050', "
                          "'NOME ANTIGO', '11222333000181', 'J', 'SP', '03509', '2020-03-01', 'S', 'CENTRO', 0, "
                          "'RUA VELHA', '10', '13045210', 3)",
                          "insert into CLIENTECONTATOS (CODCLIENTE, CONTATO) values ('00000050', 'BETO')",
                          "create exception E_NFE_RECUSADO 'Endereco NFe recusado pelo teste'",
                          "create trigger T_NFE_INS for COMPCLIE before insert as begin exception E_NFE_RECUSADO; end",
                          "create trigger T_NFE_UPD for COMPCLIE before update as begin exception E_NFE_RECUSADO; end"})
    executar(sql);
  // The warning speaks of "inclusão" in both operations: the same text is expected after the
  // alteration.
  const QString aviso = QString::fromUtf8("Ocorreu um erro durante a inclusão do cliente:\r");
  // Receives the messages expected after the warning: none in an alteration, the one with the code
  // in an inclusion. An ASSERT that fails inside the lambda leaves the lambda and not the test, so
  // the checks after the call still run.
  auto confere = [&](const QStringList& depois) {
    const QStringList vistas = novasMensagens();
    ASSERT_EQ(vistas.size(), 1 + depois.size()) << vistas.join(" / ").toStdString();
    EXPECT_TRUE(vistas[0].startsWith(aviso)) << vistas[0].toStdString();
    EXPECT_TRUE(vistas[0].contains("Endereco NFe recusado pelo teste")) << vistas[0].toStdString();
    EXPECT_EQ(vistas.mid(1), depois);
    // Even the empty row that a customer without NF-e gets is absent here, because the trigger
    // refuses any row of COMPCLIE.
    EXPECT_EQ(contagem("select count(*) from COMPCLIE"), 0);
  };
  abreClie();
  escolhe("BtAlt", "50");
  ASSERT_EQ(u()->Nome->text(), "NOME ANTIGO");
  u()->Nome->setText("NOME NOVO");
  u()->EnderecoUnico->setChecked(true);
  novasMensagens();
  ok();
  {
    SCOPED_TRACE("alteração");
    confere({});
  }
  EXPECT_EQ(linha("select NOME from CLIENTE where CODCLIENTE = '00000050'"), "NOME NOVO");

  // The same window goes on to an inclusion, which also shows that the warned alteration left it
  // ready for another operation.
  bt("BtInc")->click();
  preenche();
  u()->TipoCliente->setText("3");
  u()->EnderecoUnico->setChecked(true);
  novasMensagens();
  ok();
  {
    SCOPED_TRACE("inclusão");
    confere({QString::fromUtf8("O código deste cliente é 00000001")});
  }
  EXPECT_EQ(linha("select NOME from CLIENTE where CODCLIENTE = '00000001'"), "MERCADO DO OESTE LTDA");
  // Both customers were audited in spite of the warning; distinct makes the check independent of
  // how many entries each one has.
  EXPECT_EQ(linhas("select distinct CHAVE from MOVLOG order by CHAVE"), (QStringList{"00000001", "00000050"}));
}

// The "Email Principal" contact refused by the database: the user is told,
// and the customer is saved all the same, without that contact.
TEST_F(GravacaoCadClie, EmailPrincipalRecusadoAvisaEOClienteFicaGravado)
{
  // The condition on the name refuses just the contact that the save creates from the customer's
  // e-mail; the contact typed in the grid passes the trigger.
  for (const char* sql : {"create exception E_EMAIL_RECUSADO 'Email recusado pelo teste'",
                          "create trigger T_EMAIL_INS for CLIENTECONTATOS before insert as begin if (new.CONTATO = "
                          "'Email Principal') then exception E_EMAIL_RECUSADO; end"})
    executar(sql);
  abreClie();
  bt("BtInc")->click();
  preenche();
  novasMensagens();
  ok();
  const QStringList vistas = novasMensagens();
  // The warning comes before the message with the code, and both are indexed below, hence the
  // ASSERT on the size.
  ASSERT_EQ(vistas.size(), 2) << vistas.join(" / ").toStdString();
  EXPECT_TRUE(vistas[0].startsWith(QString::fromUtf8("Ocorreu um erro durante a gravação do email principal.\r")))
    << vistas[0].toStdString();
  EXPECT_TRUE(vistas[0].contains("Email recusado pelo teste")) << vistas[0].toStdString();
  EXPECT_EQ(vistas[1], QString::fromUtf8("O código deste cliente é 00000001"));
  EXPECT_EQ(linha("select NOME from CLIENTE where CODCLIENTE = '00000001'"), "MERCADO DO OESTE LTDA");
  EXPECT_EQ(contagem("select count(*) from CLIENTECONTATOS where CONTATO = 'Email Principal'"), 0);
}

// ------------------------------------------------------------------ typed texts

// A text typed longer than its column is held to the column's size as it is
// typed: what the field shows is what is saved, and the save goes through.
// The register base on a table whose description is narrower than its
// window's field, and the customer's fields wider than their CLIENTE columns.
TEST_F(GravacaoCadClie, TextoDigitadoAlemDaColunaGravaOQueOCampoMostra)
{
  const struct {
    const char* caso;
    std::function<void()> abreEPreenche;  // the window opened, in inclusion, the rest of the row typed
    // A function and not a pointer, because the field exists only after abreEPreenche has opened
    // its window.
    std::function<QLineEdit*()> campo;
    const char* digitado;
    const char* tamanho;  // characters the column holds
    std::function<void()> confirma;
    const char* gravado;  // the column's value saved
  } casos[] = {
    {"TipoFornecedorDescricao",
     [this] {
       // The table is narrowed before the window opens, so that the window meets the new size. The
       // index goes first, as the database refuses to drop a column that an index still uses.
       // "MATERIAIS ELETRICOS" has 19 characters and is held to 12: "MATERIAIS EL".
       for (const char* sql : {"drop index TIPOFOR2", "alter table TIPOFOR drop DESCTIPO",
                               "alter table TIPOFOR add DESCTIPO varchar(12)"})
         executar(sql);
       abre<TCadTipFor>([] { return FJanelaUnica<TCadTipFor>(); });
       bt("BtInc")->click();
     },
     [this] { return ed("DescTipo"); }, "MATERIAIS ELETRICOS", "12", [this] { bt("BtOk")->click(); },
     "select DESCTIPO from TIPOFOR"},
    {"ClienteEmail",
     [this] {
       abreClie();
       bt("BtInc")->click();
       preenche();
     },
     [this] { return u()->EMail; }, "compras@aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.combr", "60",
     [this] { ok(); }, "select EMAIL from CLIENTE where CODCLIENTE = (select max(CODCLIENTE) from CLIENTE)"},
    {"ClienteHomePage",
     [this] {
       abreClie();
       bt("BtInc")->click();
       preenche();
     },
     [this] { return u()->HomePage; }, "wwwlojadooestecombrpaginaprincipal", "30", [this] { ok(); },
     "select HOMEPAGE from CLIENTE where CODCLIENTE = (select max(CODCLIENTE) from CLIENTE)"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    c.abreEPreenche();
    QLineEdit* campo = c.campo();
    ASSERT_TRUE(campo);
    ASSERT_TRUE(campo->isVisible() && campo->isEnabled());
    campo->setFocus();
    // The e-mail field was already filled by preenche; with its text selected, the first key
    // replaces it and the typed text starts at the first position.
    campo->selectAll();
    digita(QString::fromLatin1(c.digitado));
    const QString mostrado = campo->text();
    EXPECT_EQ(mostrado.size(), QString::fromLatin1(c.tamanho).toInt());
    // The shown text must be the beginning of the typed one, not merely have the right length.
    // Case is ignored so that a field which changes the letters as they are typed still passes.
    // "wwwlojadooestecombrpaginaprincipal", with 34 characters, is held to
    // "wwwlojadooestecombrpaginaprinc", with 30.
    EXPECT_TRUE(QString::fromLatin1(c.digitado).startsWith(mostrado, Qt::CaseInsensitive)) << mostrado.toStdString();
    novasMensagens();
    c.confirma();
    const QStringList vistas = novasMensagens();
    // Looks for a message about a text beyond its size. Other messages, such as the one with the
    // customer's code, are expected and do not matter here.
    EXPECT_EQ(vistas.filter(QStringLiteral("ultrapassando")), QStringList()) << vistas.join(" / ").toStdString();
    EXPECT_EQ(valor(QString::fromLatin1(c.gravado)).toString(), mostrado);
    // The window is destroyed before the next case opens its own; the pointer may already be null
    // if the save closed it. Emptying the tables then makes max(CODCLIENTE) the customer of the
    // current case, with the contacts deleted before their customer.
    if (janela) delete janela.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    executar("delete from CLIENTECONTATOS");
    executar("delete from CLIENTE");
    executar("delete from MOVLOG");
  }
}

// ------------------------------------------------------------------ deletion

struct TCasoExclusaoGravCadClie {
  const char* nome;
  QStringList antes;          // before the window opens
  bool pelaConsulta;          // the customer shown by a consultation first
  QList<bool> respostas;
  // Run while the first question is still open, that is, after the register has made its first
  // checks and before the deletion itself.
  QStringList meioTempo;      // another workstation, while the first question is open
  QStringList mensagens;
  const char* ativo;          // CLIENTE.ATIVO after, "-" when deleted
  const char* opcao;          // the window's operation after
  // False also when the deletion is declined: the fields are emptied and the customer remains in
  // the database. They stay filled where the deletion was refused or failed.
  bool clienteNaTela;         // the customer still shown after
};

class ExclusaoGravCadClie : public GravacaoCadClie, public ::testing::WithParamInterface<TCasoExclusaoGravCadClie> {};

TEST_P(ExclusaoGravCadClie, ExcluiDesativaOuRecusa)
{
  const TCasoExclusaoGravCadClie& c = GetParam();
  executar("insert into CLIENTE (CODCLIENTE, NOME, CGCCPF, PESSOA_FJ, ATIVO) values ('00000060', 'A EXCLUIR', "
           "'11222333000181', 'J', 'S')");
  executar("insert into CLIENTECONTATOS (CODCLIENTE, CONTATO) values ('00000060', 'ANA')");
  for (const QString& sql : c.antes) executar(sql);
  abreClie();
  for (bool r : c.respostas) mensagens->responder(r);
  // Armed before the deletion begins, and left empty in the cases where nobody interferes. The
  // lambda keeps its own copy of the commands.
  if (!c.meioTempo.isEmpty())
    m_roteiro->aoPerguntar = [this, comandos = c.meioTempo] {
      for (const QString& sql : comandos) executar(sql);
    };
  // With the customer already shown by the consultation, the click on "BtExc" is enough to start
  // the deletion. Otherwise the operation is chosen first and the code typed, and leaving the
  // field with Enter starts it.
  if (c.pelaConsulta) {
    escolhe("BtCons", "60");
    ASSERT_EQ(u()->Nome->text(), "A EXCLUIR");
    novasMensagens();
    bt("BtExc")->click();
  } else {
    novasMensagens();
    escolhe("BtExc", "60");
  }
  EXPECT_EQ(novasMensagens(), c.mensagens);
  // An aggregate returns one row even when the customer is gone, so a deletion reads "-" and not
  // "<nenhuma>".
  EXPECT_EQ(linha("select coalesce(max(ATIVO), '-') from CLIENTE where CODCLIENTE = '00000060'"), c.ativo);
  // The contact goes with the deleted customer and stays with a deactivated or kept one.
  EXPECT_EQ(contagem("select count(*) from CLIENTECONTATOS"), QString(c.ativo) == "-" ? 0 : 1);
  EXPECT_EQ(j()->Opcao(), c.opcao);
  EXPECT_EQ(u()->Nome->text(), c.clienteNaTela ? "A EXCLUIR" : "");
}

const QString kFornecedorGravCadClie = QString::fromUtf8(
  "Existe um ou mais fornecedor(es) associado(s) a este cliente.\rA exclusão não será permitida.");
// One movement row of the customer is enough to turn the deletion into the offer of deactivation.
const QString kMovimentoGravCadClie =
  "insert into MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD) values ('01', 'DP', '1', '00000060', "
  "'000000000001')";

// The first case has a supplier and a movement, and the supplier's refusal must win without any
// question. An order with FATURADO unset counts as a movement, one with 'X' does not. In
// "MovimentoNoMeioTempoOfereceDesativar" the deletion is confirmed, the movement appears
// meanwhile, and a new check has to offer the deactivation: two questions, two answers, ATIVO 'N'.
// Coming from a consultation, the window ends with no operation instead of "E".
INSTANTIATE_TEST_SUITE_P(
  Tabela, ExclusaoGravCadClie,
  ::testing::Values(
    TCasoExclusaoGravCadClie{"FornecedorAssociadoRecusa",
                             {"insert into FORNECE (CODFORNEC, NOME, CODCLIENTE) values ('000001', 'F', '00000060')",
                              kMovimentoGravCadClie},
                             false, {}, {}, {kFornecedorGravCadClie}, "S", "E", true},
    TCasoExclusaoGravCadClie{"MovimentosDesativacaoAceita", {kMovimentoGravCadClie}, false, {true}, {},
                             {kMovimentosGravCadClie}, "N", "E", false},
    TCasoExclusaoGravCadClie{"MovimentosDesativacaoRecusada", {kMovimentoGravCadClie}, false, {false}, {},
                             {kMovimentosGravCadClie}, "S", "E", false},
    TCasoExclusaoGravCadClie{"ExclusaoConfirmada", {}, false, {true}, {}, {kConfirmaExclusaoGravCadClie}, "-", "E",
                             false},
    TCasoExclusaoGravCadClie{"ExclusaoRecusada", {}, false, {false}, {}, {kConfirmaExclusaoGravCadClie}, "S", "E",
                             false},
    TCasoExclusaoGravCadClie{"PedidoSemFaturadoOfereceDesativar",
                             {"insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE) "
                              "values ('01', 'PV', '1', '00000060')"},
                             false, {true}, {}, {kMovimentosGravCadClie}, "N", "E", false},
    TCasoExclusaoGravCadClie{"SoPedidosFaturadosXExclui",
                             {"insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, FATURADO) "
                              "values ('01', 'PV', '1', '00000060', 'X')"},
                             false, {true}, {}, {kConfirmaExclusaoGravCadClie}, "-", "E", false},
    TCasoExclusaoGravCadClie{"DaConsultaVoltaAoInicio", {}, true, {true}, {}, {kConfirmaExclusaoGravCadClie}, "-", "",
                             false},
    TCasoExclusaoGravCadClie{"MovimentoNoMeioTempoOfereceDesativar", {}, false, {true, true}, {kMovimentoGravCadClie},
                             {kConfirmaExclusaoGravCadClie, kMovimentosGravCadClie}, "N", "E", false},
    TCasoExclusaoGravCadClie{
      "OutroExcluiuNoMeioTempo", {}, false, {true},
      {"delete from CLIENTECONTATOS", "delete from CLIENTE where CODCLIENTE = '00000060'"},
      {kConfirmaExclusaoGravCadClie,
       QString::fromUtf8("Ocorreu um erro durante a exclusão do cliente:\rEste cliente já foi excluído por outro "
                         "usuário.\rNenhum registro foi excluído.")},
      "-", "E", true}),
  [](const auto& info) { return std::string(info.param.nome); });

} // namespace
