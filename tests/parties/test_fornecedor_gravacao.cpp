// What the supplier register writes, on a real database, with the program's
// connection saving and the test's own connection acting as another
// workstation: the inclusion with its code, customer link, audit and
// integration rows; the alteration; the deactivation; the deletion with the
// supplier's contacts, product lines and branch accounts; the refusals
// checked again inside the deleting transaction; and every statement of each
// operation failed in turn leaving the database as it was.
#include "UApoioCadastros.h"
#include "UFalhaEmCadaComando.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "parties/fornecedores/UFornecedorGravacao.h"
#include <gtest/gtest.h>
#include <functional>

namespace {

// The tables photographed before and after an operation by the refusal tests and the failure test.
// A change in a table outside this list goes unnoticed there, so an operation that starts writing
// to another table needs it added here.
const QStringList kTabelasGravacaoFornecedor = {"FORNECE",        "NFORNECE",     "CLIENTE",     "MOVLOG",
                                                "MVINTEG",        "COMPFORNECE", "LINHASFORNEC", "FORNECCONTATOS"};

// Each test starts from the rows of SetUp and runs the operations through db(), while executar and
// valor work on the test's own connection. What a check reads is therefore what the operation has
// already committed.
class GravacaoFornecedor : public TesteCadastro {
protected:
  void SetUp() override
  {
    TesteCadastro::SetUp();
    UsuarioAtual = "ADMIN";
    // The highest all-digit code of the starting data. Tests with generated codes count on it: the
    // next supplier is 000124, then 000125.
    executar("insert into FORNECE (CODFORNEC, NOME, ATIVO) values ('000123', 'ANTIGO FORNECEDOR', 'S')");
    // Sorts after 000123 as text but is not a number, so the numbering has to skip it for 000124
    // to come out.
    executar("insert into FORNECE (CODFORNEC, NOME, ATIVO) values ('F00001', 'FORNECEDOR ESPECIAL', 'S')");
    // Carries the same CNPJ that novo() gives to a new supplier, so the two can belong to one
    // company.
    executar("insert into CLIENTE (CODCLIENTE, NOME, CGCCPF) values ('00000001', 'CLIENTE UM', '45723174000110')");
  }
  TConexaoBanco* db() { return TConexoesPrograma::get()->DbOrvalis(); }
  // Builds a new object for each call, so nothing is carried from one operation to the next. An
  // empty codFornecEmp numbers over all suppliers, and "S" numbers within the branch, which is
  // "01" here.
  TFornecedorGravacao gravacao(const QString& codFornecEmp = {})
  {
    TParametrosCadFornecedor p;
    p.CodFornecEmp = codFornecEmp;
    return TFornecedorGravacao(db(), p, "01", true);
  }
  // Leaves the code empty for Incluir to fill, and leaves the active flag and the tax fields
  // untouched, so what a test reads back for those comes from the defaults. A test that alters a
  // supplier sets the code itself.
  static TGravacaoFornecedor novo(const QString& nome)
  {
    TGravacaoFornecedor g;
    g.fornecedor.SetNome(nome);
    g.fornecedor.SetCgccpf("45723174000110");
    g.fornecedor.SetPessoa_fj("J");
    g.fornecedor.SetEstado("SP");
    g.fornecedor.SetObservacao("Entrega às terças.");
    return g;
  }
  // Trimmed so that the padding of fixed-width columns such as CODFORNEC does not enter the
  // comparisons.
  QString texto(const QString& sql) { return valor(sql).toString().trimmed(); }
};

TEST_F(GravacaoFornecedor, InclusaoComCodigoVinculoAuditoriaEIntegracao)
{
  // Another supplier still points to the customer that the new one takes.
  executar("update FORNECE set CODCLIENTE = '00000001' where CODFORNEC = '000123'");
  // The link is stored on both sides, FORNECE.CODCLIENTE and CLIENTE.CODFORNEC, so the test
  // prepares both and later checks both.
  executar("update CLIENTE set CODFORNEC = '000123' where CODCLIENTE = '00000001'");
  TGravacaoFornecedor g = novo("MERCEARIA BOA VISTA");
  g.fornecedor.SetCodcliente("00000001");
  g.identificacao = 1;
  // 000123 is the highest numeric code, so the new one is 000124. Incluir returns it and also
  // writes it into the record it was given, which the next check reads.
  EXPECT_EQ(gravacao().Incluir(g), "000124");
  EXPECT_EQ(g.fornecedor.GetCodfornec(), "000124");

  // ATIVO was never set by the test and still reads S, and 99 is the record's own value for a tax
  // field not informed. A NULL in any of the four columns would make the whole concatenation NULL
  // and fail the comparison.
  EXPECT_EQ(texto("select NOME || '|' || ATIVO || '|' || IDENTIFICACAO || '|' || CARACTERISTICA_TRIBUTARIA "
                  "from FORNECE where CODFORNEC = '000124'"),
            "MERCEARIA BOA VISTA|S|1|99");
  // OBSERVACAO is a BLOB, so it is cast to text to be compared; the accents show that the
  // character set survives the writing.
  EXPECT_EQ(texto("select cast(OBSERVACAO as varchar(100)) from FORNECE where CODFORNEC = '000124'"),
            QString::fromUtf8("Entrega às terças."));
  EXPECT_EQ(texto("select CODFORNEC from CLIENTE where CODCLIENTE = '00000001'"), "000124");
  // The customer now belongs to 000124, so the former supplier must lose its side of the link. The
  // coalesce accepts the column either NULL or empty.
  EXPECT_EQ(texto("select coalesce(CODCLIENTE, '') from FORNECE where CODFORNEC = '000123'"), "");
  EXPECT_EQ(texto("select NOMETAB || '|' || CHAVE || '|' || ACAO from MOVLOG"), QString::fromUtf8("FORNECE|000124|Inclusão"));
  EXPECT_EQ(texto("select ACAO || TABELA || CHAVE from MVINTEG"), "IFORNECE000124");
}

TEST_F(GravacaoFornecedor, VinculoRecusadoDesfazSoOQueApontaParaEste)
{
  // The customer found with the same CNPJ/CPF still points to a deleted
  // supplier whose code the new one takes; another customer points elsewhere.
  executar("insert into CLIENTE (CODCLIENTE, NOME, CODFORNEC) values ('00000002', 'CLIENTE DOIS', '000124')");
  executar("insert into CLIENTE (CODCLIENTE, NOME, CODFORNEC) values ('00000003', 'CLIENTE TRES', '000123')");
  // The order of the customers matters. The first inclusion takes 000124, the code that customer
  // 00000002 already holds, so that link is cleared. The second takes 000125, while customer
  // 00000003 points to 000123 and must keep it.
  for (const char* cliente : {"00000002", "00000003"}) {
    TGravacaoFornecedor g = novo(QStringLiteral("NOVO %1").arg(cliente));
    g.clienteDoCgcCpf = cliente;
    g.vinculoAceito = false;
    gravacao().Incluir(g);
  }
  EXPECT_EQ(texto("select coalesce(CODFORNEC, '') from CLIENTE where CODCLIENTE = '00000002'"), "");
  EXPECT_EQ(texto("select CODFORNEC from CLIENTE where CODCLIENTE = '00000003'"), "000123");
}

TEST_F(GravacaoFornecedor, CodigoPorFilialAvancaASequencia)
{
  // The last number used by branch 01 is 57, so the next code is the branch followed by 58 in four
  // digits: 01 + 0058 = 010058.
  executar("insert into NFORNECE (CODEMPRESA, CODFORNEC) values ('01', 57)");
  TGravacaoFornecedor g = novo("POR FILIAL");
  EXPECT_EQ(gravacao("S").Incluir(g), "010058");
  EXPECT_EQ(valor("select CODFORNEC from NFORNECE where CODEMPRESA = '01'").toInt(), 58);
}

TEST_F(GravacaoFornecedor, AlteracaoEDesativacao)
{
  TGravacaoFornecedor g = novo("NOME NOVO");
  g.fornecedor.SetCodfornec("000123");
  g.fornecedor.SetAtivo("S");
  g.fornecedor.SetRegimeTributario(2);
  // Alterar finds the row by the code set in the record; the rest of what novo() filled is only
  // the content to write.
  gravacao().Alterar(g);
  EXPECT_EQ(texto("select NOME || '|' || REGIMETRIBUTARIO from FORNECE where CODFORNEC = '000123'"), "NOME NOVO|2");
  gravacao().Desativar("000123");
  EXPECT_EQ(texto("select ATIVO from FORNECE where CODFORNEC = '000123'"), "N");
  // The inner ordering fixes the sequence of the joined list, since the rows of MOVLOG have no
  // order of their own.
  EXPECT_EQ(texto("select list(ACAO, ',') from (select ACAO from MOVLOG order by ACAO)"),
            QString::fromUtf8("Alteração,Desativou"));
  // The integration table knows the deactivation as an alteration too, hence two equal letters
  // where the audit shows two different actions.
  EXPECT_EQ(texto("select list(ACAO, ',') from MVINTEG"), "A,A");
}

TEST_F(GravacaoFornecedor, ExclusaoLevaContatosLinhasEContasDoFornecedor)
{
  executar("insert into FORNECE (CODFORNEC, NOME) values ('000200', 'OUTRO')");
  // Both suppliers get the same child rows, so a deletion that forgot to filter by supplier would
  // also empty those of 000200.
  for (const char* f : {"000123", "000200"}) {
    executar(QStringLiteral("insert into FORNECCONTATOS (CODFORNEC, CONTATO) values ('%1', 'ANA')").arg(f));
    executar(QStringLiteral("insert into LINHASFORNEC (CODFORNEC, CODLINHA) values ('%1', 7)").arg(f));
    executar(QStringLiteral("insert into COMPFORNECE (CODEMPRESA, CODFORNEC, CONTAREDU) values ('01', '%1', 10)").arg(f));
  }
  gravacao().Excluir("000123");
  EXPECT_EQ(valor("select count(*) from FORNECE where CODFORNEC = '000123'").toInt(), 0);
  for (const char* t : {"FORNECCONTATOS", "LINHASFORNEC", "COMPFORNECE"})
    EXPECT_EQ(texto(QStringLiteral("select list(CODFORNEC) from %1").arg(t)), "000200") << t;
  EXPECT_EQ(texto("select ACAO from MOVLOG"), QString::fromUtf8("Exclusão"));
  EXPECT_EQ(texto("select ACAO || CHAVE from MVINTEG"), "E000123");

  // A new supplier given the same code inherits nothing.
  TGravacaoFornecedor g = novo("REAPROVEITA");
  g.fornecedor.SetCodfornec("000123");
  TParametrosCadFornecedor digitados;
  digitados.CodFornecEmp = "M";
  // Built directly because gravacao() passes true as the last argument, and this case needs false
  // together with typed codes ("M"). With "M" the code in the record is used as it stands, which
  // is how 000123 can be taken again.
  TFornecedorGravacao(db(), digitados, "01", false).Incluir(g);
  EXPECT_EQ(valor("select count(*) from FORNECCONTATOS where CODFORNEC = '000123'").toInt(), 0);
}

// What another workstation did before the deletion reached its transaction.
struct TCasoExclusaoRecusada {
  // Becomes the last part of the test's name, so it must be unique in the table and made of
  // letters, digits or underscores only, as GoogleTest requires.
  const char* nome;
  // Takes the base fixture because the parameterized one is declared further down and itself needs
  // this struct. The cases cast the reference back to reach exec.
  std::function<void(GravacaoFornecedor&)> outro;
  QString mensagem;
};

class ExclusaoFornecedorRecusada : public GravacaoFornecedor,
                                   public ::testing::WithParamInterface<TCasoExclusaoRecusada> {
public:
  // The case lambdas are not members of the fixture, so they need a public way to run a statement.
  void exec(const QString& sql) { executar(sql); }
};

TEST_P(ExclusaoFornecedorRecusada, NadaMuda)
{
  // Must run before the photograph: what the other workstation did belongs to the starting state,
  // and only what Excluir does may count as a difference.
  GetParam().outro(*this);
  const auto antes = teste::fotografa(conexao(), kTabelasGravacaoFornecedor);
  try {
    gravacao().Excluir("000123");
    // Records the failure without leaving the test, so the tables are still compared when the
    // deletion was wrongly accepted.
    ADD_FAILURE() << "a exclusão devia ser recusada";
  } catch (const EErro& e) {
    EXPECT_EQ(e.mensagem(), GetParam().mensagem);
  }
  EXPECT_EQ(teste::diferenca(antes, teste::fotografa(conexao(), kTabelasGravacaoFornecedor)), "");
}

QString mensagemDozeClientes()
{
  QStringList linhas;
  // The first argument is padded to eight digits and the second is not, giving "00000001-CLIENTE,
  // NUMERO 1". The loop stops at ten although twelve customers are linked, because the message
  // lists no more than that.
  for (int i = 1; i <= 10; ++i) linhas << QStringLiteral("%1-CLIENTE, NUMERO %2").arg(i, 8, 10, QChar('0')).arg(i);
  return QString::fromUtf8("O fornecedor não pode ser excluído porque está vinculado ao(s) cliente(s) abaixo:\r\n\r\n") +
         linhas.join("\r\n") + "\r\n\r\nOBS: Listagem limitada a 10 registros por vez.";
}

INSTANTIATE_TEST_SUITE_P(
  Tabela, ExclusaoFornecedorRecusada,
  ::testing::Values(
    TCasoExclusaoRecusada{"JaExcluido",
                          [](GravacaoFornecedor& t) {
                            // The cast is valid because the test body passes its own object, which
                            // is of the derived class.
                            static_cast<ExclusaoFornecedorRecusada&>(t).exec("delete from FORNECE where CODFORNEC = '000123'");
                          },
                          QString::fromUtf8("Este fornecedor já foi excluído por outro usuário.\rNenhum registro foi excluído.")},
    TCasoExclusaoRecusada{"DozeClientesVinculados",
                          [](GravacaoFornecedor& t) {
                            auto& e = static_cast<ExclusaoFornecedorRecusada&>(t);
                            // Clears the customer of SetUp, whose code 00000001 is inserted again
                            // by the loop below.
                            e.exec("delete from CLIENTE");
                            // Inserted out of order; names with commas stay whole.
                            for (int i = 12; i >= 1; --i)
                              e.exec(QStringLiteral("insert into CLIENTE (CODCLIENTE, NOME, CODFORNEC) values "
                                                    "('%1', 'CLIENTE, NUMERO %2', '000123')")
                                       .arg(i, 8, 10, QChar('0'))
                                       .arg(i));
                          },
                          mensagemDozeClientes()},
    TCasoExclusaoRecusada{"MovimentoNovo",
                          [](GravacaoFornecedor& t) {
                            // One row in MOVIPAG with the supplier's code is enough to refuse.
                            // That table is not among the photographed ones, and the row is there
                            // before the photograph anyway.
                            static_cast<ExclusaoFornecedorRecusada&>(t).exec(
                              "insert into MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV) "
                              "values ('01', 'DP', '1', '000123', '000000000001', '1')");
                          },
                          QString::fromUtf8("Existem movimentos para este fornecedor.\rNenhum registro foi excluído.")}),
  [](const auto& info) { return std::string(info.param.nome); });

TEST_F(GravacaoFornecedor, AlteracaoDeFornecedorQueOutroExcluiu)
{
  executar("delete from FORNECE where CODFORNEC = '000123'");
  TGravacaoFornecedor g = novo("FANTASMA");
  g.fornecedor.SetCodfornec("000123");
  try {
    gravacao().Alterar(g);
    ADD_FAILURE() << "a alteração devia ser recusada";
  } catch (const EErro& e) {
    EXPECT_TRUE(e.mensagem().startsWith(QString::fromUtf8("Este fornecedor foi excluído por outro usuário.")));
  }
  // Only F00001 is left: altering a supplier that is gone must not insert it again, nor leave an
  // audit row behind.
  EXPECT_EQ(valor("select count(*) from FORNECE").toInt(), 1);
  EXPECT_EQ(valor("select count(*) from MOVLOG").toInt(), 0);
}

TEST_F(GravacaoFornecedor, MovimentosTransportadoraEDistribuidorB2B)
{
  // The same object answers before and after the rows change, so its answers have to come from the
  // database at each call and not from a kept result.
  auto g = gravacao();
  EXPECT_EQ(g.PossuiMovimento("000123"), TFornecedorGravacao::TMovimento::Nenhum);
  // TRANSPT comes with the data dictionary (the carrier register).
  executar("insert into TRANSPT (CODTRANSPT, CODEMFORNECE) values ('0001', '000123')");
  EXPECT_EQ(g.PossuiMovimento("000123"), TFornecedorGravacao::TMovimento::Transportadora);
  executar("insert into NFENTRC (CODEMPRESA, CODFORNEC, NUMERONF) values ('01', 'F00001', '1')");
  EXPECT_EQ(g.PossuiMovimento("F00001"), TFornecedorGravacao::TMovimento::Movimentos);

  // DISTRIBUIDORB2B and the key (0) come with a database created from nothing;
  // the supplier is a distributor of branch "02" only, and any branch counts.
  EXPECT_EQ(valor("select CAMPOINTEGER from PARADIV where ID_DESCRICAO = 'UTILIZAINTEGRACAOB2B'").toInt(), 0);
  executar("insert into DISTRIBUIDORB2B (CODIGODISTRIBUIDOR, NOMEDISTRIBUIDOR, TIPODISTRIBUIDOR, CODFORNEC, "
           "CODEMPRESA, URLWEBSERVICE, EMAILPARCEIRO) values (1, 'ATACADO', 1, '000123', '02', 'https://b2b.invalid/ws', "
           "'compras@empresa.invalid')");
  EXPECT_FALSE(g.VinculadoB2B("000123"));  // the B2B integration is not in use
  executar("update PARADIV set CAMPOINTEGER = 1 where ID_DESCRICAO = 'UTILIZAINTEGRACAOB2B'");
  EXPECT_TRUE(g.VinculadoB2B("000123"));
  // With the integration switched on, a supplier without a distributor row is still not linked.
  EXPECT_FALSE(g.VinculadoB2B("F00001"));
}

TEST_F(GravacaoFornecedor, CadaComandoQueFalhaDeixaOBancoComoEstava)
{
  executar("update CLIENTE set CODFORNEC = '000123' where CODCLIENTE = '00000001'");
  // Has no movements and no customer, so its deletion passes the refusals and reaches the
  // statements that remove the child rows given to it below.
  executar("insert into FORNECE (CODFORNEC, NOME) values ('000300', 'SEM MOVIMENTO')");
  executar("insert into FORNECCONTATOS (CODFORNEC, CONTATO) values ('000300', 'ANA')");
  executar("insert into LINHASFORNEC (CODFORNEC, CODLINHA) values ('000300', 1)");
  executar("insert into COMPFORNECE (CODEMPRESA, CODFORNEC, CONTAREDU) values ('01', '000300', 1)");
  executar("insert into NFORNECE (CODEMPRESA, CODFORNEC) values ('01', 3)");
  struct Caso {
    const char* nome;
    // Builds its record inside the lambda so that every run starts from a fresh one. Incluir
    // writes the generated code into the record, and a shared one would carry it into the next
    // run.
    std::function<void()> operacao;
  };
  const std::vector<Caso> casos = {
    {"inclusão por filial com vínculo",
     [this] {
       TGravacaoFornecedor g = novo("NOVO");
       g.fornecedor.SetCodcliente("00000001");
       gravacao("S").Incluir(g);
     }},
    {"alteração",
     [this] {
       TGravacaoFornecedor g = novo("ALTERADO");
       g.fornecedor.SetCodfornec("000123");
       g.fornecedor.SetCodcliente("00000001");
       gravacao().Alterar(g);
     }},
    {"alteração com contatos, linhas e contas por filial",
     [this] {
       TGravacaoFornecedor g = novo("COM LISTAS");
       g.fornecedor.SetCodfornec("000300");
       g.fornecedor.SetCtctbred("10");
       g.comListas = true;
       g.contatos = {{"BRUNO", "(19) 3333-4444", "", "", ""}, {"CARLA", "", "", "", ""}};
       g.linhas = {2, 3};
       // Branch 01 already has an account row and branch 02 has none, so the list covers both
       // situations.
       g.contasFiliais = {{"01", "10"}, {"02", "11"}};
       gravacao().Alterar(g);
     }},
    {"desativação", [this] { gravacao().Desativar("000123"); }},
    {"exclusão", [this] { gravacao().Excluir("000300"); }},
  };
  // The cases share one database and run in this order. The third alters 000300 and the last
  // deletes it, so the deletion has to stay at the end.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    teste::verificaFalhaEmCadaComando(conexao(), kTabelasGravacaoFornecedor, c.operacao);
  }
}

} // namespace
