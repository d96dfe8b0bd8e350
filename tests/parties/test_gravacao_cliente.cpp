// What the customer register writes, on a real database, with the program's
// connection saving and the test's own connection acting as another
// workstation: the customer numbering, the rows of an inclusion and of an
// alteration, the change audit, the supplier link, the credit file, the
// deactivation and the deletion with the rows kept for the customer, the
// refusals checked again inside the transaction, two inclusions at once, and
// every statement of each operation failed in turn leaving the database as
// it was, counter included.
#include "UApoioCadastros.h"
#include "UFalhaEmCadaComando.h"
#include "ULinhasLegiveis.h"
#include "UOutraEstacao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "finance/clientes/UClienteDao.h"
#include "parties/clientes/regras/UGravacaoCliente.h"
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace {

// The statements of the NF-e address, whose failure the save goes past.
const QStringList kComandosEnderecoNfe = {"Update CompClie Set EnderecoNfe", "Insert Into CompClie (CodCliente, EnderecoNfe"};
// These are pieces of SQL text that pick out the statements about the "Email Principal" contact.
// The fault test at the end adds them to the address pieces as the list of failures a save may
// outlive, so if the wording of those statements changes, these pieces have to change with it.
const QStringList kComandosEmailPrincipal = {"'%MAIL PRINCIPAL%'", "'Email Principal'"};

// The refusal test and the fault test photograph these tables before and after an operation and
// compare the two pictures. A row left behind in a table outside this list goes unnoticed by that
// comparison, so a table that a save starts to write belongs here too.
const QStringList kTabelasGravacaoCliente = {"CLIENTE",         "NCLIENTE", "COMPCLIE", "COMPCLIENTE",
                                             "CLIENTECONTATOS", "FORNECE",  "MOVLOG",   "MVINTEG",
                                             "FOTOCLIENTE",     "LOCAL_ENTREGA"};

// The name has an apostrophe: every value travels bound.
std::unique_ptr<TCliente> novoCliente()
{
  // The CNPJ, phone and fax are given with punctuation on purpose, since the inclusion test
  // expects them stored as digits alone. The code and the active flag stay unset: Incluir supplies
  // the code and the row comes out with ATIVO = 'S'.
  auto c = std::make_unique<TCliente>();
  c->SetNome("MERCADO D'OESTE LTDA");
  c->SetNomefantasia("D'OESTE");
  c->SetEndereco("RUA DAS FLORES");
  c->SetNumero("120");
  c->SetBairro("CENTRO");
  c->SetEstado("SP");
  c->SetCodcidade("03509");
  c->SetCep("13045210");
  c->SetCgccpf("45.723.174/0001-10");
  c->SetPessoa_fj("J");
  c->SetFone("(19) 3333-4444");
  c->SetFax("(19) 3333-5555");
  c->SetEmail("compras@doeste.com.br");
  c->SetDt_cadastro(QDate(2024, 1, 10).startOfDay());
  c->SetLimitecredito(1500);
  c->SetClibloqueado("N");
  c->SetObservacao(QString::fromUtf8("Entrega às terças."));
  return c;
}

// Two connections are in play in all these tests. conexao() belongs to the test, which prepares
// and reads rows through it and uses it as the other workstation; db() is the program's, and it is
// the one that TGravacaoCliente saves through unless a test passes another.
class GravacaoCliente : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    UsuarioAtual = "ADMIN";
    // Customer 00000001 is the common starting point: active, not blocked, limit 1000, CNPJ in
    // digits. The audit, supplier and credit file tests depend on these exact values. No counter
    // row is inserted here, so a test that needs a given next number has to write NCLIENTE itself.
    executar("insert into CLIENTE (CODCLIENTE, NOME, CGCCPF, ATIVO, CLIBLOQUEADO, LIMITECREDITO) "
             "values ('00000001', 'CLIENTE UM', '11222333000181', 'S', 'N', 1000)");
  }
  TConexaoBanco* db() { return TConexoesPrograma::get()->DbOrvalis(); }
  // Builds a new object for each call, so nothing held by one operation reaches the next. The
  // defaults stand for an installation with no numbering rule, with the audit on and logged in at
  // branch 01. A null conexao means the program's connection; the concurrency test passes the
  // other workstation's instead.
  TGravacaoCliente gravacao(const QString& codClienteEmp = {}, bool usarLog = true, TConexaoBanco* conexao = nullptr,
                            const QString& filial = "01")
  {
    TParametrosGravacaoCliente p;
    p.CodClienteEmp = codClienteEmp;
    p.UsarLog = usarLog;
    return TGravacaoCliente(conexao ? conexao : db(), p, filial);
  }
  // The customer as the window holds it after showing it.
  std::unique_ptr<TCliente> carregado(const QString& codigo)
  {
    // The returned object is a picture of the row at this moment and does not follow later
    // updates. Tests about another workstation rely on that: they load first, change the row
    // through conexao() and then save the stale picture.
    TClienteDao dao(db());
    return dao.BuscarPorCodigo(codigo);
  }
  // The rows (or the first row) as teste::linhasLegiveis gives them: "|"
  // between the columns, null as "-".
  QStringList linhas(const QString& sql) { return teste::linhasLegiveis(conexao(), sql); }
  // A query with no rows gives "<nenhuma>", so a missing row can't be mistaken for a null column
  // ("-") or an empty one.
  QString linha(const QString& sql) { return linhas(sql).value(0, "<nenhuma>"); }
  // The credit file's table comes with the data dictionary; it starts empty.
  void criaFichaCadastral() { ASSERT_EQ(valor("select count(*) from FICHACADASTRAL").toInt(), 0); }
};

// ------------------------------------------------------------- numbering

TEST_F(GravacaoCliente, NumeracaoDoCodigo)
{
  struct Caso {
    const char* nome;
    QString regra;                  // PARACAD.CODCLIENTEEMP
    QString filial;                 // the logged branch
    QStringList existentes;         // codes already in CLIENTE
    // No value means that the counter row does not exist at all, which is a different start from a
    // counter at 0.
    std::optional<int> contador00;  // NCLIENTE of prefix 00 before
    QString digitado;
    // One field serves both outcomes: the test looks at whether Incluir raised an error and then
    // compares this text with the code or with the message.
    QString esperado;               // the code, or the refusal
    // Names the counter to read afterwards, which need not be the one the inclusion used. That
    // lets one case check that numbering under prefix 03 leaves the counter of prefix 00 at 9.
    QString prefixoContador;
    std::optional<int> contadorDepois;
  };
  // A code is a two-digit prefix and six digits of the counter. With the counter at 4 and codes 5
  // and 6 taken, the save tries 5, 6 and 7, keeps 00000007 and leaves the counter at 7. A counter
  // of 1234566 goes to 1234567 and is stored whole, while the code takes its last six digits,
  // 00234567. Rule "S" uses the branch as prefix, with a counter of its own. Under "M" a typed
  // code leaves the counter alone, whether the code is accepted or refused, and creates no counter
  // row.
  const QList<Caso> casos = {
    {"banco vazio", "", "01", {}, {}, "", "00000001", "00", 1},
    {"cinco e seis tomados", "", "01", {"00000005", "00000006"}, 4, "", "00000007", "00", 7},
    {"contador além de seis dígitos", "", "01", {}, 1234566, "", "00234567", "00", 1234567},
    {"prefixo da filial", "S", "03", {"00000001"}, 9, "", "03000001", "03", 1},
    {"prefixo da filial não mexe no 00", "S", "03", {}, 9, "", "03000001", "00", 9},
    {"código digitado livre", "M", "01", {}, 4, "00000777", "00000777", "00", 4},
    {"código digitado tomado", "M", "01", {"00000777"}, 4, "00000777", QString::fromUtf8("Cliente já cadastrado."),
     "00", 4},
    {"código digitado tomado, sem contador", "M", "01", {"00000777"}, {}, "00000777",
     QString::fromUtf8("Cliente já cadastrado."), "00", {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // The cases share one database, so each starts by emptying what the one before wrote. This
    // also removes the fixture's customer 00000001; with it in place, the "banco vazio" case would
    // not get that code.
    for (const char* t : {"CLIENTE", "NCLIENTE", "MOVLOG", "MVINTEG"}) executar(QStringLiteral("delete from %1").arg(t));
    for (const QString& c : caso.existentes)
      executar(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME) values ('%1', 'OCUPADO')").arg(c));
    if (caso.contador00) executar(QStringLiteral("insert into NCLIENTE values ('00', %1)").arg(*caso.contador00));
    auto c = novoCliente();
    c->SetCodcliente(caso.digitado);
    QString codigo;
    // mensagemDe turns an exception into its text and gives "(nenhum erro)" when there is none,
    // which is what chooses the branch below. The code is assigned inside the lambda, so it stays
    // empty after a refusal.
    const QString r = mensagemDe([&] { codigo = gravacao(caso.regra, true, nullptr, caso.filial).Incluir(*c, {}); });
    if (r == "(nenhum erro)") {
      EXPECT_EQ(codigo, caso.esperado);
      // On success the new code is also written back into the caller's object, not just returned.
      EXPECT_EQ(c->GetCodcliente(), caso.esperado);
      EXPECT_EQ(linha("select NOME, ATIVO from CLIENTE where CODCLIENTE = '" + caso.esperado + "'"),
                "MERCADO D'OESTE LTDA|S");
    } else {
      EXPECT_EQ(r, caso.esperado);
      // A refused inclusion must leave the object as the user typed it, so that the window can go
      // on with it, and must leave no audit row.
      EXPECT_EQ(c->GetCodcliente(), caso.digitado);
      EXPECT_EQ(valor("select count(*) from MOVLOG").toInt(), 0);
    }
    // With no counter row the variant is null. The test checks for that separately because toInt()
    // would give 0 for it, the same as for a real counter of 0.
    const QVariant depois =
      valor("select NUMEROCLIENTES from NCLIENTE where CODEMPRESA = '" + caso.prefixoContador + "'");
    if (caso.contadorDepois) EXPECT_EQ(depois.toInt(), *caso.contadorDepois);
    else EXPECT_TRUE(depois.isNull());
  }
}

// ------------------------------------------------------ inclusion's rows

TEST_F(GravacaoCliente, InclusaoGravaOClienteEOQueFicaAoLado)
{
  // The supplier and customer 00000009 have the same CNPJ as novoCliente(), already in digits. The
  // supplier must end up linked to the new customer, and the duplicate customer must stay
  // untouched.
  executar("insert into FORNECE (CODFORNEC, NOME, CGCCPF, CODCLIENTE) values ('000010', 'O MESMO', '45723174000110', '')");
  executar("insert into CLIENTE (CODCLIENTE, NOME, CGCCPF, ATIVO) values ('00000009', 'DUPLICADO', '45723174000110', 'S')");
  auto c = novoCliente();
  c->SetCodfornec("000010");
  TDadosGravacaoCliente d;
  d.documentoEstrangeiro = "PASS-77";
  d.codVendedor2 = "0002";
  // The street has extra blanks at both ends and between the words; the row is expected with
  // single blanks, "RUA DAS FLORES".
  d.enderecoNfe = {"  RUA  DAS   FLORES ", "120", "FUNDOS", "CENTRO", "SP", "03509", "13045210"};
  // The second contact has no name and is dropped, and the numbering closes the gap: ANA is 1 and
  // BRUNO is 2. The five flags go to two kinds of column: the first three are stored as S or N,
  // the last two as 1 or 0. ANA's true, true, false, true, false therefore reads S, S, N, 1, 0.
  d.contatos = {{"ANA", "(19) 3333-0001", "ana@doeste.com.br", "COMPRAS", "", true, true, false, true, false},
                {"", "(19) 3333-0002", "sem@nome.com.br", "", "", true, true, true, true, true},
                {"BRUNO", "", "", "", "(19) 3333-0003", false, false, true, false, true}};
  // The branch code is taken from the front of the text, so "01 - FILIAL UM" is stored as 01. A
  // branch with an empty account gets no row, and because the list has an account, the 99 set
  // below is not used.
  d.contasFiliais = {{"01 - FILIAL UM", "10"}, {"02 - FILIAL DOIS", ""}};
  d.contaContabil = "99";
  // Adds a third contact after the typed ones, named "Email Principal", with the customer's own
  // e-mail and all five sending flags on.
  d.gravaEmailPrincipal = true;
  d.amarrarFornecedor = true;
  // The code is 00000002 because the numbering starts at 1 and the fixture's customer already
  // holds 00000001. Customer 00000009 has no effect on it, as the number comes from the counter
  // and not from the highest code.
  const QString codigo = gravacao().Incluir(*c, d);
  ASSERT_EQ(codigo, "00000002");

  // Fields left unset do not all end alike, and the expected text fixes which is which: "-" is a
  // null, 99 and 1 are values filled in by the save, and the nothing after the last bar is an
  // empty CTCTBRED that is not null.
  EXPECT_EQ(linha("select NOME, NOMEFANTASIA, CGCCPF, FONE, FAX, ATIVO, TIPOCLIENTE, CARACTERISTICA_TRIBUTARIA, "
                  "REGIMETRIBUTARIO, CODOPCEL, DT_VALCAD, DT_NASCIMENTO, CODFORNEC, DOCUMENTOESTRANGEIRO, "
                  "CODVENDEND2LANDIX, CONTRIBUINTEICMS, CTCTBRED from CLIENTE where CODCLIENTE = '00000002'"),
            "MERCADO D'OESTE LTDA|D'OESTE|45723174000110|1933334444|1933335555|S|-|99|99|-|-|-|"
            "000010|PASS-77|0002|1|");
  EXPECT_EQ(valor("select LIMITECREDITO from CLIENTE where CODCLIENTE = '00000002'").toDouble(), 1500.0);
  EXPECT_EQ(valor("select cast(OBSERVACAO as varchar(100)) from CLIENTE where CODCLIENTE = '00000002'").toString(),
            QString::fromUtf8("Entrega às terças."));
  EXPECT_EQ(linha("select ENDERECONFE, NUMERONFE, COMPLEMENTONFE, BAIRRONFE, ESTADONFE, CODCIDADENFE, CEPNFE "
                  "from COMPCLIE where CODCLIENTE = '00000002'"),
            "RUA DAS FLORES|120|FUNDOS|CENTRO|SP|03509|13045210");
  EXPECT_EQ(linhas("select CODEMPRESA, CONTAREDU from COMPCLIENTE order by CODEMPRESA"), QStringList{"01|10"});
  EXPECT_EQ(linhas("select CODCLIENTECONTATOS, CONTATO, TELEFONE, EMAIL, DEPARTAMENTO, FAX, ENVIAREMAILNFE, "
                   "ENVIAREMAILORCAMENTO, ENVIAREMAILPDV, ENVIAREMAILBOLETO, ENVIAREMAILOS from CLIENTECONTATOS "
                   "where CODCLIENTE = '00000002' order by CODCLIENTECONTATOS"),
            (QStringList{"1|ANA|1933330001|ana@doeste.com.br|COMPRAS||S|S|N|1|0",
                         "2|BRUNO||||1933330003|N|N|S|0|1",
                         "3|Email Principal||compras@doeste.com.br|||S|S|S|1|1"}));
  EXPECT_EQ(linha("select CODCLIENTE from FORNECE where CODFORNEC = '000010'"), "00000002");
  // Another customer with the number is deactivated by the CPF/CNPJ check,
  // never by the save.
  EXPECT_EQ(linha("select ATIVO from CLIENTE where CODCLIENTE = '00000009'"), "S");
  EXPECT_EQ(linha("select NOMETAB, CHAVE, ACAO, coalesce(OBSERVACAO, '') from MOVLOG"),
            QString::fromUtf8("CLIENTE|00000002|Inclusão|"));
  EXPECT_EQ(linha("select ACAO, TABELA, CHAVE, ALIAS from MVINTEG"), "I|CLIENTE|00000002|DBORVALIS");
  EXPECT_TRUE(valor("select CAMPO1 from MVINTEG").toString().contains("MERCADO D'OESTE LTDA"));
}

TEST_F(GravacaoCliente, ContaDaFilialLogadaQuandoAListaEstaVazia)
{
  // The typed account is a fallback for the logged branch, here 01, and counts when the list is
  // empty. A list with an account wins over it: 77 is ignored and 02 gets 12. An account made of
  // blanks writes no row. The cases save the same customer one after the other, so each also shows
  // that the accounts of the previous save were removed.
  struct Caso {
    const char* nome;
    QList<QPair<QString, QString>> lista;
    QString conta;
    QStringList esperado;
  } casos[] = {
    {"lista vazia e conta digitada", {}, "77", {"01|77"}},
    {"lista e conta vazias", {{"01 - FILIAL UM", " "}}, "", {}},
    {"lista manda", {{"02 - FILIAL DOIS", "12"}}, "77", {"02|12"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    auto c = carregado("00000001");
    TDadosGravacaoCliente d;
    d.contasFiliais = caso.lista;
    d.contaContabil = caso.conta;
    gravacao().Alterar(*c, d);
    EXPECT_EQ(linhas("select CODEMPRESA, CONTAREDU from COMPCLIENTE where CODCLIENTE = '00000001'"), caso.esperado);
  }
}

// ---------------------------------------------------- alteration's rows

TEST_F(GravacaoCliente, AlteracaoReescreveOClienteEOQueFicaAoLado)
{
  // These three columns are not changed in the loaded object, and they must come back as they
  // were, with the null still null. They would show an alteration that loses or fills in columns
  // it was not asked to change.
  executar("update CLIENTE set MALADIRETAELETR = null, CODREPRESENTANTE = 'R1', DT_PRIMVENDA = '2023-05-02' "
           "where CODCLIENTE = '00000001'");
  // The USUARIO value is here to tell an update from a delete followed by an insert: it must still
  // be ANA after the save, so the address row has to be updated in place.
  executar("insert into COMPCLIE (CODCLIENTE, ENDERECONFE, USUARIO) values ('00000001', 'ANTIGA', 'ANA')");
  // Contacts are handled the other way round from the address: the stored ones are replaced by the
  // list, so VELHO disappears and CARLA is numbered 1.
  executar("insert into CLIENTECONTATOS (CODCLIENTE, CONTATO, EMAIL) values ('00000001', 'VELHO', 'v@x.com')");
  auto c = carregado("00000001");
  ASSERT_TRUE(c);
  c->SetNome("CLIENTE UM ALTERADO");
  c->SetCgccpf("");  // kept as stored
  c->SetFone("(11) 98765-4321");
  c->SetTipocliente("3");
  c->SetDt_nascimento(QDate(1980, 2, 29).startOfDay());
  TDadosGravacaoCliente d;
  d.enderecoNfe = {"RUA NOVA", "1", "", "BAIRRO", "SP", "03509", "13000000"};
  d.contatos = {{"CARLA", "", "carla@x.com", "", "", false, false, false, false, false}};
  // With this off, ENVIAREMAILNFE is left empty for the contact instead of getting N, which is why
  // the expected row ends in a bare bar.
  d.contatosComNFe = false;
  d.gravaEmailPrincipal = false;
  gravacao().Alterar(*c, d);

  // linhasLegiveis shows dates as day/month/year. The birth date is 29 February on purpose, a day
  // that exists in leap years alone.
  EXPECT_EQ(linha("select NOME, CGCCPF, FONE, TIPOCLIENTE, DT_NASCIMENTO, MALADIRETAELETR, CODREPRESENTANTE, "
                  "DT_PRIMVENDA from CLIENTE where CODCLIENTE = '00000001'"),
            "CLIENTE UM ALTERADO|11222333000181|11987654321|3|29/02/1980|-|R1|02/05/2023");
  EXPECT_EQ(linhas("select ENDERECONFE, NUMERONFE, USUARIO from COMPCLIE"), QStringList{"RUA NOVA|1|ANA"});
  EXPECT_EQ(linhas("select CODCLIENTECONTATOS, CONTATO, ENVIAREMAILNFE from CLIENTECONTATOS"), QStringList{"1|CARLA|"});
  EXPECT_EQ(linhas("select ACAO, coalesce(OBSERVACAO, '') from MOVLOG"), QStringList{QString::fromUtf8("Alteração|")});
  EXPECT_EQ(linhas("select ACAO, CHAVE from MVINTEG"), QStringList{"A|00000001"});

  // Without the NF-e in use the address stays as it was.
  d.enderecoNfe = {"OUTRA", "2", "", "", "", "", ""};
  d.gravaEnderecoNfe = false;
  gravacao().Alterar(*c, d);
  EXPECT_EQ(linhas("select ENDERECONFE from COMPCLIE"), QStringList{"RUA NOVA"});
}

TEST_F(GravacaoCliente, EmailPrincipalNaAlteracao)
{
  struct Caso {
    const char* nome;
    QList<TContatoCliente> contatos;
    QString emailContatoAtual;
    QStringList esperado; // CONTATO|EMAIL by CODCLIENTECONTATOS
  } casos[] = {
    {"sem contatos: incluído", {}, "", {"Email Principal|novo@x.com"}},
    {"contato igual ao exibido: nada", {{"ANA", "", "ana@x.com", "", ""}}, "novo@x.com", {"ANA|ana@x.com"}},
    {"e-mail mudou: incluído", {{"ANA", "", "ana@x.com", "", ""}}, "velho@x.com",
     {"ANA|ana@x.com", "Email Principal|novo@x.com"}},
    {"já existe: reescrito", {{"ANA", "", "", "", ""}, {"e-MAIL PRINCIPAL", "", "velho@x.com", "", ""}}, "velho@x.com",
     {"ANA|", "Email Principal|novo@x.com"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    auto c = carregado("00000001");
    // The blanks around the address must not count. They are gone from the stored contact, and in
    // the second case the address still has to be found equal to the one displayed.
    c->SetEmail(" novo@x.com ");
    TDadosGravacaoCliente d;
    d.contatos = caso.contatos;
    d.gravaEmailPrincipal = true;
    d.emailContatoAtual = caso.emailContatoAtual;
    gravacao().Alterar(*c, d);
    EXPECT_EQ(linhas("select CONTATO, EMAIL from CLIENTECONTATOS order by CODCLIENTECONTATOS"), caso.esperado);
  }
}

// ---------------------------------------------------------- change audit

TEST_F(GravacaoCliente, AuditoriaDaAlteracao)
{
  struct Caso {
    const char* nome;
    // The two "Antes" values are written to the row before the customer is loaded, while ativo and
    // bloqueado are what the object then holds when it is saved. A note comes from the difference
    // between the two.
    const char* ativoAntes;
    const char* bloqueadoAntes;
    double limite;
    // When this text is given, the note shows it as it stands, so 1500.5 appears as "1.500,50".
    // When it is empty, the note formats the number itself, without a thousands separator: 250.25
    // becomes "250,25".
    QString limiteExibido;
    const char* ativo;
    const char* bloqueado;
    bool usarLog;
    // An alteration with no audited change still writes one row, with an empty note; with changes
    // it writes one row for each note and no empty one. A limit of 1000.004 against 1000 is less
    // than a cent apart and gives no note. With the audit off the list is empty, although limit,
    // active flag and block all change.
    QStringList notas;
  } casos[] = {
    {"nada mudou", "S", "N", 1000, "", "S", "N", true, {""}},
    {"limite", "S", "N", 1500.5, "1.500,50", "S", "N", true, {"Limite de credito alterado: 1000 -> 1.500,50"}},
    {"limite sem o texto exibido", "S", "N", 250.25, "", "S", "N", true,
     {"Limite de credito alterado: 1000 -> 250,25"}},
    {"diferença abaixo do centavo", "S", "N", 1000.004, "", "S", "N", true, {""}},
    {"reativado", "N", "N", 1000, "", "S", "N", true, {"Reativado cliente 00000001"}},
    {"desativado e bloqueado", "S", "N", 1000, "", "N", "S", true,
     {"Bloqueado cliente 00000001", "Desativado cliente 00000001"}},
    {"desbloqueado", "S", "S", 1000, "", "S", "N", true, {"Desbloqueado cliente 00000001"}},
    {"sem USARLOG", "S", "N", 2000, "", "N", "S", false, {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // The previous case saved over the same customer, so both the audit and the three compared
    // columns have to be put back first.
    executar("delete from MOVLOG");
    executar(QStringLiteral("update CLIENTE set ATIVO = '%1', CLIBLOQUEADO = '%2', LIMITECREDITO = 1000 "
                            "where CODCLIENTE = '00000001'")
               .arg(caso.ativoAntes, caso.bloqueadoAntes));
    // What the window shows, loaded before another workstation could change it.
    auto c = carregado("00000001");
    c->SetLimitecredito(caso.limite);
    c->SetAtivo(caso.ativo);
    c->SetClibloqueado(caso.bloqueado);
    TDadosGravacaoCliente d;
    d.limiteCreditoExibido = caso.limiteExibido;
    gravacao({}, caso.usarLog).Alterar(*c, d);
    QStringList notas;
    // Sorting by the note makes the result independent of the order in which the save writes them:
    // "Bloqueado" comes before "Desativado".
    for (const QString& l : linhas("select ACAO, coalesce(OBSERVACAO, '') from MOVLOG order by OBSERVACAO")) {
      EXPECT_TRUE(l.startsWith(QString::fromUtf8("Alteração|"))) << l.toStdString();
      // Takes everything after the first bar, which is an empty text when the row has no note.
      notas << l.section('|', 1);
    }
    EXPECT_EQ(notas, caso.notas);
  }
}

// The audit compares with the row as the transaction finds it, not as the
// window loaded it: another workstation blocked the customer meanwhile.
TEST_F(GravacaoCliente, AuditoriaLeOQueEstaGravado)
{
  // The order is the point here: the object is loaded with the block at N, and the row is set to S
  // after that. Saving writes N over S, so the note must say that the customer was unblocked.
  // Compared with the loaded object, nothing would seem to have changed.
  auto c = carregado("00000001");
  executar("update CLIENTE set CLIBLOQUEADO = 'S' where CODCLIENTE = '00000001'");
  gravacao().Alterar(*c, {});
  EXPECT_EQ(linhas("select OBSERVACAO from MOVLOG"), QStringList{"Desbloqueado cliente 00000001"});
}

// ---------------------------------------------------------- supplier link

TEST_F(GravacaoCliente, VinculoComFornecedor)
{
  // Each supplier has a part: 1 and 2 already point to the customer, 3 is the one chosen and has
  // an unrelated CNPJ, 4 has the customer's CNPJ but points to another customer, and 5 has nothing
  // to do with it and must keep 00000888 to the end.
  executar("insert into FORNECE (CODFORNEC, NOME, CGCCPF, CODCLIENTE) values ('000001', 'ANTIGO A', '1', '00000001')");
  executar("insert into FORNECE (CODFORNEC, NOME, CGCCPF, CODCLIENTE) values ('000002', 'ANTIGO B', '2', '00000001')");
  executar("insert into FORNECE (CODFORNEC, NOME, CGCCPF, CODCLIENTE) values ('000003', 'ESCOLHIDO', '3', '')");
  executar("insert into FORNECE (CODFORNEC, NOME, CGCCPF, CODCLIENTE) values ('000004', 'MESMO CNPJ', '11222333000181', '00000777')");
  executar("insert into FORNECE (CODFORNEC, NOME, CGCCPF, CODCLIENTE) values ('000005', 'OUTRO', '5', '00000888')");
  // Puts all the links into one text, in supplier order, so that each step checks the whole table
  // at once. A null would appear as <nulo>; a supplier that loses its customer is expected with an
  // empty text instead.
  const QString vinculos = "select list(CODFORNEC || '=' || coalesce(CODCLIENTE, '<nulo>'), ',') "
                           "from (select * from FORNECE order by CODFORNEC)";

  // The supplier accepted in its field: the two old suppliers lose the
  // customer, the third gets it, whatever its CNPJ.
  auto c = carregado("00000001");
  c->SetCodfornec("000003");
  TDadosGravacaoCliente d;
  d.vinculaFornecedorDigitado = true;
  // This is what protects supplier 4 in this call. It has the customer's CNPJ and would lose its
  // link without the flag, as the last step of the test shows.
  d.fornecedorJaAmarrado = true;
  gravacao().Alterar(*c, d);
  EXPECT_EQ(valor(vinculos).toString(), "000001=,000002=,000003=00000001,000004=00000777,000005=00000888");
  EXPECT_EQ(linha("select CODFORNEC from CLIENTE where CODCLIENTE = '00000001'"), "000003");

  // Found already linked: nothing changes.
  d.vinculaFornecedorDigitado = false;
  gravacao().Alterar(*c, d);
  EXPECT_EQ(valor(vinculos).toString(), "000001=,000002=,000003=00000001,000004=00000777,000005=00000888");

  // The link agreed for the supplier of the customer's CNPJ.
  executar("update FORNECE set CODCLIENTE = '00000001' where CODFORNEC = '000001'");
  c->SetCodfornec("000004");
  // Linking by the agreed CNPJ only adds: supplier 4 moves from 00000777 to the customer, while 1
  // and 3, which also point to the customer, keep their links. Clearing the older links belongs to
  // vinculaFornecedorDigitado.
  d.fornecedorJaAmarrado = false;
  d.amarrarFornecedor = true;
  gravacao().Alterar(*c, d);
  EXPECT_EQ(valor(vinculos).toString(), "000001=00000001,000002=,000003=00000001,000004=00000001,000005=00000888");
  EXPECT_EQ(linha("select CODFORNEC from CLIENTE where CODCLIENTE = '00000001'"), "000004");

  // The field left empty by the city question: no supplier names the
  // customer any more.
  c->SetCodfornec("");
  d.amarrarFornecedor = false;
  d.vinculaFornecedorDigitado = true;
  gravacao().Alterar(*c, d);
  EXPECT_EQ(valor(vinculos).toString(), "000001=,000002=,000003=,000004=,000005=00000888");
  EXPECT_EQ(linha("select CODFORNEC from CLIENTE where CODCLIENTE = '00000001'"), "");

  // Supplier 4 is pointed at another customer and 3 at this one, then a save runs with all three
  // flags off. Supplier 4 is cleared even though its link named someone else, because the CNPJ is
  // what selects it. Supplier 3 stays, as older links are not cleared without
  // vinculaFornecedorDigitado.
  executar("update FORNECE set CODCLIENTE = '00000777' where CODFORNEC = '000004'");
  c->SetCodfornec("000003");
  executar("update FORNECE set CODCLIENTE = '00000001' where CODFORNEC = '000003'");
  d.vinculaFornecedorDigitado = false;
  // Not agreed: the supplier with the customer's CNPJ loses its link.
  d.fornecedorJaAmarrado = false;
  gravacao().Alterar(*c, d);
  EXPECT_EQ(valor(vinculos).toString(), "000001=,000002=,000003=00000001,000004=,000005=00000888");
}

// ------------------------------------------------------------ credit file

TEST_F(GravacaoCliente, FichaCadastral)
{
  auto c = carregado("00000001");
  EXPECT_FALSE(gravacao().FichaCadastralDifere(*c)); // the database has no credit file
  criaFichaCadastral();
  EXPECT_FALSE(gravacao().FichaCadastralDifere(*c)); // nor one for this customer
  executar("insert into FICHACADASTRAL (CODCLIENTE, CODFICHA, NOMECLI, CGCCPFCLI, RGCLI) "
           "values ('00000001', 1, 'CLIENTE UM', '11.222.333/0001-81', '123')");
  // The file keeps the CNPJ with punctuation: it differs.
  EXPECT_TRUE(gravacao().FichaCadastralDifere(*c));
  executar("update FICHACADASTRAL set CGCCPFCLI = '11222333000181'");
  EXPECT_FALSE(gravacao().FichaCadastralDifere(*c));

  // These changes are made to the object in memory and not saved, so the next check shows that the
  // comparison takes its values from the object and not from the CLIENTE row.
  c->SetNome("D'AVILA & FILHOS");
  c->SetDt_nascimento(QDate(1975, 12, 31).startOfDay());
  c->SetFone("(19) 3333-4444");
  c->SetPrefixcelular("19");
  c->SetCelular("99999-0000");
  EXPECT_TRUE(gravacao().FichaCadastralDifere(*c));

  // Not agreed: the file stays.
  gravacao().Alterar(*c, {});
  EXPECT_EQ(linha("select NOMECLI from FICHACADASTRAL"), "CLIENTE UM");
  TDadosGravacaoCliente d;
  d.atualizaFichaCadastral = true;
  gravacao().Alterar(*c, d);
  // The two numbers are treated differently. The phone "(19) 3333-4444" loses brackets and hyphen
  // but keeps the blank, giving "19 33334444". The mobile is the prefix joined to the number as
  // typed, hyphen included, giving "1999999-0000". RGCLI stays 123, although the test never gave
  // the customer one.
  EXPECT_EQ(linha("select NOMECLI, DATANASCIMENTOCLI, CGCCPFCLI, TELEFONECLI, CELULARCLI, RGCLI from FICHACADASTRAL"),
            "D'AVILA & FILHOS|31/12/1975|11222333000181|19 33334444|1999999-0000|123");  // brackets and hyphen out
  // After the update the two must compare as equal, which holds only while the comparison formats
  // the values just as the update writes them. If one side changes alone, the file would be
  // reported as different after every update.
  EXPECT_FALSE(gravacao().FichaCadastralDifere(*c));
}

// ------------------------------------------- deactivation and deletion

TEST_F(GravacaoCliente, DesativacaoGravaAtivoIntegracaoEAuditoria)
{
  gravacao().Desativar("00000001");
  EXPECT_EQ(linha("select ATIVO from CLIENTE"), "N");
  // Deactivating directly has its own action, "Desativou", but the note has the same text that an
  // alteration writes when it turns the active flag off.
  EXPECT_EQ(linhas("select ACAO, OBSERVACAO from MOVLOG"), QStringList{"Desativou|Desativado cliente 00000001"});
  EXPECT_EQ(linhas("select ACAO, CHAVE from MVINTEG"), QStringList{"A|00000001"});
}

TEST_F(GravacaoCliente, ExclusaoLevaOQueFicaAoLadoDoCliente)
{
  criaFichaCadastral();
  // The second customer gets the same side rows and is the control: a delete that forgot to filter
  // by customer would empty its rows too.
  executar("insert into CLIENTE (CODCLIENTE, NOME) values ('00000002', 'OUTRO')");
  for (const char* cli : {"00000001", "00000002"}) {
    const QString c = QString::fromLatin1(cli);
    executar("insert into CLIENTECONTATOS (CODCLIENTE, CONTATO) values ('" + c + "', 'ANA')");
    executar("insert into COMPCLIE (CODCLIENTE, ENDERECONFE) values ('" + c + "', 'RUA')");
    executar("insert into COMPCLIENTE (CODEMPRESA, CODCLIENTE, CONTAREDU) values ('01', '" + c + "', 10)");
    executar("insert into FOTOCLIENTE (CODCLIENTE, SEQUENCIA) values ('" + c + "', 1)");
    executar("insert into LOCAL_ENTREGA (ID, CODCLIENTE, DESCRICAO) values (1, '" + c + "', 'DEPOSITO')");
    // The file number is the last digit of the customer code, 1 or 2, so the two files do not
    // share a number.
    executar("insert into FICHACADASTRAL (CODCLIENTE, CODFICHA) values ('" + c + "', " + c.right(1) + ")");
    executar("insert into DEPENDENTE (CODCLIENTE, SEQUENCIA, NOMEDEPENDENTE) values ('" + c + "', 1, 'FILHO')");
  }
  // Cancelled orders are no movement.
  executar("insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, FATURADO) values ('01', 'PV', '1', '00000001', 'X')");
  EXPECT_EQ(gravacao().ImpedimentoExclusao("00000001"), TGravacaoCliente::TImpedimento::Nenhum);
  gravacao().Excluir("00000001");
  for (const char* t : {"CLIENTE", "CLIENTECONTATOS", "COMPCLIE", "COMPCLIENTE", "FOTOCLIENTE", "LOCAL_ENTREGA",
                        "FICHACADASTRAL", "DEPENDENTE"})
    EXPECT_EQ(linhas(QStringLiteral("select CODCLIENTE from %1").arg(t)), QStringList{"00000002"}) << t;
  EXPECT_EQ(linhas("select ACAO, CHAVE from MOVLOG"), QStringList{QString::fromUtf8("Exclusão|00000001")});
  EXPECT_EQ(linhas("select ACAO, CHAVE from MVINTEG"), QStringList{"E|00000001"});
}

// What another workstation did before the deletion reached its transaction,
// and what the window was told before confirming.
struct TCasoExclusaoClienteRecusada {
  // This becomes part of the test's name in the generator at the end of the table, so it must be
  // unique and made of letters, digits or underscores.
  const char* nome;
  QStringList comandos;
  std::optional<TGravacaoCliente::TImpedimento> impedimento; // none: the customer is gone
  QString mensagem;
  // Tells whether the refusal must arrive as EClienteComMovimentos, the exception whose message
  // offers to deactivate the customer instead.
  bool ofereceDesativar;
};

class ExclusaoClienteRecusada : public GravacaoCliente, public ::testing::WithParamInterface<TCasoExclusaoClienteRecusada> {};

TEST_P(ExclusaoClienteRecusada, NadaMuda)
{
  const TCasoExclusaoClienteRecusada& caso = GetParam();
  for (const QString& sql : caso.comandos) executar(sql);
  // The answer given to the window is checked first, and then the deletion is requested anyway, so
  // the refusal has to come from Excluir itself and not from the caller having asked before.
  if (caso.impedimento) EXPECT_EQ(gravacao().ImpedimentoExclusao("00000001"), *caso.impedimento);
  // Taken after the case's own statements, so what the other workstation did is part of the
  // starting picture and the difference must be empty.
  const auto antes = teste::fotografa(conexao(), kTabelasGravacaoCliente);
  bool ofereceu = false;
  try {
    gravacao().Excluir("00000001");
    ADD_FAILURE() << "a exclusão devia ser recusada";
  } catch (const EClienteComMovimentos& e) {
    // Set in this handler alone, so it is the type of the exception, and not its text, that
    // decides whether deactivation was offered.
    ofereceu = true;
    EXPECT_EQ(e.mensagem(), caso.mensagem);
  } catch (const EErro& e) {
    EXPECT_EQ(e.mensagem(), caso.mensagem);
  }
  EXPECT_EQ(ofereceu, caso.ofereceDesativar);
  EXPECT_EQ(teste::diferenca(antes, teste::fotografa(conexao(), kTabelasGravacaoCliente)), "");
}

const QString kMovimentos =
  QString::fromUtf8("Cliente possui movimentos, não podendo assim ser excluído.\rDeseja colocá-lo em situação 'desativado'?");
using TImp = TGravacaoCliente::TImpedimento;

// An order blocks the deletion when FATURADO is null, while the one marked X in the deletion test
// above does not. In the last case the customer is already gone, so there is no earlier answer to
// compare and the message comes from Excluir finding no row.
INSTANTIATE_TEST_SUITE_P(
  Tabela, ExclusaoClienteRecusada,
  ::testing::Values(
    TCasoExclusaoClienteRecusada{"FornecedorAssociado",
                          {"insert into FORNECE (CODFORNEC, NOME, CODCLIENTE) values ('000001', 'F', '00000001')",
                           // movements too: the link is told first
                           "insert into MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD) "
                           "values ('01', 'DP', '1', '00000001', '000000000001')"},
                          TImp::FornecedorAssociado,
                          QString::fromUtf8("Existe um ou mais fornecedor(es) associado(s) a este cliente.\r"
                                            "A exclusão não será permitida."),
                          false},
    TCasoExclusaoClienteRecusada{"PedidoEmAberto",
                          {"insert into PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, FATURADO) "
                           "values ('01', 'PV', '1', '00000001', null)"},
                          TImp::Movimentos, kMovimentos, true},
    TCasoExclusaoClienteRecusada{"NotaFiscal",
                          {"insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, CODCLIENTE) values ('01', '1', '1', '00000001')"},
                          TImp::Movimentos, kMovimentos, true},
    TCasoExclusaoClienteRecusada{"MovimentoAReceber",
                          {"insert into MOVIREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMORD) "
                           "values ('01', 'DP', '1', '00000001', '000000000001')"},
                          TImp::Movimentos, kMovimentos, true},
    TCasoExclusaoClienteRecusada{"Credito",
                          {"insert into CREDITOS (CODEMPRESA, TIPODOCUMENTO, DOCUMENTO, CODCLIENTE, TIPOREGISTRO, "
                           "TIPODOCUMENTOBAIXA, DOCUMENTOBAIXA) values ('01', 'CR', '1', '00000001', 'C', '', '')"},
                          TImp::Movimentos, kMovimentos, true},
    TCasoExclusaoClienteRecusada{"JaExcluido",
                          {"delete from CLIENTE where CODCLIENTE = '00000001'"},
                          std::nullopt,
                          QString::fromUtf8("Este cliente já foi excluído por outro usuário.\r"
                                            "Nenhum registro foi excluído."),
                          false}),
  [](const auto& info) { return std::string(info.param.nome); });

TEST_F(GravacaoCliente, AlteracaoEDesativacaoDeClienteQueOutroExcluiu)
{
  // Loaded before the row is deleted, so the window still holds a complete customer that the
  // database no longer has.
  auto c = carregado("00000001");
  executar("delete from CLIENTE where CODCLIENTE = '00000001'");
  const QString esperado = QString::fromUtf8("Este cliente foi excluído por outro usuário.\rNenhuma alteração foi gravada.");
  EXPECT_EQ(mensagemDe([&] { gravacao().Alterar(*c, {}); }), esperado);
  EXPECT_EQ(mensagemDe([&] { gravacao().Desativar("00000001"); }), esperado);
  // The count of CLIENTE matters as much as the others: an alteration that inserts a row when it
  // finds none would bring the deleted customer back.
  for (const char* t : {"CLIENTE", "MOVLOG", "MVINTEG", "CLIENTECONTATOS", "COMPCLIE"})
    EXPECT_EQ(valor(QStringLiteral("select count(*) from %1").arg(t)).toInt(), 0) << t;
}

// ----------------------------------------------------- fault injection

TEST_F(GravacaoCliente, CadaComandoQueFalhaDeixaOBancoComoEstava)
{
  criaFichaCadastral();
  QStringList tabelas = kTabelasGravacaoCliente;
  tabelas << "FICHACADASTRAL";
  // With the counter at 1, the first case finds 00000002 and 00000003 taken and goes on to
  // 00000004, so the statements that skip a taken code are among those made to fail.
  executar("insert into NCLIENTE values ('00', 1)");
  executar("insert into CLIENTE (CODCLIENTE, NOME, CGCCPF, ATIVO) values ('00000002', 'TOMADO', '45723174000110', 'S')");
  executar("insert into CLIENTE (CODCLIENTE, NOME) values ('00000003', 'SEM MOVIMENTO')");
  executar("insert into FORNECE (CODFORNEC, NOME, CGCCPF, CODCLIENTE) values ('000001', 'ANTIGO', '1', '00000001')");
  executar("insert into FORNECE (CODFORNEC, NOME, CGCCPF, CODCLIENTE) values ('000002', 'ESCOLHIDO', '2', '')");
  // This supplier has the CNPJ used by the inclusions and by the alteration but points to another
  // customer, which gives the handling of links by CNPJ a row to work on.
  executar("insert into FORNECE (CODFORNEC, NOME, CGCCPF, CODCLIENTE) values ('000003', 'MESMO CNPJ', '45723174000110', '00000009')");
  executar("insert into FICHACADASTRAL (CODCLIENTE, CODFICHA, NOMECLI) values ('00000001', 1, 'CLIENTE UM')");
  executar("insert into CLIENTECONTATOS (CODCLIENTE, CONTATO) values ('00000001', 'EMAIL PRINCIPAL')");
  // Customer 00000003 gets a row in each of these side tables, so that a deletion stopped halfway
  // has something to lose in them. Without the rows, a delete that was not undone would leave the
  // same picture.
  for (const char* t : {"CLIENTECONTATOS (CODCLIENTE, CONTATO) values ('00000003', 'ANA')",
                        "COMPCLIE (CODCLIENTE, ENDERECONFE) values ('00000003', 'RUA')",
                        "COMPCLIENTE (CODEMPRESA, CODCLIENTE, CONTAREDU) values ('01', '00000003', 10)",
                        "FOTOCLIENTE (CODCLIENTE, SEQUENCIA) values ('00000003', 1)",
                        "LOCAL_ENTREGA (ID, CODCLIENTE) values (1, '00000003')",
                        "FICHACADASTRAL (CODCLIENTE, CODFICHA) values ('00000003', 3)"})
    executar(QStringLiteral("insert into ") + QString::fromLatin1(t));

  auto completos = [] {
    // Two contacts and two accounts make the repeated statements run more than once, so a failure
    // can also fall on the second row, when the first is already written. Each call returns a new
    // value, which the cases are free to change.
    TDadosGravacaoCliente d;
    d.enderecoNfe = {"RUA", "1", "", "CENTRO", "SP", "03509", "13000000"};
    d.contatos = {{"ANA", "", "ana@x.com", "", ""}, {"BIA", "", "", "", ""}};
    d.contasFiliais = {{"01", "10"}, {"02", "11"}};
    d.gravaEmailPrincipal = true;
    return d;
  };
  struct Caso {
    const char* nome;
    // Kept as a function because the operation is run again for each statement that is made to
    // fail. Each run builds its own customer: Incluir writes the code into the object, and a
    // reused one would not start the same way.
    std::function<void()> operacao;
  };
  const std::vector<Caso> casos = {
    {"inclusão que pula um código tomado",
     [&] {
       auto c = novoCliente();
       gravacao().Incluir(*c, completos());
     }},
    {"inclusão do primeiro cliente da filial, com vínculo",
     [&] {
       // Rule "S" numbers under prefix 01, which has no counter row, so this case covers creating
       // the counter as well as the supplier link.
       auto c = novoCliente();
       c->SetCodfornec("000002");
       auto d = completos();
       d.amarrarFornecedor = true;
       gravacao("S").Incluir(*c, d);
     }},
    {"alteração com ficha, e-mail principal, vínculo e duplicados",
     [&] {
       // The name, CNPJ, e-mail, limit and block all change, which takes the save through the
       // credit file, the supplier links and more than one audit note in a single transaction.
       auto c = carregado("00000001");
       c->SetNome("NOVO NOME");
       c->SetCgccpf("45723174000110");
       c->SetEmail("novo@x.com");
       c->SetLimitecredito(10);
       c->SetClibloqueado("S");
       auto d = completos();
       d.atualizaFichaCadastral = true;
       gravacao().Alterar(*c, d);
     }},
    {"desativação", [&] { gravacao().Desativar("00000001"); }},
    {"exclusão", [&] { gravacao().Excluir("00000003"); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The NF-e address and the "Email Principal" contact do not hold the
    // save back.
    teste::verificaFalhaEmCadaComandoTolerando(conexao(), tabelas, c.operacao, {},
                                               kComandosEnderecoNfe + kComandosEmailPrincipal);
  }
}

// ------------------------------------------------ two workstations at once

using GravacaoClienteNosDoisModos = TNosDoisModos<GravacaoCliente>;
ORV_NOS_DOIS_MODOS(GravacaoClienteNosDoisModos);

TEST_P(GravacaoClienteNosDoisModos, DuasInclusoesAoMesmoTempo)
{
  struct Caso {
    const char* nome;
    QString regra;
    QString digitado;
    // A piece of the statement on which this workstation must be seen waiting. It fixes where the
    // two collide: at the counter or at the insertion of the customer.
    const char* trechoEspera;                         // what this workstation waits on
    std::function<void(TConexaoBanco*)> outraEstacao; // inside its open transaction
    QString resultado;                                // the code saved, or the refusal
    int contador;
    QStringList clientes;
  };
  // Neither starts nor commits a transaction, so the row stays pending in the one the test opened
  // and the other side has to wait for it.
  const auto insereNaOutra = [](TConexaoBanco* outra, const QString& codigo) {
    TConsulta q(outra);
    q.setSQL("insert into CLIENTE (CODCLIENTE, NOME) values (:C, 'DA OUTRA')");
    q.ParamByName("C").setAsString(codigo);
    q.ExecSQL();
  };
  // All start with the counter at 4. In the first, the other workstation takes 5 through the
  // counter, so this one waits for the counter row and then gets 6. In the second, it writes
  // 00000005 without touching the counter: this one also arrives at 5, waits at its insert, finds
  // the code taken and goes on to 6. In the third, both typed 00000005; a typed code is not
  // exchanged for another, so it is refused and the counter stays at 4.
  const QList<Caso> casos = {
    {"a outra segura o contador", "", "", "Update NCliente",
     [&](TConexaoBanco* outra) { insereNaOutra(outra, gravacao({}, true, outra).FGeraCodigoCliente({})); },
     "00000006", 6, {"00000005|DA OUTRA", "00000006|MERCADO D'OESTE LTDA"}},
    {"a outra grava à mão o código que vem", "", "", "Insert Into Cliente",
     [&](TConexaoBanco* outra) { insereNaOutra(outra, "00000005"); },
     "00000006", 6, {"00000005|DA OUTRA", "00000006|MERCADO D'OESTE LTDA"}},
    {"as duas digitam o mesmo código", "M", "00000005", "Insert Into Cliente",
     [&](TConexaoBanco* outra) { insereNaOutra(outra, "00000005"); },
     QString::fromUtf8("Cliente já cadastrado."), 4, {"00000005|DA OUTRA"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    executar("delete from CLIENTE where CODCLIENTE <> '00000001'");
    // The row exists from the second case on, so it is updated or inserted, whichever applies, to
    // bring the counter back to 4.
    executar("update or insert into NCLIENTE (CODEMPRESA, NUMEROCLIENTES) values ('00', 4) matching (CODEMPRESA)");
    TConexaoBanco* outra = conexao();
    outra->iniciarTransacao();
    caso.outraEstacao(outra);
    std::atomic<bool> viu{false};
    // Started before the inclusion because that call blocks this thread until the other
    // transaction ends. The helper thread commits it once the expected statement is seen waiting,
    // and records that in viu; without it the two would wait for each other in the same test.
    std::thread libera([&] { teste::confirmaQuandoEsperar(caminhoBanco(), caso.trechoEspera, outra, viu); });
    auto c = novoCliente();
    c->SetCodcliente(caso.digitado);
    QString codigo;
    const QString r = mensagemDe([&] { codigo = gravacao(caso.regra).Incluir(*c, {}); });
    // The join comes before any check. A std::thread destroyed while still joinable ends the
    // program, and the queries below use the same connection that the helper commits. mensagemDe
    // catches a refusal, so the join is still reached in the third case.
    libera.join();
    // Shows that the wait really took place; the right codes alone could also come from the two
    // running one after the other.
    EXPECT_TRUE(viu);
    EXPECT_EQ(r == "(nenhum erro)" ? codigo : r, caso.resultado);
    EXPECT_EQ(linhas("select CODCLIENTE, NOME from CLIENTE where CODCLIENTE <> '00000001' order by CODCLIENTE"),
              caso.clientes);
    EXPECT_EQ(valor("select NUMEROCLIENTES from NCLIENTE where CODEMPRESA = '00'").toInt(), caso.contador);
  }
}

// Another workstation blocks the customer while this one alters it: this one
// waits for it, and both are saved; the audit compares with what the other
// wrote.
TEST_P(GravacaoClienteNosDoisModos, AlteracaoEsperaAOutraEstacao)
{
  // Loaded while the customer is not blocked, so the object carries N into a save that takes place
  // after the other workstation has written S.
  auto c = carregado("00000001");
  c->SetNome("PELA SEGUNDA");
  TConexaoBanco* outra = conexao();
  outra->iniciarTransacao();
  {
    // The inner block ends the query's life before the helper thread starts using the same
    // connection.
    TConsulta q(outra);
    q.setSQL("update CLIENTE set CLIBLOQUEADO = 'S' where CODCLIENTE = '00000001'");
    q.ExecSQL();
  }
  std::atomic<bool> viu{false};
  // The alteration has to wait at its locking read of the customer, before writing anything. That
  // is why the audit then sees the other workstation's committed S.
  std::thread libera([&] { teste::confirmaQuandoEsperar(caminhoBanco(), "With Lock", outra, viu); });
  const QString r = mensagemDe([&] { gravacao().Alterar(*c, {}); });
  libera.join();
  EXPECT_TRUE(viu);
  EXPECT_EQ(r, "(nenhum erro)");
  // The last to save wins: this window's N replaces the other's S, and the audit note is what
  // keeps a trace of the block that was undone.
  EXPECT_EQ(linha("select NOME, CLIBLOQUEADO from CLIENTE"), "PELA SEGUNDA|N");
  EXPECT_EQ(linhas("select OBSERVACAO from MOVLOG"), QStringList{"Desbloqueado cliente 00000001"});
}

} // namespace
