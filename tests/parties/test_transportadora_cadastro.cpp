// The carrier register window driven offscreen on a real database: the
// buttons of each access level, inclusion with its numbering (and the refusal
// after 9999), a write the server refuses rolled back and shown, alteration at
// the code prompt, deletion refused while the carrier is in use, the refusals
// of Ok field by field, the link to the supplier with the same document, the
// search panel and its Delete key by access level.
#include "UApoioCadastros.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UGradeDados.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "parties/fornecedores/UFCdForne.h"
#include "parties/URegistroJanelasParties.h"
#include "parties/transportadoras/UFCadTrans.h"
#include "core/controles/UExecutorModal.h"
#include "registers/master/UFrmCadastro.h"
#include "reporting/textprint/UDadosImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>
#include <functional>

namespace {

// The order counts: habilitados() answers with the enabled names in the order they were asked for,
// and the tests compare whole lists.
const QStringList kTranspBotoes = {"BtInc", "BtAlt", "BtExc", "BtCons", "BtLista", "BtPesq"};

// Adds to the common register fixture the rows a carrier depends on and short ways to open, fill
// and search its window. Set the access level and insert rows that must be there at opening before
// calling abreTransp().
class CadastroTransportadora : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    // The states are written with "update or insert", which also works when the row already
    // exists. City 03106 lies in MG, for the refusal of a city from another state, and supplier
    // 000012 lends its document to the link test.
    for (const char* sql :
         {"update or insert into ESTADOS (ESTADO) values ('SP') matching (ESTADO)",
          "update or insert into ESTADOS (ESTADO) values ('MG') matching (ESTADO)",
          "insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('03509', 'CAMPINAS', 'SP')",
          "insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('03106', 'BELO HORIZONTE', 'MG')",
          "insert into FORNECE (CODFORNEC, NOME, NOMEFANTASIA, CGCCPF, PESSOA_FJ, ATIVO) values "
          "('000012', 'ALFA TRANSPORTES LTDA', 'ALFA', '11222333000181', 'J', 'S')"})
      executar(sql);
  }
  TFCadTrans* abreTransp()
  {
    return abre<TFCadTrans>([] { return FJanelaUnica<TFCadTrans>(); });
  }
  // An unchecked cast: use it only while janela holds a TFCadTrans.
  TFCadTrans* j() const { return static_cast<TFCadTrans*>(janela.data()); }
  // Finds a child by object name and type. A wrong name or type gives null, and the callers use
  // the result without testing it.
  template <typename T = QWidget> T* w(const char* nome) const
  {
    return janela->findChild<T*>(QString::fromLatin1(nome));
  }
  // Trims the value so that blanks padded on by the database do not spoil the comparisons.
  QString texto(const QString& sql) { return valor(sql).toString().trimmed(); }
  // The values are joined into the SQL text, so a name passed here must not contain an apostrophe.
  // CGCCPF and INSCEST stay null, which makes Ok warn unless a test fills them in.
  void insereTransp(const QString& codigo, const QString& nome, const QString& cidade = QStringLiteral("03509"))
  {
    executar(QStringLiteral("insert into TRANSPT (CODTRANSPT, NOME, ENDERECO, BAIRRO, ESTADO, CODCIDADE, PESSOA_FJ, "
                            "REFCOMERCIAL) values ('%1', '%2', 'RUA A', 'CENTRO', 'SP', '%3', 'J', 'BANCO DO NORTE')")
               .arg(codigo, nome, cidade));
  }
  // A new carrier that passes every check.
  void preencheValidoTransp()
  {
    // Matches no supplier of the fixture, so Ok saves without asking about a link.
    ed("CGCCPF")->setText("45723174000110");
    ed("TipoPessoa")->setText("J");
    ed("Nome")->setText("RAPIDO SUL TRANSPORTES");
    ed("Endereco")->setText("AV BRASIL");
    ed("Numero")->setText("1500");
    // The double blank is deliberate: the saved value must have a single one.
    ed("Bairro")->setText("JARDIM  EUROPA");
    ed("Estado")->setText("SP");
    // Typed without its leading zero; it is saved as 03509.
    ed("CodCidade")->setText("3509");
    // The hyphen is dropped on saving, leaving 13045210. The phone below likewise loses its
    // brackets and hyphen.
    ed("Cep")->setText("13045-210");
    ed("InscEst")->setText("110042490114");
    ed("Placa")->setText("ABC1D23");
    ed("Fone")->setText("(19)3234-5678");
    ed("Email")->setText("frete@rapidosul.com.br");
    w<QPlainTextEdit>("Observacao")->setPlainText("Coleta pela manhã.");
  }
  // Starts an operation and answers its code prompt. setText alone does not look the code up; the
  // Enter key does, and it goes to the field that has the focus.
  void prompt(const char* botao, const QString& codigo)
  {
    bt(botao)->click();
    ed("CodTransp")->setText(codigo);
    ed("CodTransp")->setFocus();
    tecla(Qt::Key_Return, "\r");
  }
  // Makes sure the table has a CODTRANSPT column: it creates the table if absent, adds the column
  // if that alone is missing, and otherwise changes nothing. Pass the name in capitals, as
  // Firebird stores unquoted names that way and the comparison is exact.
  void garanteColunaTransp(const QString& tabela)
  {
    if (valor(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = '%1'").arg(tabela)).toInt() == 0)
      executar(QStringLiteral("create table %1 (CODTRANSPT varchar(4))").arg(tabela));
    else if (valor(QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = '%1' and "
                                  "RDB$FIELD_NAME = 'CODTRANSPT'")
                     .arg(tabela))
               .toInt() == 0)
      executar(QStringLiteral("alter table %1 add CODTRANSPT varchar(4)").arg(tabela));
  }
  // Index 0 finds names that begin with the text and index 1 names that contain it: RAPIDO finds
  // RAPIDO SUL with 0, and EXPRESSO RAPIDO as well with 1.
  void pesquisa(const QString& texto, int conteudo)
  {
    w<QComboBox>("Conteudo")->setCurrentIndex(conteudo);
    ed("EdPesquisa")->setText(texto);
    bt("BtPesquisar")->click();
  }
  TDadosMemoria* resultado() const { return j()->gradePesquisa()->dados(); }
};

// The expected buttons must follow the order of kTranspBotoes.
struct TCasoNivelTransp {
  const char* nivel;
  QStringList habilitados;
};

class NivelCadTransp : public CadastroTransportadora, public ::testing::WithParamInterface<TCasoNivelTransp> {};

TEST_P(NivelCadTransp, BotoesETeclas)
{
  // Set before the window opens, because the window asks for its access level on opening.
  nivel = GetParam().nivel;
  insereTransp("0001", "ALFA");
  abreTransp();
  EXPECT_EQ(habilitados(kTranspBotoes), GetParam().habilitados);
  EXPECT_TRUE(niveisPedidos.contains("FCADTRANS"));
  EXPECT_EQ(j()->windowTitle(), "Cadastro de Transportadoras");
  j()->setFocus();
  tecla(Qt::Key_F2);
  // F2 starts an inclusion just as the button does, and has to obey the same right: without BtInc
  // the operation stays empty.
  EXPECT_EQ(j()->Opcao(), GetParam().habilitados.contains("BtInc") ? "I" : "");
}

// Level 3 has the six buttons, 2 loses deletion, 1 keeps consultation and search, and 0 has none.
INSTANTIATE_TEST_SUITE_P(Tabela, NivelCadTransp,
                         ::testing::Values(TCasoNivelTransp{"3", kTranspBotoes},
                                           TCasoNivelTransp{"2", {"BtInc", "BtAlt", "BtCons", "BtLista", "BtPesq"}},
                                           TCasoNivelTransp{"1", {"BtCons", "BtPesq"}},
                                           TCasoNivelTransp{"0", {}}));

TEST_F(CadastroTransportadora, AbertaPeloCatalogo)
{
  // The catalogue creates windows by name, so the names must be registered before it is asked for
  // one.
  PRegistraJanelasParties();
  ASSERT_TRUE(TCatalogoJanelas::existe("CadTrans"));
  QWidget* criada = TCatalogoJanelas::criar("CadTrans", nullptr);
  janela = criada;
  // The catalogue returns a plain QWidget, so the cast proves that the name leads to the carrier
  // window.
  EXPECT_NE(qobject_cast<TFCadTrans*>(criada), nullptr);
  EXPECT_EQ(TCatalogoJanelas::criar("CadTrans", nullptr), criada);  // one window at a time
  // The supplier register's selection hook is not left to the tests that follow.
  TFCdForne::setAbreSelecao({});
}

// These three operations need an existing carrier. Each click must give one message and leave the
// window idle, which lets the next button start from the same state.
TEST_F(CadastroTransportadora, TabelaVaziaRecusaOperacoes)
{
  abreTransp();
  for (const char* b : {"BtAlt", "BtExc", "BtCons"}) {
    bt(b)->click();
    // novasMensagens() gives the boxes shown since its last call, so each turn of the loop sees
    // its own message alone.
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Não há nenhuma transportadora cadastrada.")}) << b;
    EXPECT_EQ(j()->Opcao(), "") << b;
  }
}

TEST_F(CadastroTransportadora, InclusaoNumeraEGravaTudo)
{
  abreTransp();
  bt("BtInc")->click();
  EXPECT_EQ(j()->statusTexto(), QString::fromUtf8("Inclusão"));
  EXPECT_EQ(j()->statusPainel2(), "*** Para procurar o endereço pelo CEP - Tecle F9 ***");
  EXPECT_EQ(ed("CodTransp")->text(), "0001");  // empty table
  // The number is assigned by the window and not typed, so the focus goes on to the document.
  EXPECT_FALSE(ed("CodTransp")->isEnabled());
  EXPECT_EQ(foco(), ed("CGCCPF"));
  preencheValidoTransp();
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  // In SQL one null makes the whole concatenation null, so a column left unsaved fails this check
  // as a wrong value would. CADFORNECEDOR is N because the link box was not ticked.
  EXPECT_EQ(texto("select NOME || '|' || BAIRRO || '|' || CODCIDADE || '|' || CEP || '|' || PESSOA_FJ || '|' || "
                  "CGCCPF || '|' || INSCEST || '|' || PLACA || '|' || FONE || '|' || EMAIL || '|' || CADFORNECEDOR "
                  "from TRANSPT where CODTRANSPT = '0001'"),
            "RAPIDO SUL TRANSPORTES|JARDIM EUROPA|03509|13045210|J|45723174000110|110042490114|ABC1D23|1932345678|"
            "frete@rapidosul.com.br|N");
  EXPECT_EQ(texto("select cast(OBSERVACAO as varchar(100)) from TRANSPT"), QString::fromUtf8("Coleta pela manhã."));
  // The save also leaves an integration row: action I, table TRANSPT and key 0001.
  EXPECT_EQ(texto("select ACAO || TABELA || CHAVE from MVINTEG"), "ITRANSPT0001");
  // Ready for the next one, with the next code.
  EXPECT_EQ(j()->Opcao(), "I");
  EXPECT_EQ(ed("CodTransp")->text(), "0002");
  EXPECT_EQ(ed("Nome")->text(), "");
}

// The next code is the highest plus one. With 0041 alone in the table the answer is 0042, although
// 0001 to 0040 are free.
TEST_F(CadastroTransportadora, NumeracaoSegueOUltimoCodigo)
{
  insereTransp("0041", "ALFA");
  abreTransp();
  bt("BtInc")->click();
  EXPECT_EQ(ed("CodTransp")->text(), "0042");
}

// The code has four digits, so 9999 plus one does not fit. The inclusion must be refused as it
// starts, without showing a wrapped 0000.
TEST_F(CadastroTransportadora, Depois9999NaoHaInclusao)
{
  insereTransp("9999", "ULTIMA");
  abreTransp();
  bt("BtInc")->click();
  const QStringList m = novasMensagens();
  // ASSERT stops the test here, because the next line reads the first message and would fail on an
  // empty list.
  ASSERT_EQ(m.size(), 1);
  EXPECT_EQ(m[0], QString::fromUtf8("O código da transportadora chegou a 9999: não há código livre para uma nova "
                                    "transportadora."));
  EXPECT_EQ(j()->Opcao(), "");
  EXPECT_NE(ed("CodTransp")->text(), "0000");
  // An idle window: BtInc can be pressed again and there is nothing for Ok to save.
  EXPECT_EQ(habilitados({"BtInc", "BtOk"}), QStringList{"BtInc"});
  EXPECT_EQ(contagem("select count(*) from TRANSPT"), 1);
}

// The form passes the window's own checks and the refusal comes from the database, through a
// trigger that raises an exception after the insert.
TEST_F(CadastroTransportadora, GravacaoRecusadaPeloServidorVoltaEAvisa)
{
  abreTransp();
  bt("BtInc")->click();
  preencheValidoTransp();
  // The exception must exist before the trigger that names it can be created.
  executar("create exception E_TRANSPT_TESTE 'Transportadora recusada pelo servidor'");
  executar("create trigger TR_TRANSPT_TESTE for TRANSPT after insert as begin exception E_TRANSPT_TESTE; end");
  bt("BtOk")->click();
  // Dropped before the assertions, so that a failed ASSERT cannot leave it behind and the second
  // Ok meets no refusal.
  executar("drop trigger TR_TRANSPT_TESTE");
  const QStringList m = novasMensagens();
  ASSERT_EQ(m.size(), 1);
  // Looks for the text inside the message, because the server's error may come with more words
  // around it.
  EXPECT_TRUE(m[0].contains("Transportadora recusada pelo servidor")) << m[0].toStdString();
  EXPECT_EQ(mensagens->caixas().last().tipo, TTipoMensagem::Erro);
  // Nothing of it stays: neither the row nor its integration row.
  EXPECT_EQ(contagem("select count(*) from TRANSPT"), 0);
  EXPECT_EQ(contagem("select count(*) from MVINTEG"), 0);
  // The inclusion stays open with the typed values, so the second Ok needs no refilling.
  EXPECT_EQ(j()->Opcao(), "I");
  EXPECT_EQ(ed("Nome")->text(), "RAPIDO SUL TRANSPORTES");
  // The transaction was rolled back, not left open: the second try commits.
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(contagem("select count(*) from TRANSPT"), 1);
  EXPECT_EQ(contagem("select count(*) from MVINTEG"), 1);
}

TEST_F(CadastroTransportadora, AlteracaoPeloCodigo)
{
  insereTransp("0005", "ALFA");
  abreTransp();
  // The code is typed short and padded by the window, 5 to 0005.
  prompt("BtAlt", "5");
  EXPECT_EQ(ed("CodTransp")->text(), "0005");
  EXPECT_EQ(ed("Nome")->text(), "ALFA");
  EXPECT_TRUE(ed("Nome")->isEnabled());
  EXPECT_FALSE(ed("CodTransp")->isEnabled());
  EXPECT_EQ(foco(), ed("Nome"));
  ed("Nome")->setText("ALFA CARGAS");
  // The inserted row has no document; without these two values Ok would add a warning about the
  // blank one.
  ed("CGCCPF")->setText("45723174000110");
  ed("InscEst")->setText("ISENTO");
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  // REFCOMERCIAL was filled by the insert and is not touched here, so it shows that an alteration
  // keeps the values it was not asked to change.
  EXPECT_EQ(texto("select NOME || '|' || CGCCPF || '|' || cast(REFCOMERCIAL as varchar(30)) from TRANSPT"),
            "ALFA CARGAS|45723174000110|BANCO DO NORTE");
  EXPECT_EQ(texto("select ACAO || CHAVE from MVINTEG"), "A0005");
  // Back to the code prompt for the next alteration.
  EXPECT_EQ(j()->Opcao(), "A");
  EXPECT_TRUE(ed("CodTransp")->isEnabled());
}

TEST_F(CadastroTransportadora, CodigoNaoCadastrado)
{
  insereTransp("0005", "ALFA");
  abreTransp();
  prompt("BtCons", "6");
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Código não cadastrado.")});
  // A refused code is cleared from the prompt, ready for another.
  EXPECT_EQ(ed("CodTransp")->text(), "");
  prompt("BtCons", "5");
  EXPECT_EQ(ed("Nome")->text(), "ALFA");
  EXPECT_FALSE(ed("Nome")->isEnabled());
  // A consulted carrier can be browsed, altered or deleted straight away, but Ok stays off because
  // nothing is being edited.
  EXPECT_EQ(habilitados({"BtAnterior", "BtProximo", "BtAlt", "BtExc", "BtOk"}),
            (QStringList{"BtAnterior", "BtProximo", "BtAlt", "BtExc"}));
}

// Two carriers are in use, one by a client and one by a proposal, and the third is free. A refusal
// comes before the confirmation question: its message is the only box expected.
TEST_F(CadastroTransportadora, ExclusaoRecusadaEmUsoEPermitidaLivre)
{
  garanteColunaTransp("CLIENTE");
  garanteColunaTransp("PROPOSTA");
  insereTransp("0001", "USADA POR CLIENTE");
  insereTransp("0002", "USADA EM PROPOSTA");
  insereTransp("0003", "LIVRE");
  executar("insert into CLIENTE (CODCLIENTE, NOME, CODTRANSPT) values ('00000001', 'CLIENTE UM', '0001')");
  executar("insert into PROPOSTA (CODEMPRESA, CODCOTACAO, CODFORNEC, CODITEM, TIPOITEM, CODGRADE, CODTRANSPT) "
           "values ('01', '1', '000001', '1', 'P', '0000', '0002')");
  abreTransp();
  prompt("BtExc", "1");
  EXPECT_EQ(novasMensagens(),
            QStringList{QString::fromUtf8("A transportadora não pode ser excluída porque existem clientes utilizando a mesma.")});
  prompt("BtExc", "2");
  EXPECT_EQ(novasMensagens(),
            QStringList{QString::fromUtf8("Existem movimentações feitas com essa transportadora. Ela não poderá ser excluída.")});
  EXPECT_EQ(contagem("select count(*) from TRANSPT"), 3);
  // The answer is set before the click, since the question is raised and answered inside it.
  mensagens->responder(true);
  prompt("BtExc", "3");
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Confirma Exclusão?")});
  // Firebird's LIST joins the remaining codes with commas, so one value shows which carriers are
  // left.
  EXPECT_EQ(texto("select list(CODTRANSPT) from TRANSPT"), "0001,0002");
  EXPECT_EQ(texto("select ACAO || CHAVE from MVINTEG"), "E0003");
  EXPECT_EQ(j()->Opcao(), "E");  // the prompt starts again
}

// Each row spoils a valid form with ajuste and names the message and the focus that must follow.
// Starting from a form that passes makes the spoiled field the cause of the refusal.
struct TCasoOkTransp {
  const char* nome;
  std::function<void(CadastroTransportadora*)> ajuste;
  const char* mensagem;
  const char* campo;  // the field that takes the focus
};

// The adjusting lambdas stand outside the class and cannot reach the fixture's protected helpers,
// so public ones are offered here.
class OkCadTransp : public CadastroTransportadora, public ::testing::WithParamInterface<TCasoOkTransp> {
public:
  QLineEdit* campo(const char* nome) const { return ed(nome); }
  QCheckBox* caixa(const char* nome) const { return janela->findChild<QCheckBox*>(QString::fromLatin1(nome)); }
};

TEST_P(OkCadTransp, RecusaSemGravar)
{
  abreTransp();
  bt("BtInc")->click();
  preencheValidoTransp();
  GetParam().ajuste(this);
  bt("BtOk")->click();
  const QStringList m = novasMensagens();
  ASSERT_FALSE(m.isEmpty());
  // Looks at the last box, so a warning shown before the refusal does not matter.
  EXPECT_EQ(m.last(), QString::fromUtf8(GetParam().mensagem));
  EXPECT_EQ(foco(), janela->findChild<QWidget*>(GetParam().campo));
  EXPECT_EQ(contagem("select count(*) from TRANSPT"), 0);
  // The refused form stays in inclusion, where the user can correct the field.
  EXPECT_EQ(j()->Opcao(), "I");
}

// Builds a lambda that runs one member call on the fixture. The downcast is valid because
// RecusaSemGravar passes its own OkCadTransp object. The argument is placed after "->", so it has
// to begin with a member such as campo(...).
#define TRANSP_AJUSTE(corpo) [](CadastroTransportadora* t) { static_cast<OkCadTransp*>(t)->corpo; }

// Some rows differ from a valid value in a single point: city 3106 exists but in MG, the postal
// code has seven digits, and ABC123D has the right length but ends in a letter. The last lambda
// turns nome into the test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
  Tabela, OkCadTransp,
  ::testing::Values(
    TCasoOkTransp{"NomeVazio", TRANSP_AJUSTE(campo("Nome")->clear()), "O nome da transportadora não pode ficar em branco.", "Nome"},
    TCasoOkTransp{"NomeComTab", TRANSP_AJUSTE(campo("Nome")->setText("RAPIDO\tSUL")),
                  "No campo \"Nome\" o caractere \"\t\" é considerado inválido para a geração de arquivos\rXML, como a "
                  "NF-e e a integração OFF-Line, por isso deve ser removido. ",
                  "Nome"},
    TCasoOkTransp{"EnderecoVazio", TRANSP_AJUSTE(campo("Endereco")->clear()), "O Endereco não pode ficar em branco.", "Endereco"},
    TCasoOkTransp{"BairroEmBranco", TRANSP_AJUSTE(campo("Bairro")->setText("   ")), "O Bairro não pode ficar em branco.", "Bairro"},
    TCasoOkTransp{"EstadoVazio", TRANSP_AJUSTE(campo("Estado")->clear()), "O estado não pode ficar em branco.", "Estado"},
    TCasoOkTransp{"EstadoDesconhecido", TRANSP_AJUSTE(campo("Estado")->setText("XX")), "O estado não está cadastrado.", "Estado"},
    TCasoOkTransp{"CidadeVazia", TRANSP_AJUSTE(campo("CodCidade")->clear()), "Cidade não pode ficar em branco.", "CodCidade"},
    TCasoOkTransp{"CidadeDeOutroEstado", TRANSP_AJUSTE(campo("CodCidade")->setText("3106")),
                  "Código da cidade não cadastrada.", "CodCidade"},
    TCasoOkTransp{"CepCurto", TRANSP_AJUSTE(campo("Cep")->setText("1304521")), "CEP inválido.", "Cep"},
    TCasoOkTransp{"TipoPessoaInvalido", TRANSP_AJUSTE(campo("TipoPessoa")->setText("X")), "Tipo Pessoa inválido.", "TipoPessoa"},
    TCasoOkTransp{"EmailComDuasArrobas", TRANSP_AJUSTE(campo("Email")->setText("a@b@rapido.com")), "Email inválido.", "Email"},
    TCasoOkTransp{"PlacaCurta", TRANSP_AJUSTE(campo("Placa")->setText("ABC123")),
                  "O padrão são 7 dígitos para Placa de Veículo.", "Placa"},
    TCasoOkTransp{"PlacaTerminaEmLetra", TRANSP_AJUSTE(campo("Placa")->setText("ABC123D")),
                  "Placa de veículo incompatível com o padrão da legislação.", "Placa"},
    TCasoOkTransp{"FornecedorInexistente",
                  [](CadastroTransportadora* t) {
                    // Two steps are needed, so the macro does not serve. The box is ticked first
                    // because it enables the code field; no supplier has code 77.
                    auto* c = static_cast<OkCadTransp*>(t);
                    c->caixa("CadFornecedor")->setChecked(true);
                    c->campo("CodEmFornece")->setText("77");
                  },
                  "Código do fornecedor não cadastrado.", "CodEmFornece"}),
  [](const ::testing::TestParamInfo<TCasoOkTransp>& i) { return std::string(i.param.nome); });

// The same bad value can merely warn or can stop the save, depending on a PARACAD column. grava
// tells which, and so how many rows must exist afterwards.
struct TCasoBloqueioTransp {
  const char* nome;
  const char* parametro;  // PARACAD column set to "S" ("" none)
  const char* cgccpf;
  const char* inscricao;
  QStringList mensagens;  // every box of Ok
  bool grava;
};

class BloqueioCadTransp : public CadastroTransportadora, public ::testing::WithParamInterface<TCasoBloqueioTransp> {};

TEST_P(BloqueioCadTransp, AvisaOuBloqueia)
{
  const TCasoBloqueioTransp& c = GetParam();
  // An empty string begins with its terminating zero, so the warning cases skip this block and
  // leave PARACAD as the fixture has it.
  if (*c.parametro) {
    // Cleared first, so the row inserted next is the only one and no other column is set. The
    // column's name goes into the text because SQL cannot take an identifier as a parameter.
    executar("delete from PARACAD");
    executar(QStringLiteral("insert into PARACAD (%1) values ('S')").arg(c.parametro));
  }
  abreTransp();
  bt("BtInc")->click();
  preencheValidoTransp();
  ed("CGCCPF")->setText(c.cgccpf);
  ed("InscEst")->setText(c.inscricao);
  bt("BtOk")->click();
  // Compares the complete list: a warning must not be repeated, and a blocked document must not be
  // followed by further messages.
  EXPECT_EQ(novasMensagens(), c.mensagens);
  EXPECT_EQ(contagem("select count(*) from TRANSPT"), c.grava ? 1 : 0);
}

// The invalid values differ from the valid ones in the last digit, 110 against 111 and 114 against
// 115, which breaks the check digit. The eleven-digit document is reported as a CPF although the
// person type stays J, so the length decides the message. The two rows with the wrong state
// registration show the same text and differ only in whether the carrier is saved.
INSTANTIATE_TEST_SUITE_P(
  Tabela, BloqueioCadTransp,
  ::testing::Values(
    TCasoBloqueioTransp{"CnpjVazioAvisa", "", "", "ISENTO", {QString::fromUtf8("Atenção: CNPJ/CPF está em branco.")}, true},
    TCasoBloqueioTransp{"CnpjVazioBloqueia", "BLOQCGCINVTRN", "", "ISENTO", {"CNPJ/CPF não pode ficar em branco."}, false},
    TCasoBloqueioTransp{"CnpjInvalidoAvisa", "", "45723174000111", "110042490114", {QString::fromUtf8("CNPJ inválido.")}, true},
    TCasoBloqueioTransp{"CpfInvalidoBloqueia", "BLOQCGCINVTRN", "12345678901", "", {QString::fromUtf8("CPF inválido.")}, false},
    TCasoBloqueioTransp{"InscricaoInvalidaAvisa", "", "45723174000110", "110042490115",
                        {QString::fromUtf8("Inscrição estadual inválida para o estado.")}, true},
    TCasoBloqueioTransp{"InscricaoInvalidaBloqueia", "BLOQIEINVTRN", "45723174000110", "110042490115",
                        {QString::fromUtf8("Inscrição estadual inválida para o estado.")}, false},
    TCasoBloqueioTransp{"InscricaoVaziaBloqueia", "BLOQIEINVTRN", "45723174000110", "",
                        {QString::fromUtf8("Inscrição Estadual não pode ficar em branco.")}, false}),
  [](const ::testing::TestParamInfo<TCasoBloqueioTransp>& i) { return std::string(i.param.nome); });

// The document belongs to supplier 000012. Answering no saves nothing and leaves the form as it
// was, so the second Ok asks again; answering yes saves the carrier with the link.
TEST_F(CadastroTransportadora, DocumentoDeFornecedorPedeAmarracao)
{
  abreTransp();
  bt("BtInc")->click();
  preencheValidoTransp();
  ed("CGCCPF")->setText("11222333000181");
  const QString pergunta = QString::fromUtf8("Existe um fornecedor com esse CPF/CNPJ. Deseja fazer a amarração\rentre a "
                                             "transportadora que está sendo cadastrado e o fornecedor?");
  mensagens->responder(false);
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{pergunta});
  EXPECT_EQ(contagem("select count(*) from TRANSPT"), 0);
  mensagens->responder(true);
  bt("BtOk")->click();
  EXPECT_EQ(novasMensagens(), QStringList{pergunta});
  // S marks the link, followed by the supplier's code, which the window filled in by itself.
  EXPECT_EQ(texto("select CADFORNECEDOR || CODEMFORNECE from TRANSPT"), "S000012");
  // Shown again, with the supplier's name beside its code.
  bt("BtCancelar")->click();
  prompt("BtCons", "1");
  EXPECT_EQ(w<QLabel>("NomeFornecedor")->text(), "ALFA TRANSPORTES LTDA");
  // The document is stored as digits and shown with its punctuation.
  EXPECT_EQ(ed("CGCCPF")->text(), "11.222.333/0001-81");
}

TEST_F(CadastroTransportadora, PesquisaInicialOuContido)
{
  insereTransp("0001", "RAPIDO SUL");
  insereTransp("0002", "EXPRESSO RAPIDO");
  insereTransp("0003", "SEM CIDADE", "99999");
  abreTransp();
  bt("BtPesq")->click();
  EXPECT_TRUE(j()->pesquisaAberta());
  EXPECT_EQ(j()->statusTexto(), "Pesquisa");
  EXPECT_EQ(j()->statusPainel2(), QString::fromUtf8("Digite parte ou completo o conteúdo a ser pesquisado."));
  pesquisa("RAPIDO", 0);
  // ASSERT, because the next line reads row 0 of the result.
  ASSERT_EQ(resultado()->RecordCount(), 1);
  // The city's name is not in TRANSPT; it comes from CIDADES by way of CODCIDADE.
  EXPECT_EQ(resultado()->valor(0, "NOMECID").toString().trimmed(), "CAMPINAS");
  pesquisa("RAPIDO", 1);
  EXPECT_EQ(resultado()->RecordCount(), 2);
  // A carrier whose city is not in CIDADES is never found.
  pesquisa("SEM", 0);
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Não existem dados cadastrados.")});
  // After an empty search the focus returns to the text, to be changed and tried again.
  EXPECT_EQ(foco(), ed("EdPesquisa"));
  // Enter on the grid shows the row.
  pesquisa("EXPRESSO", 0);
  teclaEm(j()->gradePesquisa(), Qt::Key_Return, "\r");
  EXPECT_FALSE(j()->pesquisaAberta());
  // P marks a consultation that came from the search, unlike one begun at the code prompt.
  EXPECT_EQ(j()->Opcao(), "P");
  EXPECT_EQ(ed("CodTransp")->text(), "0002");
  EXPECT_EQ(ed("Nome")->text(), "EXPRESSO RAPIDO");
  // Próximo and Anterior go through the search result only, round at its ends.
  bt("BtCancelar")->click();
  bt("BtPesq")->click();
  pesquisa("RAPIDO", 1);
  teclaEm(j()->gradePesquisa(), Qt::Key_Return, "\r");
  EXPECT_EQ(ed("CodTransp")->text(), "0001");
  QStringList vistos;
  // The result holds 0001 and 0002. From 0001, three steps forward give 0002, 0001 and 0002, and
  // one step back gives 0001; 0003 is not in the result and must not turn up.
  for (int i = 0; i < 3; ++i) {
    bt("BtProximo")->click();
    vistos << ed("CodTransp")->text();
  }
  bt("BtAnterior")->click();
  vistos << ed("CodTransp")->text();
  EXPECT_EQ(vistos, (QStringList{"0002", "0001", "0002", "0001"}));
  // Cancelar ends the consultation; Voltar from the panel goes back to idle.
  bt("BtCancelar")->click();
  EXPECT_EQ(j()->Opcao(), "");
  bt("BtPesq")->click();
  EXPECT_TRUE(j()->pesquisaAberta());
  bt("BtVoltar")->click();
  EXPECT_FALSE(j()->pesquisaAberta());
  EXPECT_EQ(j()->Opcao(), "");
  // After the whole round the window offers its six operations again, as it did on opening.
  EXPECT_EQ(habilitados(kTranspBotoes), kTranspBotoes);
}

struct TCasoDeleteTransp {
  const char* nivel;
  bool exclui;
};

class DeleteGradeTransp : public CadastroTransportadora, public ::testing::WithParamInterface<TCasoDeleteTransp> {};

TEST_P(DeleteGradeTransp, SoComDireitoDeExclusao)
{
  nivel = GetParam().nivel;
  insereTransp("0001", "RAPIDO SUL");
  insereTransp("0002", "EXPRESSO RAPIDO");
  abreTransp();
  bt("BtPesq")->click();
  pesquisa("RAPIDO", 1);
  ASSERT_EQ(resultado()->RecordCount(), 2);
  // Selects the second row. 0001 is expected to survive, so the key must act on the current row
  // and not on the first.
  j()->gradePesquisa()->setRegistroAtual(1);
  // The yes is prepared for each level. With no right to delete, the empty message list then shows
  // that the question was never asked.
  mensagens->responder(true);
  teclaEm(j()->gradePesquisa(), Qt::Key_Delete);
  if (GetParam().exclui) {
    EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("Confirma Exclusão?")});
    EXPECT_EQ(texto("select list(CODTRANSPT) from TRANSPT"), "0001");
    EXPECT_EQ(resultado()->RecordCount(), 1);  // the grid shows what is left
  } else {
    EXPECT_EQ(novasMensagens(), QStringList());
    EXPECT_EQ(contagem("select count(*) from TRANSPT"), 2);
  }
  // Deleting, or being refused, leaves the search panel open.
  EXPECT_TRUE(j()->pesquisaAberta());
}

// Level 0 has no row because its search button is disabled and the grid cannot be reached.
INSTANTIATE_TEST_SUITE_P(Tabela, DeleteGradeTransp,
                         ::testing::Values(TCasoDeleteTransp{"3", true}, TCasoDeleteTransp{"2", false},
                                           TCasoDeleteTransp{"1", false}));

// One Esc leaves one state: it closes the search panel or cancels the inclusion, and the window
// itself stays open in both cases.
TEST_F(CadastroTransportadora, EscFechaPesquisaECancelaOperacao)
{
  insereTransp("0001", "RAPIDO SUL");
  abreTransp();
  bt("BtPesq")->click();
  tecla(Qt::Key_Escape);
  EXPECT_FALSE(j()->pesquisaAberta());
  EXPECT_EQ(j()->Opcao(), "");
  bt("BtInc")->click();
  tecla(Qt::Key_Escape);
  EXPECT_EQ(j()->Opcao(), "");
  EXPECT_TRUE(j()->isVisible());
}

TEST_F(CadastroTransportadora, AjudaDoFornecedor)
{
  abreTransp();
  janela->findChild<QToolButton*>("BtAjudaFornecedor")->click();
  // The box must show exactly the text of the static function. The check of its opening words
  // below keeps the test from passing if that text itself were lost.
  EXPECT_EQ(novasMensagens(), QStringList{TFCadTrans::FTextoAjudaFornecedor()});
  EXPECT_TRUE(TFCadTrans::FTextoAjudaFornecedor().startsWith(
    QString::fromUtf8("Deve existir um fornecedor cadastrado, correspondente à  transportadora. \rEste")));
}

TEST_F(CadastroTransportadora, TeclasDosCampos)
{
  abreTransp();
  bt("BtInc")->click();
  // Characters that break the XML files are refused as they are typed.
  ed("Nome")->setFocus();
  // Typed key by key, because setText would bypass the handling that refuses a character.
  digita("AB");
  tecla(Qt::Key_QuoteDbl, "\"");
  // The quotation mark is refused and what was typed before it stays, unlike the plate below,
  // which is emptied.
  EXPECT_EQ(ed("Nome")->text(), "AB");
  const QStringList m = novasMensagens();
  ASSERT_EQ(m.size(), 1);
  EXPECT_TRUE(m[0].startsWith(QString::fromUtf8("O caractere digitado não pode ser inserido neste campo"))) << m[0].toStdString();
  // A plate left with Enter is checked at once; a refused one is emptied.
  ed("Placa")->setFocus();
  digita("ABC123");
  tecla(Qt::Key_Return, "\r");
  EXPECT_EQ(novasMensagens(), QStringList{QString::fromUtf8("O padrão são 7 dígitos para Placa de Veículo.")});
  EXPECT_EQ(ed("Placa")->text(), "");
  // Enter does not move on from a refused plate.
  EXPECT_EQ(foco(), ed("Placa"));
  // F9 goes to the postal code.
  tecla(Qt::Key_F9);
  EXPECT_EQ(foco(), ed("Cep"));
  // Ticking the supplier link enables its code.
  EXPECT_FALSE(ed("CodEmFornece")->isEnabled());
  janela->findChild<QCheckBox*>("CadFornecedor")->setChecked(true);
  EXPECT_TRUE(ed("CodEmFornece")->isEnabled());
  EXPECT_EQ(foco(), ed("CodEmFornece"));
  // Unticking the box closes the code field again.
  janela->findChild<QCheckBox*>("CadFornecedor")->setChecked(false);
  EXPECT_FALSE(ed("CodEmFornece")->isEnabled());
}

// Sends the listing to a file beside the test database and answers the print dialog by itself, so
// the printed text can be read and compared.
class ListaTransp : public CadastroTransportadora {
protected:
  void SetUp() override
  {
    CadastroTransportadora::SetUp();
    // The print settings are global and outlive a test, so they are cleared here to keep an
    // earlier one from changing this output.
    TDadosImpressao::PDescarta();
    for (QString& v : VetorConfigImpressao) v.clear();
    PaginasImpressao.clear();
    TodasPaginasImpressao = true;
    ArquivoImpressao.clear();
    ImprimeArquivoSalvo = false;
    porta = QFileInfo(caminhoBanco()).absolutePath() + "/transp.prn";
    // PORTA holds a file path in place of a printer port, which is how the output reaches
    // impresso(). OPCAOMENU carries the name FCadTran for the listing.
    executar(QStringLiteral("insert into RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, "
                            "LINHASRODAPE, PORTA) values ('PAG', 'FCadTran', '*DEFAULT*', 66, 0, 0, '%1')")
               .arg(porta));
    // The print destination answered with "Imprimir".
    TExecutorModal::setExecutor([](QDialog* d) {
      d->show();
      processa();
      d->findChild<QPushButton*>("BtImprimir")->click();
      processa();
      return d->result();
    });
  }
  void TearDown() override
  {
    // The print data is discarded before the base takes its own set-up down.
    TDadosImpressao::PDescarta();
    CadastroTransportadora::TearDown();
  }
  // Gives an empty text if the file cannot be opened. Latin-1 turns each byte into one character,
  // so columns can be counted whatever the printer's code page. Carriage returns and form feeds
  // are removed, leaving "\n" between lines.
  QString impresso()
  {
    QFile f(porta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll()).remove('\r').remove('\f');
  }
  // Texts at their columns.
  static QString linhaTransp(const QList<QPair<int, QString>>& partes)
  {
    QString r;
    // Pads the line with blanks up to the column and then adds the text: 0001 at 0 and RAPIDO SUL
    // at 6 give two blanks between them. The parts must come in ascending order without
    // overlapping, since a line already longer than the column is not cut.
    for (const auto& [coluna, texto] : partes) r = r.leftJustified(coluna, ' ') + texto;
    return r;
  }
  QString porta;
};

TEST_F(ListaTransp, DuasLinhasPorTransportadoraNaOrdemDoCodigo)
{
  // Inserted in reverse, so the order on paper has to come from the code and not from the
  // insertion.
  insereTransp("0002", "EXPRESSO");
  insereTransp("0001", "RAPIDO SUL");
  executar("update TRANSPT set CEP = '13045210', CGCCPF = '45723174000110', INSCEST = '110042490114', "
           "FONE = '1932345678', CONTATO = 'JOAO', LOCALATUACAO = 'SUL' where CODTRANSPT = '0001'");
  abreTransp();
  bt("BtLista")->click();
  EXPECT_EQ(OpcaoImpressao, "I");
  const QString texto = impresso();
  EXPECT_TRUE(texto.contains("rio Transportadoras")) << texto.toStdString();  // the printer's code page
  EXPECT_TRUE(texto.contains("FILIAL UM")) << texto.toStdString();
  EXPECT_TRUE(texto.contains(linhaTransp({{0, "Codigo"}, {8, "Nome"}, {46, "Endereco"}}))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(linhaTransp({{0, "CEP"}, {8, "Pessoa"}, {16, "CGCCPF"}}))) << texto.toStdString();
  // The two lines are searched for as one piece, so they must follow each other directly with no
  // blanks after CAMPINAS. The phone is printed with its punctuation and the document as plain
  // digits.
  const QString primeira = linhaTransp({{0, "0001"}, {6, "RAPIDO SUL"}, {46, "RUA A"}, {95, "CENTRO"}, {127, "SP"},
                                        {135, "03509"}, {144, "CAMPINAS"}}) +
                           "\n" +
                           linhaTransp({{0, "13045210"}, {9, "J"}, {11, "45723174000110"}, {27, "110042490114"},
                                        {46, "(19)3234-5678"}, {84, "JOAO"}, {117, "SUL"}});
  const int p1 = int(texto.indexOf(primeira));
  const int p2 = int(texto.indexOf(linhaTransp({{0, "0002"}, {6, "EXPRESSO"}})));
  EXPECT_GE(p1, 0) << texto.toStdString();
  // Also fails when the second carrier is absent: indexOf then gives -1, which is below a p1 that
  // was found.
  EXPECT_GT(p2, p1) << texto.toStdString();
  EXPECT_EQ(j()->motorLista()->PageWidth, 162);
}

} // namespace
