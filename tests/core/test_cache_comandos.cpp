// Prepared statements kept by each attachment: reused run after run, bounded,
// dropped when the schema changes (from any attachment of the process) and
// when the attachment is lost. What the engine holds is read from its
// monitoring tables, through another attachment.
#include "UBancoTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFirebird.h"
#include <gtest/gtest.h>

namespace {

class CacheComandos : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    executar("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(120))");
  }

  std::unique_ptr<fb::Anexo> anexo()
  {
    fb::OpcoesAnexo o;
    o.banco = caminhoBanco();
    o.usuario = "SYSDBA";
    o.senha = "masterkey";
    return std::make_unique<fb::Anexo>(o);
  }
  static qint64 idDe(fb::Anexo& a)
  {
    return a.executar(nullptr, "SELECT CURRENT_CONNECTION FROM RDB$DATABASE", {}).linhas.at(0).at(0).toLongLong();
  }
  static qint64 idDe(TConexaoBanco* c)
  {
    TConsulta q(c);
    q.setSQL("SELECT CURRENT_CONNECTION AS ID FROM RDB$DATABASE");
    q.Open();
    return q.FieldByName("ID").AsLargeInt();
  }
  // Texts of the statements the engine holds prepared for an attachment.
  QStringList preparados(qint64 idAnexo)
  {
    TConsulta q(conexao());
    q.setSQL("SELECT MON$SQL_TEXT AS SQL FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = :ID ORDER BY MON$STATEMENT_ID");
    q.ParamByName("ID").setAsLargeInt(idAnexo);
    q.Open();
    QStringList r;
    for (; !q.Eof(); q.Next()) r << q.FieldByName("SQL").AsString();
    return r;
  }
  QStringList colunasDe(TConexaoBanco* c, const QString& sql)
  {
    TConsulta q(c);
    q.setSQL(sql);
    q.Open();
    return q.nomesCampos();
  }
  void derrubar(qint64 idAnexo)
  {
    TConsulta q(conexao());
    q.setSQL("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID");
    q.ParamByName("ID").setAsLargeInt(idAnexo);
    q.ExecSQL();
  }
};

const QString kInsere = QStringLiteral("INSERT INTO T (ID, NOME) VALUES (?, ?)");

} // namespace

// One statement prepared once and run many times, with parameters of
// changing kinds and lengths, inside and outside a transaction.
TEST_F(CacheComandos, PreparadoUmaVezERodadoMuitas)
{
  auto a = anexo();
  const qint64 id = idDe(*a);
  Firebird::ITransaction* tr = a->iniciarTransacao();
  for (int i = 1; i <= 40; ++i) a->executar(tr, kInsere, {i, QStringLiteral("nome %1").arg(i)});
  a->confirmar(tr);
  const QList<QList<QVariant>> outros = {
    {QStringLiteral("41"), QVariant()},                 // a text for the integer, a null name
    {qlonglong(42), QString(100, QChar(u'ç'))},          // 200 bytes of UTF-8
    {43.0, QString()},                                  // a null text is an empty one
    {44, QStringLiteral("curto")},
  };
  for (const auto& ps : outros) a->executar(nullptr, kInsere, ps);

  EXPECT_EQ(preparados(id).count(kInsere), 1) << preparados(id).join(" | ").toStdString();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM T").toInt(), 44);
  EXPECT_EQ(valor("SELECT NOME FROM T WHERE ID = 17").toString(), "nome 17");
  EXPECT_TRUE(valor("SELECT NOME FROM T WHERE ID = 41").isNull());
  EXPECT_EQ(valor("SELECT NOME FROM T WHERE ID = 42").toString(), QString(100, QChar(u'ç')));
  EXPECT_EQ(valor("SELECT NOME FROM T WHERE ID = 43").toString(), "");
  EXPECT_EQ(valor("SELECT NOME FROM T WHERE ID = 44").toString(), "curto");

  // A failing run leaves the statement usable.
  EXPECT_THROW(a->executar(nullptr, kInsere, {1, QStringLiteral("repetido")}), EBancoDados);
  const auto r = a->executar(nullptr, "SELECT ID, NOME FROM T WHERE ID > ? ORDER BY ID", {42});
  ASSERT_EQ(r.linhas.size(), 2u);
  EXPECT_EQ(r.colunas.at(1).nome, "NOME");
  EXPECT_EQ(r.linhas[1].at(1).toString(), "curto");
  EXPECT_EQ(a->executar(nullptr, "SELECT ID, NOME FROM T WHERE ID > ? ORDER BY ID", {43}).linhas.size(), 1u);
  EXPECT_EQ(preparados(id).count(kInsere), 1);
}

// A column added by DDL, then the select that reads it, whoever ran the DDL
// and however its transaction ended.
TEST_F(CacheComandos, ColunaNovaApareceNoSelectGuardado)
{
  struct Caso {
    const char* nome;
    bool outraConexao;
    bool emTransacao;
  };
  const Caso casos[] = {
    {"a própria conexão, sem transação", false, false},
    {"a própria conexão, numa transação", false, true},
    {"outra conexão, sem transação", true, false},
    {"outra conexão, numa transação", true, true},
  };
  TConexaoBanco leitora(TTipoConexao::DbExpress, "CnLeitora");
  leitora.setCaminhoBanco(caminhoBanco());
  leitora.setUsuario("SYSDBA");
  leitora.setSenha("masterkey");
  QStringList esperadas = {"ID", "NOME"};
  int n = 0;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    EXPECT_EQ(colunasDe(&leitora, "SELECT * FROM T"), esperadas);
    TConexaoBanco* ddl = caso.outraConexao ? conexao() : &leitora;
    const QString coluna = QStringLiteral("EXTRA%1").arg(++n);
    if (caso.emTransacao) ddl->iniciarTransacao();
    TConsulta q(ddl);
    q.setSQL("ALTER TABLE T ADD " + coluna + " INTEGER");
    q.ExecSQL();
    if (caso.emTransacao) ddl->confirmar();
    esperadas << coluna;
    EXPECT_EQ(colunasDe(&leitora, "SELECT * FROM T"), esperadas);
    EXPECT_EQ(colunasDe(&leitora, "SELECT " + coluna + " FROM T"), QStringList{coluna});
  }
}

// Statements kept by one attachment do not stop another from dropping what
// they read.
TEST_F(CacheComandos, ComandosGuardadosNaoImpedemDrop)
{
  executar("CREATE TABLE T2 (ID INTEGER)");
  executar("CREATE PROCEDURE P2 RETURNS (N INTEGER) AS BEGIN N = 7; SUSPEND; END");
  TConexaoBanco outra(TTipoConexao::DbExpress, "CnOutra");
  outra.setCaminhoBanco(caminhoBanco());
  outra.setUsuario("SYSDBA");
  outra.setSenha("masterkey");
  EXPECT_EQ(colunasDe(&outra, "SELECT * FROM T2"), QStringList{"ID"});
  EXPECT_EQ(colunasDe(&outra, "SELECT N FROM P2"), QStringList{"N"});
  EXPECT_EQ(mensagemDe([&] { executar("DROP TABLE T2"); }), "(nenhum erro)");
  EXPECT_EQ(mensagemDe([&] { executar("DROP PROCEDURE P2"); }), "(nenhum erro)");
  EXPECT_NE(mensagemDe([&] { colunasDe(&outra, "SELECT * FROM T2"); }), "(nenhum erro)");
}

// DDL lets go of every kept statement but the plain queries of the system
// tables, which read the schema as it is now and hold nothing a DDL needs; a
// query that also reads a table, a view, a generator or a function of the
// database goes as before.
TEST_F(CacheComandos, ConsultasDoCatalogoFicamAposDdl)
{
  executar("CREATE SEQUENCE G_T2");
  executar("CREATE VIEW V_T2 AS SELECT RDB$RELATION_NAME AS NOME FROM RDB$RELATIONS");
  const auto a = anexo();
  const qint64 id = idDe(*a);
  const QString catalogo = "SELECT COUNT(*) FROM RDB$RELATION_FIELDS RF JOIN RDB$RELATIONS R ON "
                           "R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME WHERE RF.RDB$RELATION_NAME = 'T'";
  const QStringList outros = {"SELECT COUNT(*) FROM T",
                              "SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM T)",
                              "SELECT GEN_ID(G_T2, 0) FROM RDB$DATABASE",
                              "SELECT COUNT(*) FROM V_T2 JOIN RDB$DATABASE ON 1 = 1"};
  const auto conta = [&](const QString& sql) { return a->executar(nullptr, sql, {}).linhas.at(0).at(0).toInt(); };
  EXPECT_EQ(conta(catalogo), 2);
  for (const QString& sql : outros) conta(sql);
  const QStringList todos = QStringList(outros) << catalogo;
  for (const QString& sql : todos) EXPECT_TRUE(preparados(id).contains(sql)) << sql.toStdString();

  a->executar(nullptr, "ALTER TABLE T ADD EXTRA INTEGER", {});
  EXPECT_TRUE(preparados(id).contains(catalogo));
  for (const QString& sql : outros) EXPECT_FALSE(preparados(id).contains(sql)) << sql.toStdString();
  EXPECT_EQ(conta(catalogo), 3) << "a consulta guardada lê o esquema como ficou";
  EXPECT_EQ(mensagemDe([&] { executar("DROP SEQUENCE G_T2"); }), "(nenhum erro)");
  EXPECT_EQ(mensagemDe([&] { executar("DROP VIEW V_T2"); }), "(nenhum erro)");

  // DDL of another attachment, too.
  executar("ALTER TABLE T ADD OUTRA INTEGER");
  EXPECT_EQ(conta(catalogo), 4);
}

// A lost attachment, then the same statement again: the statements die with
// the attachment and are prepared again on the new one.
TEST_F(CacheComandos, ConexaoPerdidaRefazOsComandos)
{
  executar("INSERT INTO T (ID) VALUES (1)");
  const QString conta = QStringLiteral("SELECT COUNT(*) AS N FROM T WHERE ID > :ID");
  TConexaoBanco c(TTipoConexao::DbExpress, "CnPerdida");
  c.setCaminhoBanco(caminhoBanco());
  c.setUsuario("SYSDBA");
  c.setSenha("masterkey");
  const auto contar = [&] {
    TConsulta q(&c);
    q.setSQL(conta);
    q.ParamByName("ID").setAsInteger(0);
    q.Open();
    return q.FieldByName("N").AsInteger();
  };
  EXPECT_EQ(contar(), 1);
  const qint64 antigo = idDe(&c);
  EXPECT_EQ(preparados(antigo).count("SELECT COUNT(*) AS N FROM T WHERE ID > ?\n"), 1);
  derrubar(antigo);
  try {
    contar();
    FAIL() << "rodou numa conexão derrubada";
  } catch (const EBancoDados& e) {
    EXPECT_TRUE(e.conexaoPerdida()) << e.mensagem().toStdString();
  }
  EXPECT_FALSE(c.conectado());
  executar("INSERT INTO T (ID) VALUES (2)");
  EXPECT_EQ(contar(), 2); // connects again
  const qint64 novo = idDe(&c);
  EXPECT_NE(novo, antigo);
  EXPECT_EQ(preparados(novo).count("SELECT COUNT(*) AS N FROM T WHERE ID > ?\n"), 1);
}

// The cache's bound: beyond it the least recently used statement is freed.
TEST_F(CacheComandos, LimiteLiberaOMenosUsado)
{
  auto a = anexo();
  a->setLimiteComandos(3);
  const qint64 id = idDe(*a);
  const auto sql = [](int n) { return QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(n); };
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(a->executar(nullptr, sql(n), {}).linhas.at(0).at(0).toInt(), n);
  EXPECT_EQ(a->comandosGuardados(), 3);
  EXPECT_EQ(preparados(id), (QStringList{sql(3), sql(4), sql(5)}));

  a->executar(nullptr, sql(3), {}); // used again: the 4 is now the oldest
  a->executar(nullptr, sql(6), {});
  EXPECT_EQ(preparados(id), (QStringList{sql(3), sql(5), sql(6)}));

  a->setLimiteComandos(1);
  EXPECT_EQ(preparados(id), (QStringList{sql(6)}));
  a->setLimiteComandos(0);
  EXPECT_EQ(a->executar(nullptr, sql(7), {}).linhas.at(0).at(0).toInt(), 7);
  EXPECT_EQ(a->comandosGuardados(), 0);
  EXPECT_TRUE(preparados(id).isEmpty());
}

// A query already known, run outside a transaction, gets a read-only one of
// its own (its commit writes nothing); one found to write (a selectable
// procedure that inserts) is run again in one that may write, and keeps it.
TEST_F(CacheComandos, ConsultaConhecidaForaDeTransacaoSoLe)
{
  executar("CREATE SEQUENCE G_T");
  executar("CREATE PROCEDURE P_INSERE_T (I INTEGER) RETURNS (N INTEGER) AS BEGIN "
           "INSERT INTO T (ID, NOME) VALUES (:I, 'inserido'); N = :I; SUSPEND; END");
  auto a = anexo();
  const QString somenteLeitura =
    "SELECT MON$READ_ONLY FROM MON$TRANSACTIONS WHERE MON$TRANSACTION_ID = CURRENT_TRANSACTION";
  const auto le = [&](Firebird::ITransaction* tr) { return a->executar(tr, somenteLeitura, {}).linhas.at(0).at(0).toInt(); };
  EXPECT_EQ(le(nullptr), 0); // prepared now: run as before
  EXPECT_EQ(le(nullptr), 1);
  EXPECT_EQ(le(nullptr), 1);
  Firebird::ITransaction* tr = a->iniciarTransacao();
  EXPECT_EQ(le(tr), 0); // the caller's transaction as it is
  a->confirmar(tr);

  const QString insere = "SELECT N FROM P_INSERE_T(?)";
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(a->executar(nullptr, insere, {i}).linhas.at(0).at(0).toInt(), i);
  EXPECT_EQ(a->executar(nullptr, "SELECT COUNT(*) FROM T WHERE NOME = 'inserido'", {}).linhas.at(0).at(0).toInt(), 3);

  // Numbers drawn by a query, one after the other, every run.
  const QString gera = "SELECT GEN_ID(G_T, 1) FROM RDB$DATABASE";
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(a->executar(nullptr, gera, {}).linhas.at(0).at(0).toInt(), i);
}
