// Transactions joined by id on any named connection, probes of the system
// tables, one-value lookups, the reuse of a query with its SQL, parameters
// and position restored, and the session-context procedure.
#include "UBancoTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/funcoes/UCredenciais.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives the tests a second connection and a few MOVLOG helpers on top of the base fixture's
// database, so that what one connection writes can be checked from another. The transaction test
// works on the second connection and counts rows through the fixture's own, while the other tests
// stay on the fixture's connection.
class FuncoesBanco : public TesteComBanco {
protected:
  // A second connection of its own to the test's database.
  std::unique_ptr<TConexaoBanco> outraConexao()
  {
    // The caller owns the connection, so it is destroyed at the end of the test that asked for it.
    auto c = std::make_unique<TConexaoBanco>(TTipoConexao::DbExpress, "CnOutra");
    c->setCaminhoBanco(caminhoBanco());
    c->setUsuario("SYSDBA");
    c->setSenha("masterkey");
    return c;
  }
  int movlogs() { return valor("SELECT COUNT(*) FROM MOVLOG").toInt(); }
  void insereMovlog(TConexaoBanco* c, const QString& tabela)
  {
    TConsulta q(c);
    // The row goes in through the connection passed, so it belongs to whatever transaction that
    // connection has running.
    q.setSQL("INSERT INTO MOVLOG (NOMETAB) VALUES (:T)");
    q.ParamByName("T").setAsString(tabela);
    q.ExecSQL();
  }
};

} // namespace

TEST_F(FuncoesBanco, TransacaoIniciadaDuasVezesComOMesmoIdEUmaSo)
{
  auto cn = outraConexao();
  PIniciaTransacaoConexao(cn.get(), 1);
  // The second start must neither raise nor nest: the single rollback further down ends the
  // transaction although it was started twice.
  PIniciaTransacaoConexao(cn.get(), 1);  // joins the running transaction
  EXPECT_TRUE(cn->emTransacao());
  EXPECT_EQ(FDescritorTransacaoConexao().TransactionID, 1u);
  EXPECT_EQ(FDescritorTransacaoConexao().IsolationLevel, xilREADCOMMITTED);
  insereMovlog(cn.get(), "DESFEITA");
  // The count runs outside cn's transaction. Under read committed it stays at 0 until cn commits.
  EXPECT_EQ(movlogs(), 0);  // not seen by another connection before the commit
  PCancelaTransacaoConexao(cn.get(), 1);
  EXPECT_FALSE(cn->emTransacao());
  EXPECT_EQ(movlogs(), 0);

  // The id is free again after the rollback. The final count is 1 and not 2, because DESFEITA was
  // undone and CONFIRMADA alone was committed.
  PIniciaTransacaoConexao(cn.get(), 1);
  insereMovlog(cn.get(), "CONFIRMADA");
  PConfirmaTransacaoConexao(cn.get(), 1);
  EXPECT_EQ(movlogs(), 1);

  // Without a transaction, commit and rollback do nothing.
  EXPECT_NO_THROW(PConfirmaTransacaoConexao(cn.get(), 1));
  EXPECT_NO_THROW(PCancelaTransacaoConexao(cn.get(), 1));

  // A start on another connection with the same id starts one there.
  PIniciaTransacaoConexao(cn.get(), 1);
  // Joining depends on the connection as well as the id: cn already runs id 1, yet conexao() must
  // get a transaction of its own.
  PIniciaTransacaoConexao(conexao(), 1);
  EXPECT_TRUE(conexao()->emTransacao());
  PCancelaTransacaoConexao(conexao(), 1);
  // A negative id never joins: the driver refuses a second transaction.
  EXPECT_THROW(PIniciaTransacaoConexao(cn.get(), -1), EErro);
  PCancelaTransacaoConexao(cn.get(), 1);
}

TEST_F(FuncoesBanco, SondasDoEsquema)
{
  // Firebird stores unquoted names in upper case, so the probes have to match whatever case the
  // caller writes.
  EXPECT_TRUE(FExisteTabela(conexao(), "movlog"));
  EXPECT_TRUE(FExisteTabela(conexao(), "MovLog"));
  EXPECT_FALSE(FExisteTabela(conexao(), "NAOEXISTE"));
  EXPECT_TRUE(FExisteCampo(conexao(), "movlog", "Chave"));
  EXPECT_FALSE(FExisteCampo(conexao(), "MOVLOG", "NADA"));
  EXPECT_TRUE(FExisteProcedure("pgeranumord", conexao()));
  // The quote inside the name must end in a plain false, not in an SQL syntax error.
  EXPECT_FALSE(FExisteProcedure("P'NAO", conexao()));

  struct Caso { const char* tabela; const char* campo; const char* tipo; };
  // A missing column and a missing table give the same empty type, so a caller cannot tell them
  // apart by this result.
  const Caso casos[] = {{"MOVLOG", "CHAVE", "VARCHAR"}, {"movlog", "data", "TIMESTAMP"}, {"MOVIMEN", "VALORMOV", "DOUBLE"},
                        {"MOVIMEN", "NUMORD", "CHAR"},   {"MOVIMEN", "ESTORNADO", "INTEGER"}, {"MOVLOG", "NADA", ""},
                        {"NAOEXISTE", "X", ""}};
  for (const Caso& c : casos) EXPECT_EQ(FTipoCampo(conexao(), c.tabela, c.campo), QLatin1String(c.tipo)) << c.campo;
}

TEST_F(FuncoesBanco, BuscaValorCampoEGenerator)
{
  executar("INSERT INTO CADUSUA (USUARIO, NOME, GERENTE) VALUES ('JOAO', 'JOAO DA SILVA', 'S')");
  // The doubled quotes are SQL escapes and the stored user is O'BRIEN. The lookup below passes
  // that value with a single quote, since a bound parameter needs no escaping.
  executar("INSERT INTO CADUSUA (USUARIO, NOME, GERENTE) VALUES ('O''BRIEN', 'PAT O''BRIEN', 'N')");
  EXPECT_EQ(FBuscaValorCampo("CADUSUA", "NOME", conexao(), "USUARIO = :PUSUARIO", {{"PUSUARIO", "JOAO"}}), "JOAO DA SILVA");
  EXPECT_EQ(FBuscaValorCampo("CADUSUA", "NOME", conexao(), "USUARIO = :PUSUARIO", {{"PUSUARIO", "O'BRIEN"}}), "PAT O'BRIEN");
  // No matching row gives empty text, whereas an unknown column raises an error, as checked
  // further down.
  EXPECT_EQ(FBuscaValorCampo("CADUSUA", "NOME", conexao(), "USUARIO = :PUSUARIO", {{"PUSUARIO", "NINGUEM"}}), "");
  EXPECT_EQ(FBuscaValorCampo("CADUSUA", "NOME", conexao(), "USUARIO = 'JOAO'"), "JOAO DA SILVA");
  // No condition: the first row of the table.
  EXPECT_EQ(FBuscaValorCampo("EMPRESA", "COUNT(*)", conexao()), "1");
  const QString erro = mensagemDe([&] { FBuscaValorCampo("CADUSUA", "NAOEXISTE", conexao()); });
  EXPECT_TRUE(erro.contains("NAOEXISTE")) << erro.toStdString();

  // Generator values go through the shared lookups.
  const qint64 antes = TFuncoesBD::FValorGenerator(conexao(), "G_NUMORD", true);
  EXPECT_EQ(TFuncoesBD::FValorGenerator(conexao(), "G_NUMORD"), antes + 1);
  EXPECT_EQ(TFuncoesBD::FValorGenerator(conexao(), "G_NUMORD", true), antes + 1);
}

TEST_F(FuncoesBanco, AbreCdOperc)
{
  executar("INSERT INTO CDOPERC (CODOPER, DESCRICAO) VALUES ('001', 'COMPRA')");
  auto q = FAbreCdOperc(conexao(), "001");
  ASSERT_FALSE(q->IsEmpty());
  EXPECT_EQ(q->FieldByName("DESCRICAO").AsString(), "COMPRA");
  // An unknown code still returns a query that can be used, just without rows, so callers test
  // IsEmpty.
  EXPECT_TRUE(FAbreCdOperc(conexao(), "999")->IsEmpty());
}

TEST_F(FuncoesBanco, ExisteRegistroRestauraAConsulta)
{
  for (const char* t : {"A", "B", "C"}) executar(QString("INSERT INTO MOVLOG (NOMETAB, DATA) VALUES ('%1', '2026-03-05')").arg(t));

  // A query with parameters, open on its second row.
  TConsulta q(conexao());
  q.setSQL("SELECT NOMETAB FROM MOVLOG\nWHERE DATA = :PDATA AND NOMETAB >= :PNOME\nORDER BY NOMETAB");
  q.ParamByName("PDATA").setAsDateTime(QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
  q.ParamByName("PNOME").setAsString("A");
  q.Open();
  // Moves from A to B, a row that is neither first nor last, so a restore that merely reopened the
  // query would be noticed.
  q.Next();
  EXPECT_TRUE(FExisteRegistro(q, "MOVLOG", "WHERE NOMETAB = 'C'", false));
  ASSERT_TRUE(q.Active());
  // Three rows prove that both parameters were bound again: a comparison with a null parameter
  // would match nothing.
  EXPECT_EQ(q.RecordCount(), 3);
  EXPECT_EQ(q.FieldByName("NOMETAB").AsString(), "B");
  EXPECT_TRUE(q.SQL().Text().contains(":PDATA"));

  // True asks to keep the new statement, but that applies when a row is found. Nothing matches Z,
  // so the old query returns on row B.
  EXPECT_FALSE(FExisteRegistro(q, "MOVLOG", "WHERE NOMETAB = 'Z'", true));
  EXPECT_EQ(q.FieldByName("NOMETAB").AsString(), "B");
  // A statement that fails to open counts as not found, and the query is restored all the same.
  EXPECT_FALSE(FExisteRegistro(q, "TABELA_QUE_NAO_EXISTE", "", false));
  EXPECT_EQ(q.FieldByName("NOMETAB").AsString(), "B");

  // Kept: the query stays on the new statement.
  EXPECT_TRUE(FExisteRegistro(q, "MOVLOG", "WHERE NOMETAB = 'C'", true));
  EXPECT_EQ(q.RecordCount(), 1);
  EXPECT_TRUE(q.SQL().Text().startsWith("Select * From MOVLOG"));

  // All parameters null: only the SQL comes back, the query stays closed.
  TConsulta nulos(conexao());
  nulos.setSQL("SELECT NOMETAB FROM MOVLOG WHERE NOMETAB = :PNOME");
  EXPECT_TRUE(FExisteRegistro(nulos, "MOVLOG", "", false));
  EXPECT_FALSE(nulos.Active());
  EXPECT_EQ(nulos.SQL().Text().trimmed(), "SELECT NOMETAB FROM MOVLOG WHERE NOMETAB = :PNOME");

  // Without parameters: SQL and position.
  TConsulta sem(conexao());
  sem.setSQL("SELECT NOMETAB FROM MOVLOG ORDER BY NOMETAB");
  sem.Open();
  sem.Last();
  EXPECT_TRUE(FExisteRegistro(sem, "MOVLOG", "", false));
  EXPECT_EQ(sem.FieldByName("NOMETAB").AsString(), "C");
}

TEST_F(FuncoesBanco, MarcaDeNuloNaoVoltaComoValor)
{
  TConsulta q(conexao());
  // B is left unset on purpose, so the saved list must hold the null marker between two real
  // values.
  q.setSQL("SELECT COUNT(*) FROM MOVLOG WHERE NOMETAB = :A OR CHAVE = :B OR DATA = :C");
  q.ParamByName("A").setAsString("X");
  q.ParamByName("C").setAsDateTime(QDateTime(QDate(2026, 4, 5), QTime(10, 0)));
  TSqlParametrosSalvos salvo;
  PSalvaSqlParametros(q, salvo);
  EXPECT_TRUE(salvo.sqlSalvo);
  EXPECT_TRUE(salvo.parametrosSalvos);
  // The query was never opened, so there is no row position to save.
  EXPECT_FALSE(salvo.posicaoSalva);
  // Values are kept as text in parameter order, dates with the month first: 5 April 2026 at 10:00
  // becomes 04/05/2026 10:00:00.
  EXPECT_EQ(salvo.valores, QStringList({"X", kMarcaNulo, "04/05/2026 10:00:00"}));
  EXPECT_EQ(kMarcaNulo, QString::fromUtf8("!@#$%\xC2\xA8&*()_+IsNullIsNullIsNull+_)(*&\xC2\xA8%$#@!"));

  PRestauraSqlParametros(q, salvo);
  EXPECT_EQ(q.ParamByName("A").AsString(), "X");
  // The marker must turn back into a null. Otherwise B would hold the marker text and CHAVE would
  // be compared with it.
  EXPECT_TRUE(q.ParamByName("B").IsNull());
  EXPECT_FALSE(q.Active());
}

TEST_F(FuncoesBanco, AlteraContextoComTextosVinculados)
{
  TConsulta ddl(conexao());
  // Turns off the parameter scan, so the procedure's text reaches the server as written.
  ddl.setParamCheck(false);
  ddl.setSQL("CREATE PROCEDURE PALTERA_CONTEXTO (U VARCHAR(10), E VARCHAR(2), S VARCHAR(100)) AS "
             "DECLARE X INTEGER; BEGIN X = RDB$SET_CONTEXT('USER_SESSION', 'CTX', U || ';' || E || ';' || S); END");
  ddl.ExecSQL();
  EXPECT_TRUE(FExisteProcedure("paltera_contexto", conexao()));
  FAlteraContexto("O'BRIEN", "01", "Contas a Pagar", conexao());
  // A USER_SESSION variable belongs to one Firebird connection, so this read has to use the
  // session that ran the procedure. The quote in the user name arrives intact.
  EXPECT_EQ(valor("SELECT RDB$GET_CONTEXT('USER_SESSION', 'CTX') FROM RDB$DATABASE").toString(),
            "O'BRIEN;01;Contas a Pagar");
}

TEST(ConexoesInicio, CredenciaisDoIniECopiaParaAConexaoNova)
{
  QTemporaryDir pasta;
  // Kept so that the last lines can put the variable back. Other tests in the same process read
  // the same environment.
  const QByteArray anterior = qgetenv("ORVALIS_PASTA");
  qputenv("ORVALIS_PASTA", pasta.path().toUtf8());
  // Truncating makes each step start from its own text alone, and the file is closed when the
  // lambda returns, before the code under test reads it.
  auto escreve = [&](const QString& nome, const QString& texto) {
    QFile f(pasta.filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto.toUtf8());
  };

  TConexaoBanco bde(TTipoConexao::Bde, "DbOrvalis");
  bde.setParametro("SERVER NAME", "");
  bde.setParametro("USER NAME", "SYSDBA");
  bde.setParametro("PASSWORD", "anterior");
  PLeCredenciaisIni(&bde);  // no Orvalis.ini: untouched
  EXPECT_EQ(bde.parametro("USER NAME"), "SYSDBA");
  escreve("Orvalis.ini", "[Outra]\nUsuario=x\n");
  PLeCredenciaisIni(&bde);  // no [Conexao]: untouched
  EXPECT_EQ(bde.parametro("PASSWORD"), "anterior");
  // The section is found in spite of its lower case. The user name is stored encoded and must come
  // back as GERENTE.
  escreve("Orvalis.ini", "[conexao]\nUsuario=" + FCodificaCredencial("GERENTE", 20) + "\nSenha=  \n");
  PLeCredenciaisIni(&bde);  // a blank password keeps the one there
  EXPECT_EQ(bde.parametro("USER NAME"), "GERENTE");
  EXPECT_EQ(bde.parametro("PASSWORD"), "anterior");

  TConexaoBanco dbx(TTipoConexao::DbExpress, "CnOrvalis");
  escreve("aliases.ini", "[Orvalis]\nSERVER NAME=/dados/orvalis\nUSER NAME=SYSDBA\n");
  // The empty SERVER NAME is filled from the alias, but the user is the connection's GERENTE and
  // not the alias's SYSDBA.
  PCopiaConexaoBde(&dbx, &bde);
  EXPECT_EQ(dbx.parametro("DataBase"), "/dados/orvalis");
  EXPECT_EQ(dbx.parametro("User_Name"), "GERENTE");
  EXPECT_EQ(dbx.parametro("Password"), "anterior");

  // The alias without a server name: its folder followed by "Orvalis.gdb".
  escreve("aliases.ini", "[Orvalis]\nSERVER NAME=\nPATH=/dados/base/ Orvalis\n");
  PCopiaConexaoBde(&dbx, &bde);
  EXPECT_TRUE(dbx.parametro("DataBase").endsWith("Orvalis.gdb")) << dbx.parametro("DataBase").toStdString();

  // A server name set on the connection itself takes precedence over the alias.
  bde.setParametro("SERVER NAME", "/srv/empresa.fdb");
  PCopiaConexaoBde(&dbx, &bde);
  EXPECT_EQ(dbx.parametro("DataBase"), "/srv/empresa.fdb");

  if (anterior.isEmpty()) qunsetenv("ORVALIS_PASTA");
  else qputenv("ORVALIS_PASTA", anterior);
}
