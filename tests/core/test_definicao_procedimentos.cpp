// The parameters of stored procedures read from the catalogue once per
// attachment: asked again on the same attachment they come from memory;
// read anew after the attachment is closed or lost and after DDL of the
// process, committed or rolled back, on any connection.
#include "UBancoTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UDefinicaoProcedimentos.h"
#include "core/bd/UInjecaoFalhas.h"
#include <gtest/gtest.h>

namespace {

class DefinicaoProcedimentos : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    executar("CREATE PROCEDURE PDEF_TESTE (A INTEGER, B VARCHAR(10)) RETURNS (R DOUBLE PRECISION) AS BEGIN R = A; "
             "SUSPEND; END");
    m_outra = std::make_unique<TConexaoBanco>(TTipoConexao::DbExpress, QStringLiteral("CnDefinicoes"));
    m_outra->setCaminhoBanco(caminhoBanco());
    m_outra->setUsuario(teste::usuarioBanco());
    m_outra->setSenha(teste::senhaBanco());
  }
  void TearDown() override
  {
    TInjecaoFalhas::desarmar();
    m_outra.reset();
    TesteComBanco::TearDown();
  }

  // "A:E:8 B:E:37 R:S:27": name, direction and field type of each parameter.
  static QString descricao(const TParametrosDefinidos& p)
  {
    QStringList r;
    for (const TParametroDefinido& d : p)
      r << QStringLiteral("%1:%2:%3").arg(d.nome, d.saida ? "S" : "E").arg(d.tipoCampo);
    return r.join(' ');
  }

  // The parameters as `c` gives them, and how many catalogue readings that took.
  QString perguntar(TConexaoBanco* c, const QString& nome, int* leituras)
  {
    TInjecaoFalhas::armar(0, c);
    const QString d = descricao(*TDefinicaoProcedimentos::FParametros(c, nome));
    TInjecaoFalhas::desarmar();
    *leituras = int(TInjecaoFalhas::textos().filter(QStringLiteral("RDB$PROCEDURE_PARAMETERS")).size());
    return d;
  }

  std::unique_ptr<TConexaoBanco> m_outra;
};

const QString kOriginal = QStringLiteral("A:E:8 B:E:37 R:S:27");
const QString kAlterado = QStringLiteral("A:E:8 C:E:35 R:S:27 S:S:8");
const char* const kAltera = "ALTER PROCEDURE PDEF_TESTE (A INTEGER, C TIMESTAMP) RETURNS (R DOUBLE PRECISION, "
                            "S INTEGER) AS BEGIN R = A; S = 1; SUSPEND; END";

} // namespace

TEST_F(DefinicaoProcedimentos, LidaUmaVezPorAnexo)
{
  TConexaoBanco* c = m_outra.get();
  int leituras = -1;
  EXPECT_EQ(perguntar(c, "PDEF_TESTE", &leituras), kOriginal);
  EXPECT_EQ(leituras, 1);
  // The same procedure however it is written, inside a transaction and out of one.
  for (const char* nome : {"PDEF_TESTE", " pdef_teste ", "Pdef_Teste"}) {
    EXPECT_EQ(perguntar(c, nome, &leituras), kOriginal) << nome;
    EXPECT_EQ(leituras, 0) << nome;
  }
  c->iniciarTransacao();
  EXPECT_EQ(perguntar(c, "PDEF_TESTE", &leituras), kOriginal);
  EXPECT_EQ(leituras, 0);
  c->cancelar();

  // Each connection reads for itself.
  EXPECT_EQ(perguntar(conexao(), "PDEF_TESTE", &leituras), kOriginal);
  EXPECT_EQ(leituras, 1);

  // None of that name, and one without parameters: nothing, read once too.
  const auto nadaLidoUmaVez = [&](const char* nome) {
    EXPECT_EQ(perguntar(c, nome, &leituras), "") << nome;
    EXPECT_EQ(leituras, 1) << nome;
    EXPECT_EQ(perguntar(c, nome, &leituras), "") << nome;
    EXPECT_EQ(leituras, 0) << nome;
  };
  nadaLidoUmaVez("PDEF_NAO_HA");
  executar("CREATE PROCEDURE PDEF_SEM AS BEGIN END");
  nadaLidoUmaVez("PDEF_SEM");
}

TEST_F(DefinicaoProcedimentos, AnexoFechadoOuPerdidoLeDeNovo)
{
  TConexaoBanco* c = m_outra.get();
  int leituras = -1;
  perguntar(c, "PDEF_TESTE", &leituras);
  c->desconectar();
  EXPECT_EQ(perguntar(c, "PDEF_TESTE", &leituras), kOriginal);
  EXPECT_EQ(leituras, 1) << "a closed connection reads again (connecting first)";
  EXPECT_TRUE(c->conectado());
  EXPECT_EQ(perguntar(c, "PDEF_TESTE", &leituras), kOriginal);
  EXPECT_EQ(leituras, 0);

  // The attachment is ended from outside: the next statement finds it lost.
  TConsulta id(c);
  id.setSQL("SELECT CURRENT_CONNECTION AS ID FROM RDB$DATABASE");
  id.Open();
  const qint64 antigo = id.FieldByName("ID").AsLargeInt();
  id.Close();
  TConsulta derruba(conexao());
  derruba.setSQL("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID");
  derruba.ParamByName("ID").setAsLargeInt(antigo);
  derruba.ExecSQL();
  try {
    id.Open();
    FAIL() << "rodou numa conexão derrubada";
  } catch (const EBancoDados& e) {
    EXPECT_TRUE(e.conexaoPerdida()) << e.mensagem().toStdString();
  }
  EXPECT_FALSE(c->conectado());
  EXPECT_EQ(perguntar(c, "PDEF_TESTE", &leituras), kOriginal);
  EXPECT_EQ(leituras, 1);
}

// DDL of the process on another connection, outside and inside a
// transaction, committed and rolled back: the definition asked after it is
// the one the database then holds.
TEST_F(DefinicaoProcedimentos, DdlDoProcessoLeDeNovo)
{
  TConexaoBanco* c = m_outra.get();
  int leituras = -1;
  perguntar(c, "PDEF_TESTE", &leituras);

  // Begun and rolled back: the definition stays as it was, read again.
  conexao()->iniciarTransacao();
  {
    TConsulta q(conexao());
    q.setSQL(kAltera);
    q.ExecSQL();
  }
  conexao()->cancelar();
  EXPECT_EQ(perguntar(c, "PDEF_TESTE", &leituras), kOriginal);
  EXPECT_EQ(leituras, 1);
  EXPECT_EQ(perguntar(c, "PDEF_TESTE", &leituras), kOriginal);
  EXPECT_EQ(leituras, 0);

  // Run in a transaction and asked before its commit: after the commit the
  // new definition is read.
  conexao()->iniciarTransacao();
  {
    TConsulta q(conexao());
    q.setSQL(kAltera);
    q.ExecSQL();
  }
  EXPECT_EQ(perguntar(c, "PDEF_TESTE", &leituras), kOriginal) << "not committed yet";
  conexao()->confirmar();
  EXPECT_EQ(perguntar(c, "PDEF_TESTE", &leituras), kAlterado);
  EXPECT_EQ(leituras, 1);

  // On its own (committed at once).
  executar("ALTER PROCEDURE PDEF_TESTE (A INTEGER, B VARCHAR(10)) RETURNS (R DOUBLE PRECISION) AS BEGIN R = A; "
           "SUSPEND; END");
  EXPECT_EQ(perguntar(c, "PDEF_TESTE", &leituras), kOriginal);
  EXPECT_EQ(leituras, 1);
  EXPECT_EQ(perguntar(c, "PDEF_TESTE", &leituras), kOriginal);
  EXPECT_EQ(leituras, 0);
}

TEST_F(DefinicaoProcedimentos, FalhaDaLeituraNadaGuarda)
{
  TConexaoBanco c(TTipoConexao::DbExpress, QStringLiteral("CnSemBanco"));
  EXPECT_NE(mensagemDe([&] { TDefinicaoProcedimentos::FParametros(&c, "PDEF_TESTE"); }), "(nenhum erro)");
  // The failed statement of a reading: passes on, and the next ask reads.
  TConexaoBanco* o = m_outra.get();
  TInjecaoFalhas::armar(1, o);
  EXPECT_NE(mensagemDe([&] { TDefinicaoProcedimentos::FParametros(o, "PDEF_TESTE"); }), "(nenhum erro)");
  EXPECT_TRUE(TInjecaoFalhas::disparou());
  TInjecaoFalhas::desarmar();
  int leituras = -1;
  EXPECT_EQ(perguntar(o, "PDEF_TESTE", &leituras), kOriginal);
  EXPECT_EQ(leituras, 1);
}
