// Rights of users to the user-defined reports, on a real database.
#include "UBancoTeste.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "reporting/reporttool/UPermissoesRelatorios.h"

#include <gtest/gtest.h>

using namespace ExprRelatorio;

namespace {

class PermissoesRelatorios : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    for (const char* u : {"ANA", "BIA", "CAIO", "DANI", "O'HARA"})
      executar(QStringLiteral("update or insert into CadUsua (Usuario, Nome, Ativo) values ('%1', 'Nome %1', 'S') "
                              "matching (Usuario)").arg(QString::fromUtf8(u).replace(QLatin1String("'"), QLatin1String("''"))));
    for (int c : {1, 5, 7}) executar(QStringLiteral("insert into GRel_Query (CodQuery, Descricao) values (%1, 'Q%1')").arg(c));
    executar(QStringLiteral("insert into GRel_Agrup (CodAgrup, Descricao) values (5000, 'Grupo')"));
  }
  QStringList linhas()
  {
    QStringList r;
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("select CodQuery, Usuario from Grel_Query_Usuarios order by Usuario, CodQuery"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) r << QStringLiteral("%1:%2").arg(q.Fields(0).AsInteger()).arg(q.Fields(1).AsString());
    return r;
  }
};

TEST_F(PermissoesRelatorios, CarregaGravaEApagaNumaTransacao)
{
  TPermissoesRelatorios p(conexao());
  EXPECT_EQ(p.Relatorios().size(), 4);
  EXPECT_EQ(p.Relatorios().last().codQuery, 5000);
  executar(QStringLiteral("insert into Grel_Query_Usuarios values (1, 'ANA')"));
  executar(QStringLiteral("insert into Grel_Query_Usuarios values (5, 'ANA')"));
  executar(QStringLiteral("insert into Grel_Query_Usuarios values (7, 'BIA')"));
  EXPECT_EQ(p.Permissoes(QStringLiteral("ANA")), (QSet<int>{1, 5}));
  EXPECT_EQ(p.Permissoes(QStringLiteral("BIA")), (QSet<int>{7}));
  // A quote in a user name is data, never SQL.
  EXPECT_TRUE(p.Permissoes(QStringLiteral("x'or''='")).isEmpty());
  p.Grava({{5, QStringLiteral("ANA"), true}, {7, QStringLiteral("ANA"), false}, {1, QStringLiteral("ANA"), false}});
  EXPECT_EQ(linhas(), (QStringList{"1:ANA", "7:ANA", "7:BIA"}));
  EXPECT_FALSE(conexao()->emTransacao());
}

TEST_F(PermissoesRelatorios, FalhaAoGravarDesfazTudo)
{
  TPermissoesRelatorios p(conexao());
  // The second change breaks the column size: nothing of the first stays and no transaction is left open.
  const QString m = mensagemDe([&] {
    p.Grava({{1, QStringLiteral("ANA"), false}, {5, QStringLiteral("NOME-LONGO-DEMAIS"), false}});
  });
  EXPECT_NE(m, QStringLiteral("(nenhum erro)"));
  EXPECT_FALSE(conexao()->emTransacao());
  EXPECT_TRUE(linhas().isEmpty());
}

TEST_F(PermissoesRelatorios, ClonagemDeAdminEDeUsuario)
{
  TPermissoesRelatorios p(conexao());
  executar(QStringLiteral("insert into Grel_Query_Usuarios values (1, 'ADMIN')"));
  executar(QStringLiteral("insert into Grel_Query_Usuarios values (5000, 'CAIO')"));
  executar(QStringLiteral("insert into Grel_Query_Usuarios values (5, 'ANA')"));
  executar(QStringLiteral("insert into Grel_Query_Usuarios values (5000, 'ANA')"));
  EXPECT_EQ(p.Clona(QStringLiteral("ADMIN"), {QStringLiteral("CAIO")}), TResultadoClonagem::Clonado);
  EXPECT_EQ(p.Permissoes(QStringLiteral("CAIO")), (QSet<int>{1, 5, 7}));
  EXPECT_EQ(p.Clona(QStringLiteral("ANA"), {QStringLiteral("DANI"), QStringLiteral("O'HARA")}), TResultadoClonagem::Clonado);
  EXPECT_EQ(p.Permissoes(QStringLiteral("DANI")), (QSet<int>{5, 5000}));
  EXPECT_EQ(p.Permissoes(QStringLiteral("O'HARA")), (QSet<int>{5, 5000}));
  EXPECT_EQ(p.Clona(QStringLiteral("BIA"), {QStringLiteral("DANI")}), TResultadoClonagem::OrigemSemPermissoes);
  EXPECT_EQ(p.Permissoes(QStringLiteral("DANI")), (QSet<int>{5, 5000}));
  EXPECT_FALSE(p.UsuariosDestino().contains(QStringLiteral("ADMIN")));
  EXPECT_TRUE(p.UsuariosDestino().contains(QStringLiteral("O'HARA")));
  // A failing copy (a target name too long for the column) leaves the rows as they were.
  const QStringList antes = linhas();
  const QString m = mensagemDe([&] { p.Clona(QStringLiteral("ANA"), {QStringLiteral("BIA"), QStringLiteral("NOME-LONGO-DEMAIS")}); });
  EXPECT_TRUE(m.startsWith(QStringLiteral("Houve um problema ao clonar as permissões para usuário. \r"))) << m.toStdString();
  EXPECT_EQ(linhas(), antes);
  EXPECT_FALSE(conexao()->emTransacao());
}

TEST(PermissoesRelatoriosAcesso, SoAdminEMestreConfiguram)
{
  for (const char* u : {"ADMIN", "MESTRE"}) EXPECT_TRUE(PodeConfigurarAcessos(QString::fromLatin1(u))) << u;
  for (const char* u : {"admin", "Mestre", "ADMIN ", " MESTRE", "ADMINISTRA", "ANA", ""})
    EXPECT_FALSE(PodeConfigurarAcessos(QString::fromLatin1(u))) << u;
}

TEST_F(PermissoesRelatorios, UsuariosOferecidos)
{
  executar(QStringLiteral("update CadUsua set Ativo = 'N' where Usuario = 'BIA'"));
  executar(QStringLiteral("update CadUsua set CodEmpresa = '02' where Usuario = 'CAIO'"));
  TPermissoesRelatorios p(conexao());
  QStringList nomes;
  for (const auto& u : p.UsuariosOferecidos(QStringLiteral("01"))) nomes << u.nome;
  EXPECT_TRUE(nomes.contains(QStringLiteral("ANA - Nome ANA")));
  EXPECT_FALSE(nomes.contains(QStringLiteral("BIA - Nome BIA")));
  EXPECT_FALSE(nomes.contains(QStringLiteral("CAIO - Nome CAIO")));
  for (const QString& n : nomes) EXPECT_FALSE(n.startsWith(QLatin1String("ADMIN -")) || n.startsWith(QLatin1String("MESTRE -")));
}

} // namespace
