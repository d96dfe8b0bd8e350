// Saving and deleting users of the users register on a real database: the
// CADUSUA row, the access kind, the option levels, replication, import and
// operation types written together or not at all; the card text.
#include "UBancoTeste.h"
#include "UFalhaEmCadaComando.h"
#include "core/base/UWin1252.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "shell/usuarios/UGravacaoUsuario.h"
#include "shell/usuarios/USenhaUsuario.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// The module whose rights the tests save and read; 'VEN' rows are added by hand where a test must
// show what happens to another module.
const QString kCuSistema = QStringLiteral("PAG");

// Fixture of all the tests that need a database. Each test creates its own users, mostly through
// PGrava itself, so a fault in saving can surface in the set-up of an unrelated test.
class CadUsuariosRegras : public TesteComBanco {
protected:
  void SetUp() override
  {
    // Goes before the inserts, which need the database of the base class. Types 001 and 002 exist
    // in every test, so operacoes can name them without further set-up.
    TesteComBanco::SetUp();
    executar("INSERT INTO CDOPERC (CODOPER, DESCRICAO, ATIVO, STNFNAODESTACA) VALUES ('001', 'VENDA', 'S', 'N')");
    executar("INSERT INTO CDOPERC (CODOPER, DESCRICAO, ATIVO, STNFNAODESTACA) VALUES ('002', 'COMPRA', 'S', 'N')");
  }
  // Saving and deleting take this connection object, while the read functions and the helpers
  // below take conexao(). The pointer is borrowed: nobody here deletes it.
  TConexaoBanco* cn() { return TConexao::get()->getConexao(); }

  // Turns each row into one string, such as "PAG|2", so whole results compare as lists. No rows
  // give an empty list. The order is the query's own, so a query that can return several rows
  // needs an ORDER BY to compare reliably.
  QStringList linhas(const QString& sql)
  {
    TConsulta q(conexao());
    q.setSQL(sql);
    q.Open();
    QStringList r;
    for (q.First(); !q.Eof(); q.Next()) {
      QStringList campos;
      // Trimming drops the padding of fixed-width columns; it also means that stray blanks around
      // a stored value go unnoticed here.
      for (int i = 0; i < q.FieldCount(); ++i) campos << q.Fields(i).AsString().trimmed();
      r << campos.join('|');
    }
    return r;
  }
  // What the four tables hold for a user.
  QStringList estado(const QString& usuario)
  {
    // The CADUSUA line comes first, which is why tests can take estado(u).first() as the user's
    // own row. Rows left in the other tables are listed even when that row is gone, so an empty
    // list proves that a deletion left nothing behind in the four tables.
    QStringList r;
    for (const auto& l : linhas("SELECT ALFA, ATIVO, NOME FROM CADUSUA WHERE USUARIO = '" + usuario + "'")) r << "CADUSUA " + l;
    for (const auto& l : linhas("SELECT SISTEMAC, TIPOACESSO FROM ACESSOMODULO WHERE USUARIO = '" + usuario + "' ORDER BY 1"))
      r << "ACESSOMODULO " + l;
    // Not limited to one module: rows of 'VEN' are listed beside those of PAG, and the tests rely
    // on that to see them kept or deleted.
    for (const auto& l :
         linhas("SELECT SISTEMAC, OPCAOMENU, NIVELACESS, EXTENSO FROM ACESSOS WHERE USUARIO = '" + usuario + "' ORDER BY 1, 2"))
      r << "ACESSOS " + l;
    for (const auto& l : linhas("SELECT CODOPER FROM CDOPERC_CADUSUA WHERE USUARIO = '" + usuario + "' ORDER BY 1"))
      r << "CDOPERC_CADUSUA " + l;
    return r;
  }
  // Levels for the users register and the payables query, in that order. An empty level means no
  // right: opcoes("2", "") ends up as a single ACESSOS row, the one of MCACADUS.
  static QList<TAcessoOpcao> opcoes(const QString& n1, const QString& n2)
  {
    return {{"MCACADUS", "Cadastros ->Usuários", n1}, {"MCONSPAG", "Consultas ->Contas a Pagar", n2}};
  }
  // A complete request to include a user; tests change only the fields they are about. To alter a
  // user, inclusao must be set to false, and senha cleared if the stored password is to stay.
  static TGravacaoUsuario novo(const QString& nome, int tipo)
  {
    TGravacaoUsuario d;
    // ADMIN may grant anything, so the set-up of a test is never refused by the rule on rights.
    // Tests of that rule put another name here.
    d.concedente = "ADMIN";
    d.usuario = nome;
    d.inclusao = true;
    d.senha = "SEGREDO";
    d.colunas = {{"NOME", "Nome " + nome}, {"ATIVO", "S"}};
    d.tipoAcesso = tipo;
    // Filled for every access kind, so that the total kinds prove that they store no option rows
    // even when levels are sent.
    d.opcoes = opcoes("3", "1");
    return d;
  }
  // Returns the message instead of letting the exception out. The text for "no error" is not
  // empty, so a missing refusal shows up as a readable mismatch. Only EErro is caught; another
  // exception type fails the test by itself.
  static QString erroDe(const std::function<void()>& f)
  {
    try {
      f();
    } catch (const EErro& e) {
      return e.mensagem();
    }
    return "(nenhum erro)";
  }
};

// One access kind with the complete estado() expected after saving; an unexpected extra row fails
// the case as surely as a missing one.
struct TCuCasoTipo {
  const char* nome;
  int tipo;
  bool cliente;
  QStringList esperado;
};

TEST_F(CadUsuariosRegras, CadaTipoDeAcessoGravaSuasLinhas)
{
  // Total access lives in ALFA alone, with no rows elsewhere. Total access to the module is a row
  // of kind 1 and personalised access a row of kind 2 plus one ACESSOS row per level. The client
  // flag adds the CLIENTE row of level 4 to personalised users only: it is also on for TOTAL and
  // MODULO, and leaves no row there.
  const QList<TCuCasoTipo> casos = {
      {"TOTAL", taTotal, true, {"CADUSUA 97386|S|Nome TOTAL"}},
      {"MODULO", taTotalModulo, true, {"CADUSUA |S|Nome MODULO", "ACESSOMODULO PAG|1"}},
      {"PERSON", taPersonalizado, false,
       {"CADUSUA |S|Nome PERSON", "ACESSOMODULO PAG|2", "ACESSOS PAG|MCACADUS|3|Cadastros ->Usuários",
        "ACESSOS PAG|MCONSPAG|1|Consultas ->Contas a Pagar"}},
      {"CLIENTE", taPersonalizado, true,
       {"CADUSUA |S|Nome CLIENTE", "ACESSOMODULO PAG|2", "ACESSOS PAG|CLIENTE|4|Cadastros ->Clientes ->Clientes",
        "ACESSOS PAG|MCACADUS|3|Cadastros ->Usuários", "ACESSOS PAG|MCONSPAG|1|Consultas ->Contas a Pagar"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    auto d = novo(c.nome, c.tipo);
    d.naoAlteraExcluiCliente = c.cliente;
    usuarios::PGrava(cn(), kCuSistema, d);
    EXPECT_EQ(estado(c.nome), c.esperado);
    // Checked through FSenhaConfere, not by comparing text, so the test does not depend on the
    // form in which the password is stored.
    EXPECT_TRUE(FSenhaConfere(valor("SELECT SENHA FROM CADUSUA WHERE USUARIO = '" + QString(c.nome) + "'").toString(), "SEGREDO"));
    // Reads the kind back from the rows just written, so saving and reading must agree on how a
    // kind is stored.
    EXPECT_EQ(usuarios::FTipoAcessoUsuario(conexao(), kCuSistema, c.nome), c.tipo);
  }
}

TEST_F(CadUsuariosRegras, TipoLidoDoAlfaEDaLinhaDoModulo)
{
  struct Caso {
    const char* alfa;
    int linha; // -1 without an ACESSOMODULO row
    int esperado;
  };
  // A module row of kind 1 or 2 decides, and kind 2 does so even against a filled ALFA, as the
  // last case shows. With no row, or with kind 0, ALFA decides: filled reads as total, empty as
  // personalised.
  const Caso casos[] = {{"97386", -1, taTotal},       {"", -1, taPersonalizado},      {"97386", 0, taTotal},
                        // kind 0 with an empty ALFA: the login grants only the ACESSOS rows
                        {"", 0, taPersonalizado},     {"", 1, taTotalModulo},         {"", 2, taPersonalizado},
                        {"97386", 2, taPersonalizado}};
  int n = 0;
  for (const auto& c : casos) {
    // A new name per case, U1 to U7, keeps the cases apart without deleting rows in between.
    const QString u = QString("U%1").arg(++n);
    SCOPED_TRACE(u.toStdString());
    executar("INSERT INTO CADUSUA (USUARIO, ALFA) VALUES ('" + u + "', '" + c.alfa + "')");
    // -1 leaves the user without a row, which is a different input from a row holding kind 0.
    if (c.linha >= 0) executar(QString("INSERT INTO ACESSOMODULO (USUARIO, SISTEMAC, TIPOACESSO) VALUES ('%1', 'PAG', %2)").arg(u).arg(c.linha));
    EXPECT_EQ(usuarios::FTipoAcessoUsuario(conexao(), kCuSistema, u), c.esperado);
  }
}

TEST_F(CadUsuariosRegras, IncluiAlteraDesativaEExclui)
{
  // The blocks of this test form a chain: each starts from the rows the one before left, so their
  // order matters.
  auto d = novo("JOAO", taPersonalizado);
  d.operacoes = {"001"};
  usuarios::PGrava(cn(), kCuSistema, d);
  EXPECT_EQ(estado("JOAO"), (QStringList{"CADUSUA |S|Nome JOAO", "ACESSOMODULO PAG|2", "ACESSOS PAG|MCACADUS|3|Cadastros ->Usuários",
                                         "ACESSOS PAG|MCONSPAG|1|Consultas ->Contas a Pagar", "CDOPERC_CADUSUA 001"}));
  // Kept to be compared after the alteration, which must leave the stored text exactly as it was.
  const QString senhaGuardada = valor("SELECT SENHA FROM CADUSUA WHERE USUARIO = 'JOAO'").toString();

  // Alteration with empty password fields keeps the stored one; an untouched
  // operation-type choice keeps its rows.
  d.inclusao = false;
  d.senha.clear();
  d.colunas = {{"NOME", "Joao Silva"}, {"ATIVO", "S"}};
  // The levels are written as a whole set: MCACADUS goes from 3 to 2, and the empty level makes
  // the MCONSPAG row disappear.
  d.opcoes = opcoes("2", "");
  // An empty list means that the choice was not touched, so the row of 001 stays. To remove all
  // rows the list must hold "XXX", as in the next step.
  d.operacoes.clear();
  usuarios::PGrava(cn(), kCuSistema, d);
  EXPECT_EQ(estado("JOAO"), (QStringList{"CADUSUA |S|Joao Silva", "ACESSOMODULO PAG|2", "ACESSOS PAG|MCACADUS|2|Cadastros ->Usuários",
                                         "CDOPERC_CADUSUA 001"}));
  EXPECT_EQ(valor("SELECT SENHA FROM CADUSUA WHERE USUARIO = 'JOAO'").toString(), senhaGuardada);

  // Every mark removed: no rows, every operation type.
  d.operacoes = {"XXX"};
  usuarios::PGrava(cn(), kCuSistema, d);
  EXPECT_FALSE(estado("JOAO").join(',').contains("CDOPERC_CADUSUA"));

  // With audit rows he is deactivated, not deleted.
  executar("INSERT INTO MOVLOG (NOMETAB, CHAVE, ACAO, USUARIO) VALUES ('X', '1', 'I', 'JOAO')");
  // With false, a user who has MOVLOG rows is only reported as having them and nothing is written;
  // the caller has to call again with true to deactivate him.
  EXPECT_EQ(usuarios::PExclui(cn(), "JOAO", false), TResultadoExclusao::TemMovimentos);
  EXPECT_EQ(estado("JOAO").first(), "CADUSUA |S|Joao Silva");
  EXPECT_EQ(usuarios::PExclui(cn(), "JOAO", true), TResultadoExclusao::Desativado);
  // Deactivating changes ATIVO from S to N and nothing else: the kind and the option rows stay.
  EXPECT_EQ(estado("JOAO"), (QStringList{"CADUSUA |N|Joao Silva", "ACESSOMODULO PAG|2", "ACESSOS PAG|MCACADUS|2|Cadastros ->Usuários"}));

  // Deletion takes the module rows of every module too: a new user of the
  // same name inherits nothing.
  executar("DELETE FROM MOVLOG");
  // Rows in a second module and an operation type, so that the deletion has something to remove in
  // each of the four tables.
  executar("INSERT INTO ACESSOMODULO (USUARIO, SISTEMAC, TIPOACESSO) VALUES ('JOAO', 'VEN', 1)");
  executar("INSERT INTO ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS, EXTENSO) VALUES ('JOAO', 'VEN', 'X', '3', 'X')");
  executar("INSERT INTO CDOPERC_CADUSUA (CODOPER, USUARIO) VALUES ('002', 'JOAO')");
  // Without MOVLOG rows the same call, still with false, deletes at once.
  EXPECT_EQ(usuarios::PExclui(cn(), "JOAO", false), TResultadoExclusao::Excluido);
  EXPECT_TRUE(estado("JOAO").isEmpty()) << estado("JOAO").join('\n').toStdString();
}

TEST_F(CadUsuariosRegras, AdminEMestreERecusas)
{
  EXPECT_EQ(erroDe([&] { usuarios::PExclui(cn(), "ADMIN", true); }), "Usuário ADMIN não pode ser alterado/excluído.");
  executar("INSERT INTO CADUSUA (USUARIO) VALUES ('MESTRE')");
  // The refusals by name come as plain text, without the heading that PGrava puts before its
  // reasons.
  EXPECT_EQ(erroDe([&] { usuarios::PExclui(cn(), "MESTRE", true); }), "Usuário MESTRE não pode ser excluído.");
  auto d = novo("ADMIN", taTotal);
  d.inclusao = false;
  // Only the heading is checked here. A carriage return, not a line feed, separates it from the
  // reason, and the exact comparisons below depend on that.
  EXPECT_TRUE(erroDe([&] { usuarios::PGrava(cn(), kCuSistema, d); }).startsWith("Erro ao gravar os Acessos.\rMotivo: "));
  // MESTRE may be altered.
  d.usuario = "MESTRE";
  usuarios::PGrava(cn(), kCuSistema, d);
  // "Nome ADMIN" is right: d was built for ADMIN and only its user name was changed afterwards, so
  // the columns still carry the old text.
  EXPECT_EQ(estado("MESTRE").first(), "CADUSUA 97386|S|Nome ADMIN");

  // A user included twice, or altered after another station deleted him.
  usuarios::PGrava(cn(), kCuSistema, novo("ANA", taTotal));
  // The name is trimmed and put in upper case before the check: "ana " collides with ANA, and the
  // message shows the cleaned form.
  EXPECT_EQ(erroDe([&] { usuarios::PGrava(cn(), kCuSistema, novo("ana ", taTotal)); }),
            "Erro ao gravar os Acessos.\rMotivo: O usuário ANA já está cadastrado.");
  // An alteration must not turn into an inclusion when the row is gone; the check on estado below
  // proves that no row was created.
  auto alt = novo("BIA", taTotal);
  alt.inclusao = false;
  EXPECT_EQ(erroDe([&] { usuarios::PGrava(cn(), kCuSistema, alt); }),
            "Erro ao gravar os Acessos.\rMotivo: O usuário BIA não está mais cadastrado.");
  EXPECT_TRUE(estado("BIA").isEmpty());
  // Column names come from the window; anything else is refused.
  auto ruim = novo("CAIO", taTotal);
  // A column name cannot be passed as an SQL parameter, so its text has to be checked. Placed
  // before "= value" in an UPDATE, this one would set two columns, NOME and ALFA.
  ruim.colunas.append(qMakePair(QStringLiteral("NOME = 'X', ALFA"), QVariant("1")));
  EXPECT_TRUE(erroDe([&] { usuarios::PGrava(cn(), kCuSistema, ruim); }).contains("Coluna inválida"));
  EXPECT_TRUE(estado("CAIO").isEmpty());
}

TEST_F(CadUsuariosRegras, ReplicacaoEImportacao)
{
  // The two users differ in kind on purpose: replication has to empty DESTINO's ALFA, not just
  // copy rows.
  usuarios::PGrava(cn(), kCuSistema, novo("ORIGEM", taPersonalizado));
  usuarios::PGrava(cn(), kCuSistema, novo("DESTINO", taTotal));
  // A row in another module, to show that replication replaces the rows of PAG only.
  executar("INSERT INTO ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS, EXTENSO) VALUES ('DESTINO', 'VEN', 'V', '3', 'Vendas')");

  // Replication on altering ORIGEM: DESTINO receives ALFA, the module rows and the kind.
  auto d = novo("ORIGEM", taPersonalizado);
  d.inclusao = false;
  d.senha.clear();
  d.opcoes = opcoes("1", "2");
  d.replicarPara = {"DESTINO"};
  usuarios::PGrava(cn(), kCuSistema, d);
  // DESTINO receives the levels of this very save, 1 and 2, not the 3 and 1 stored for ORIGEM
  // before. His NOME and his 'VEN' row stay.
  EXPECT_EQ(estado("DESTINO"),
            (QStringList{"CADUSUA |S|Nome DESTINO", "ACESSOMODULO PAG|2", "ACESSOS PAG|MCACADUS|1|Cadastros ->Usuários",
                         "ACESSOS PAG|MCONSPAG|2|Consultas ->Contas a Pagar", "ACESSOS VEN|V|3|Vendas"}));

  // Import: the kind of the source user replaces the chosen one in ACESSOMODULO.
  usuarios::PGrava(cn(), kCuSistema, novo("MODULO", taTotalModulo));
  auto imp = novo("NOVO", taPersonalizado);
  imp.importado = true;
  // In lower case on purpose: it must still find the user MODULO.
  imp.origemImportacao = "modulo";
  imp.opcoes = opcoes("3", "3");
  usuarios::PGrava(cn(), kCuSistema, imp);
  // The kind stored is 1, from MODULO, although the request says personalised. The option rows of
  // the request are written as well, unlike in a plain save with total access to the module.
  EXPECT_EQ(estado("NOVO"), (QStringList{"CADUSUA |S|Nome NOVO", "ACESSOMODULO PAG|1", "ACESSOS PAG|MCACADUS|3|Cadastros ->Usuários",
                                         "ACESSOS PAG|MCONSPAG|3|Consultas ->Contas a Pagar"}));
}

// No user gives rights he does not hold himself, to himself or to others:
// only ADMIN and MESTRE give total access; others give an option up to their
// own level on it. What the target already holds is no gift. Nor does a user
// alter another who holds a right he lacks, and only ADMIN and MESTRE alter
// MESTRE. A refusal writes nothing.
TEST_F(CadUsuariosRegras, ConcedeSomenteOQuePossui)
{
  // JOSE: level 2 on the users register, nothing on the payables query.
  auto jose = novo("JOSE", taPersonalizado);
  // JOSE is the measure for most cases below: level 2 on the register in PAG and nothing else.
  jose.opcoes = opcoes("2", "");
  usuarios::PGrava(cn(), kCuSistema, jose);
  usuarios::PGrava(cn(), kCuSistema, novo("ANA", taPersonalizado)); // levels 3 and 1
  auto bia = novo("BIA", taPersonalizado);
  bia.opcoes = opcoes("1", "");
  usuarios::PGrava(cn(), kCuSistema, bia);
  usuarios::PGrava(cn(), kCuSistema, novo("TOTAL", taTotal));
  usuarios::PGrava(cn(), kCuSistema, novo("MODULO", taTotalModulo));
  usuarios::PGrava(cn(), kCuSistema, novo("MESTRE", taTotal));
  // In PAG he holds less than JOSE, so any refusal to alter him can only come from the 'VEN' row
  // added below.
  auto caio = novo("CAIO", taPersonalizado);
  caio.opcoes = opcoes("1", "");
  usuarios::PGrava(cn(), kCuSistema, caio);
  // Level 2 on the register in another module: not held by JOSE there.
  executar("INSERT INTO ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS, EXTENSO) "
           "VALUES ('CAIO', 'VEN', 'MCACADUS', '2', 'Cadastros ->Usuários')");
  const QString total = "Somente os usuários ADMIN e MESTRE podem conceder acesso total.";
  const QString consulta = "O usuário JOSE não pode conceder à opção \"Consultas ->Contas a Pagar\" um nível de acesso "
                           "que ele próprio não possui.";
  const QString cadastro = "O usuário JOSE não pode conceder à opção \"Cadastros ->Usuários\" um nível de acesso "
                           "que ele próprio não possui.";
  // Builds the refusal that concerns what the target already holds, as opposed to the texts above
  // about what is being given.
  const auto alterar = [](const char* quem, const char* alvo) {
    return QStringLiteral("O usuário %1 não pode alterar o usuário %2, que possui direitos de acesso que ele próprio "
                          "não possui.")
      .arg(QString::fromLatin1(quem), QString::fromLatin1(alvo));
  };
  const QString mestre = "Somente os usuários ADMIN e MESTRE podem alterar o usuário MESTRE.";
  // One alteration by concedente. recusa is the exact reason without the heading, so a case
  // refused for the wrong reason fails too.
  struct Caso {
    const char* nome;
    const char* concedente;
    const char* usuario;
    int tipo;
    QString n1, n2;          // levels of the users register and of the payables query
    QStringList replicarPara;
    QString recusa;          // empty: saved
  };
  // JOSE holds 2 and nothing. Giving BIA 2 and 2 fails on the payables query only, since 2 on the
  // register is his own level. ANA holds 3 on the register, so he may not alter her even to lower
  // it to 2. Saving TOTAL as total again is refused for what TOTAL holds, not as a grant. MESTRE
  // is protected by name: total access is not enough to alter him.
  const QList<Caso> casos = {
    {"total a si mesmo", "JOSE", "JOSE", taTotal, "", "", {}, total},
    {"total ao módulo a si mesmo", "JOSE", "JOSE", taTotalModulo, "", "", {}, total},
    {"total a outro", "JOSE", "BIA", taTotal, "", "", {}, total},
    {"nível acima do seu a si mesmo", "JOSE", "JOSE", taPersonalizado, "3", "", {}, cadastro},
    {"opção que não tem a si mesmo", "JOSE", "JOSE", taPersonalizado, "2", "1", {}, consulta},
    {"replicado a quem tem menos", "JOSE", "JOSE", taPersonalizado, "2", "", {"BIA"}, ""},
    {"replicado a quem tem mais", "JOSE", "JOSE", taPersonalizado, "2", "", {"BIA", "MODULO"}, alterar("JOSE", "MODULO")},
    {"replicado a MESTRE", "JOSE", "JOSE", taPersonalizado, "2", "", {"MESTRE"}, mestre},
    {"nível acima do seu a outro", "JOSE", "BIA", taPersonalizado, "2", "2", {}, consulta},
    {"o que o outro já tem", "JOSE", "BIA", taPersonalizado, "1", "", {}, ""},
    {"outro com nível acima do seu", "JOSE", "ANA", taPersonalizado, "2", "", {}, alterar("JOSE", "ANA")},
    {"outro com nível em outro módulo", "JOSE", "CAIO", taPersonalizado, "1", "", {}, alterar("JOSE", "CAIO")},
    {"outro com total", "JOSE", "TOTAL", taTotal, "", "", {}, alterar("JOSE", "TOTAL")},
    {"outro com total ao módulo", "JOSE", "MODULO", taPersonalizado, "", "", {}, alterar("JOSE", "MODULO")},
    {"MESTRE por quem não é supervisor", "JOSE", "MESTRE", taPersonalizado, "2", "", {}, mestre},
    {"MESTRE por quem tem total", "TOTAL", "MESTRE", taTotal, "", "", {}, mestre},
    {"quem tem total altera outro", "TOTAL", "ANA", taPersonalizado, "3", "1", {}, ""},
    {"ADMIN dá total", "ADMIN", "ANA", taTotal, "", "", {}, ""},
    {"MESTRE dá total ao módulo", "MESTRE", "JOSE", taTotalModulo, "", "", {}, ""},
    {"MESTRE altera MESTRE", "MESTRE", "MESTRE", taTotal, "", "", {}, ""},
  };
  // Every user is compared in each refused case, not just the one being saved. With BIA and MODULO
  // as targets, the refusal over MODULO must also leave JOSE and BIA unwritten.
  const QStringList usuarios{"JOSE", "ANA", "BIA", "TOTAL", "MODULO", "MESTRE", "CAIO"};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    QStringList antes;
    for (const QString& u : usuarios) antes << estado(u);
    auto d = novo(c.usuario, c.tipo);
    // All the users exist already, so each case is an alteration, and the cleared password keeps
    // the stored one.
    d.inclusao = false;
    d.senha.clear();
    d.concedente = c.concedente;
    d.opcoes = opcoes(c.n1, c.n2);
    d.replicarPara = c.replicarPara;
    const QString msg = erroDe([&] { usuarios::PGrava(cn(), kCuSistema, d); });
    QStringList depois;
    for (const QString& u : usuarios) depois << estado(u);
    if (c.recusa.isEmpty()) {
      EXPECT_EQ(msg, "(nenhum erro)");
      // The refusal text alone would not show a save that did nothing, so the kind is read back as
      // well.
      EXPECT_EQ(usuarios::FTipoAcessoUsuario(conexao(), kCuSistema, c.usuario), c.tipo);
    } else {
      EXPECT_EQ(msg, "Erro ao gravar os Acessos.\rMotivo: " + c.recusa);
      EXPECT_EQ(depois, antes);
    }
    // Back to where every case starts.
    for (const QString& u : usuarios) {
      // Saved as ADMIN, so it cannot be refused whatever the case left. Saving touches the rows of
      // PAG only; CAIO's row in 'VEN' therefore survives the resets, and his case depends on that
      // row.
      auto volta = novo(u, u == "TOTAL" || u == "MESTRE" ? taTotal : u == "MODULO" ? taTotalModulo : taPersonalizado);
      volta.inclusao = false;
      // Must match the levels given before the loop: a difference would change what JOSE may do in
      // the cases that follow.
      volta.opcoes = u == "JOSE" ? opcoes("2", "") : u == "BIA" || u == "CAIO" ? opcoes("1", "") : opcoes("3", "1");
      usuarios::PGrava(cn(), kCuSistema, volta);
    }
  }
  // Importing rights over a user who holds more is altering him too.
  EXPECT_EQ(erroDe([&] { usuarios::PImportaAcessos(cn(), kCuSistema, "ANA", "BIA", true, "JOSE"); }),
            "Erro ao gravar os Acessos.\rMotivo: " + alterar("JOSE", "ANA"));
  // Passing false as the fifth argument does not get round the rule: MESTRE is still refused by
  // name.
  EXPECT_EQ(erroDe([&] { usuarios::PImportaAcessos(cn(), kCuSistema, "MESTRE", "BIA", false, "JOSE"); }),
            "Erro ao gravar os Acessos.\rMotivo: " + mestre);
  // The import source's kind goes through the same rule on saving.
  auto imp = novo("JOSE", taPersonalizado);
  imp.inclusao = false;
  imp.concedente = "JOSE";
  // These are the levels JOSE already holds, so the refusal can only come from the kind of the
  // import source, total access to the module.
  imp.opcoes = opcoes("2", "");
  imp.importado = true;
  imp.origemImportacao = "MODULO";
  EXPECT_EQ(erroDe([&] { usuarios::PGrava(cn(), kCuSistema, imp); }), "Erro ao gravar os Acessos.\rMotivo: " + total);
  EXPECT_EQ(usuarios::FTipoAcessoUsuario(conexao(), kCuSistema, "JOSE"), taPersonalizado);
}

TEST_F(CadUsuariosRegras, FalhaEmQualquerComandoNaoGravaNada)
{
  // The tables whose contents have to come through a failed save or deletion unchanged.
  const QStringList tabelas = {"CADUSUA", "ACESSOS", "ACESSOMODULO", "CDOPERC_CADUSUA"};
  usuarios::PGrava(cn(), kCuSistema, novo("ORIGEM", taPersonalizado));
  usuarios::PGrava(cn(), kCuSistema, novo("DESTINO", taTotal));

  // Each request is built inside the lambda, so every run starts from fresh data. This one writes
  // to all four tables: the user, the kind, two levels plus the CLIENTE row, and two operation
  // types.
  teste::verificaFalhaEmCadaComando(conexao(), tabelas, [&] {
    auto d = novo("NOVO", taPersonalizado);
    d.naoAlteraExcluiCliente = true;
    d.operacoes = {"001", "002"};
    usuarios::PGrava(cn(), kCuSistema, d);
  });
  // An alteration that also writes to a second user, so a failure while replicating must undo
  // ORIGEM's own changes as well.
  teste::verificaFalhaEmCadaComando(conexao(), tabelas, [&] {
    auto d = novo("ORIGEM", taPersonalizado);
    d.inclusao = false;
    d.opcoes = opcoes("2", "");
    d.replicarPara = {"DESTINO"};
    d.operacoes = {"002"};
    usuarios::PGrava(cn(), kCuSistema, d);
  });
  // Going from personalised to total, with "XXX", exercises the removal of option rows and
  // operation types.
  teste::verificaFalhaEmCadaComando(conexao(), tabelas, [&] {
    auto d = novo("ORIGEM", taTotal);
    d.inclusao = false;
    d.operacoes = {"XXX"};
    usuarios::PGrava(cn(), kCuSistema, d);
  });
  // DESTINO has no MOVLOG row, so this takes the path that deletes.
  teste::verificaFalhaEmCadaComando(conexao(), tabelas, [&] { usuarios::PExclui(cn(), "DESTINO", false); });
  executar("INSERT INTO MOVLOG (NOMETAB, CHAVE, ACAO, USUARIO) VALUES ('X', '1', 'I', 'ORIGEM')");
  // The MOVLOG row and the argument true lead to the path that deactivates.
  teste::verificaFalhaEmCadaComando(conexao(), tabelas, [&] { usuarios::PExclui(cn(), "ORIGEM", true); });
}

TEST_F(CadUsuariosRegras, DuasEstacoesExcluindoSoUmaExclui)
{
  usuarios::PGrava(cn(), kCuSistema, novo("JOAO", taTotal));
  // A second connection to the same database file plays the other station. This one belongs to the
  // test, hence the unique_ptr, while cn() stays with the program.
  std::unique_ptr<TConexaoBanco> outra(TConexao::get()->novaConexao());
  outra->setCaminhoBanco(caminhoBanco());
  EXPECT_EQ(usuarios::PExclui(outra.get(), "JOAO", false), TResultadoExclusao::Excluido);
  // Finding no row to delete is an error, not a quiet success, so the second station learns that
  // the user was already gone. This failure does carry a heading, unlike the refusals for ADMIN
  // and MESTRE.
  EXPECT_EQ(erroDe([&] { usuarios::PExclui(cn(), "JOAO", false); }),
            "Ocorreu um erro durante a exclusão do usuário:\rO usuário JOAO não está mais cadastrado.");
}

TEST(CadUsuariosCartao, Base64EOTextoDoCartao)
{
  // RFC 4648 test vectors.
  const QPair<const char*, const char*> vetores[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},       {"foo", "Zm9v"},
                                                     {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
  for (const auto& v : vetores) EXPECT_EQ(usuarios::FBase64(QByteArray(v.first)), v.second) << v.first;
  // The card text is the number padded to two digits, a '$' and the user name: 7 and JOAO give
  // "07$JOAO".
  EXPECT_EQ(usuarios::FTextoCartao(7, "JOAO"), usuarios::FBase64("07$JOAO"));
  // The same text as a literal, so that the check does not rest on FBase64 alone. Seven bytes give
  // twelve characters, two of them padding.
  EXPECT_EQ(usuarios::FTextoCartao(7, "JOAO"), "MDckSk9BTw==");
  // É has to be the single byte C9 before the Base64 step; as UTF-8 it would be two bytes and the
  // card text would differ.
  EXPECT_EQ(usuarios::FTextoCartao(99, "JOSÉ"), usuarios::FBase64(QByteArray("99$JOS\xC9")));
}

} // namespace

// ---------------------------------------------------------------- menu and list
#include "core/bd/UConexoesPrograma.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include "shell/principal/UItemMenu.h"
#include "shell/usuarios/UOpcoesAcesso.h"
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

namespace {

// The object name is what ties an item to its OPCAOMENU value; the caption only feeds the readable
// path. The menu owns the action returned.
QAction* cuItem(QMenu* menu, const QString& nome, const QString& legenda)
{
  QAction* a = menu->addAction(legenda);
  a->setObjectName(nome);
  return a;
}

TEST_F(CadUsuariosRegras, GradeSaiDoMenuComONivelDoUsuario)
{
  // A small menu with one example of each thing the list must cope with: a separator, a submenu,
  // access key marks, and items that are not to be offered.
  QMenuBar barra;
  QMenu* cad = barra.addMenu("&Cadastros");
  cuItem(cad, "MCaCadUs", "&Usuários");
  cad->addSeparator();
  QMenu* sub = cad->addMenu("&Bancos");
  cuItem(sub, "MCaBanco", "Ba&ncos");
  // The item with tag -1 and the one with the hint DAV must not appear in the list, and neither
  // must MSair; the expected values hold three options only.
  PDefineTagItem(cuItem(sub, "MCaExtra", "Extra"), -1);
  PDefineHintItem(cuItem(sub, "MCaDav", "Dav"), "DAV");
  cuItem(cad, "MSair", "S&air");
  QMenu* con = barra.addMenu("C&onsultas");
  cuItem(con, "MCoPag", "Contas a &Pagar");

  // Three stored levels with different fates: 2 is shown, 4 on MCOPAG comes out as an empty level,
  // and the 'VEN' row is ignored because the list is asked for PAG.
  executar("INSERT INTO ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS, EXTENSO) VALUES ('JOAO', 'PAG', 'MCACADUS', '2', 'x')");
  executar("INSERT INTO ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS, EXTENSO) VALUES ('JOAO', 'PAG', 'MCOPAG', '4', 'x')");
  executar("INSERT INTO ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS, EXTENSO) VALUES ('JOAO', 'VEN', 'MCABANCO', '3', 'x')");

  // Names come out in upper case. The path joins the captions from the top menu down with " ->"
  // and without the '&' marks, so "Ba&ncos" inside "&Bancos" gives "Cadastros ->Bancos ->Bancos".
  const QList<TAcessoOpcao> personalizado = {{"MCACADUS", "Cadastros ->Usuários", "2"},
                                             {"MCABANCO", "Cadastros ->Bancos ->Bancos", ""},
                                             {"MCOPAG", "Consultas ->Contas a Pagar", ""}};
  EXPECT_EQ(usuarios::FOpcoesMenu(&barra, conexao(), "PAG", "JOAO", taPersonalizado), personalizado);
  const auto modulo = usuarios::FOpcoesMenu(&barra, conexao(), "PAG", "JOAO", taTotalModulo);
  // Stops here on a wrong size, since the loop below would pass without checking anything if the
  // list were empty.
  ASSERT_EQ(modulo.size(), 3);
  // For total access to the module each option shows 3, whatever is stored: JOAO's 2 and 4 do not
  // count.
  for (const auto& o : modulo) EXPECT_EQ(o.nivel, "3") << o.extenso.toStdString();
}

TEST_F(CadUsuariosRegras, ListaDeAcessos)
{
  for (const char* sql : {"INSERT INTO ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS, EXTENSO) VALUES ('ANA', 'PAG', 'MCACADUS', '3', 'Cadastros ->Usuarios')",
                          "INSERT INTO ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS, EXTENSO) VALUES ('ANA', 'PAG', 'MCOPAG', '1', 'Consultas ->Contas a Pagar')",
                          "INSERT INTO ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS, EXTENSO) VALUES ('ANA', 'VEN', 'CLIENTE', '4', 'Cadastros ->Clientes ->Clientes')",
                          "INSERT INTO ACESSOS (USUARIO, SISTEMAC, OPCAOMENU, NIVELACESS, EXTENSO) VALUES ('BIA', 'PAG', 'MCOPAG', '2', 'Consultas ->Contas a Pagar')"})
    executar(sql);
  // The report is sent to a file beside the test database and read back from there.
  const QString arquivo = QFileInfo(caminhoBanco()).absolutePath() + "/acessos.prn";
  // PORTA carries the file path in place of a printer port. The row's key is "CadUsuar", the first
  // eight letters of the name given to PImprimeAcessos below.
  executar(QString("INSERT INTO RELATORP (SISTEMA, OPCAOMENU, CONFIGLOCAL, TAMANHOFORM, LINHASCABECALHO, LINHASRODAPE, PORTA) "
                   "VALUES ('PAG', 'CadUsuar', '*DEFAULT*', 66, 0, 0, '%1')").arg(arquivo));
  OpcaoImpressao = "I";
  // Shared by the whole program, so it has to point to this test's database before anything is
  // printed.
  TConexoesPrograma::get()->configurar(TConfiguracaoConexao{caminhoBanco(), "SYSDBA", "masterkey"});
  TPrintFast motor;
  motor.PrinterName = pfEpson9pinos;
  motor.QtLines = 60;
  motor.HeaderData.FirstPage = 1;
  motor.Windows.PrintForWindows = false;
  motor.PageHeader = true;
  ASSERT_TRUE(usuarios::PImprimeAcessos(&motor, conexao(), "CadUsuarios"));
  // The shared object outlives this test, so its connections to the test's database are closed
  // here.
  TConexoesPrograma::get()->desconectarTodas();
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The page is in the printer's code page: the rows are kept in plain ASCII.
  const QString texto = QString::fromLatin1(f.readAll());
  QStringList corpo;
  bool noCorpo = false;
  // Everything up to the first line of dashes is heading and is skipped; later dashes and blank
  // lines are dropped too. Kept lines are not trimmed, because leading blanks are part of what is
  // checked.
  for (QString l : texto.split('\n')) {
    l.remove('\r');
    if (l.startsWith("-----")) noCorpo = true;
    else if (noCorpo && !l.trimmed().isEmpty()) corpo << l;
  }
  // Rebuilds a printed row from its column widths, 13, 10, 15 and 10; the path comes last and is
  // not padded.
  const auto linha = [](const char* u, const char* s, const char* o, const char* n, const char* e) {
    return QString(u).leftJustified(13) + QString(s).leftJustified(10) + QString(o).leftJustified(15) + QString(n).leftJustified(10) + e;
  };
  // A repeated user or module is left blank. ANA's third row prints VEN because the module
  // changed; BIA's row prints PAG again because a new user starts the columns afresh.
  const QStringList esperado = {
      linha("ANA", "PAG", "MCACADUS", "3", "Cadastros ->Usuarios"),
      linha("", "", "MCOPAG", "1", "Consultas ->Contas a Pagar"),
      linha("", "VEN", "CLIENTE", "4", "Cadastros ->Clientes ->Clientes"),
      linha("BIA", "PAG", "MCOPAG", "2", "Consultas ->Contas a Pagar"),
  };
  EXPECT_EQ(corpo, esperado) << texto.toStdString();
}

} // namespace

// ---------------------------------------------------------------- operation types
#include "shell/usuarios/UFDlgTpOperUsua.h"
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

TEST_F(CadUsuariosRegras, TiposDeOperacaoDoUsuario)
{
  executar("INSERT INTO CDOPERC (CODOPER, DESCRICAO, ATIVO, STNFNAODESTACA) VALUES ('003', 'INATIVA', 'N', 'N')");
  usuarios::PGrava(cn(), kCuSistema, novo("JOAO", taPersonalizado));
  // Written straight to the table, so the dialog finds rows for one active type and for the
  // inactive one without any choice having been made in it.
  executar("INSERT INTO CDOPERC_CADUSUA (CODOPER, USUARIO) VALUES ('002', 'JOAO')");
  executar("INSERT INTO CDOPERC_CADUSUA (CODOPER, USUARIO) VALUES ('003', 'JOAO')");

  TFDlgTpOperUsua dlg(conexao());
  dlg.show();
  // Shows each grid row as code and mark, "002:X" for a chosen type, reading the code from column
  // 2 and the mark from column 1.
  const auto marcas = [&] {
    QStringList r;
    for (int i = 0; i < dlg.grade()->rowCount(); ++i) r << dlg.grade()->item(i, 2)->text() + ":" + dlg.grade()->item(i, 1)->text();
    return r;
  };
  const auto ok = [&] { dlg.findChild<QPushButton*>("BtOk")->click(); };
  // Saves the dialog's choice and then forgets it. Without limpaEscolha the next PCarregaOperacoes
  // would show the confirmed choice again instead of the stored rows.
  const auto grava = [&] {
    auto d = novo("JOAO", taPersonalizado);
    d.inclusao = false;
    d.operacoes = dlg.escolha();
    usuarios::PGrava(cn(), kCuSistema, d);
    dlg.limpaEscolha();
  };

  // Only the active types, marked as stored; OK without touching changes nothing.
  dlg.PCarregaOperacoes("JOAO");
  EXPECT_EQ(marcas(), (QStringList{"001:", "002:X"}));
  EXPECT_EQ(dlg.grade()->horizontalHeaderItem(1)->text(), "Selec.");
  ok();
  // Confirming without a change still returns the marked types, not an empty list; type 003 is not
  // among them, as the grid does not show it.
  EXPECT_EQ(dlg.escolha(), QStringList{"002"});
  grava();
  EXPECT_EQ(linhas("SELECT CODOPER FROM CDOPERC_CADUSUA WHERE USUARIO = 'JOAO'"), QStringList{"002"})
      << "the inactive type's row goes when the choice is written";

  // Space, Enter and a double click toggle the current row; Cancel keeps the choice.
  dlg.PCarregaOperacoes("JOAO");
  dlg.grade()->setCurrentCell(0, 1);
  QTest::keyClick(dlg.grade(), Qt::Key_Space);
  EXPECT_EQ(marcas(), (QStringList{"001:X", "002:X"}));
  dlg.grade()->setCurrentCell(1, 1);
  QTest::keyClick(dlg.grade(), Qt::Key_Return);
  EXPECT_EQ(marcas(), (QStringList{"001:X", "002:"}));
  dlg.findChild<QPushButton*>("BtCancela")->click();
  // The choice was cleared by the last save, and the marks changed before cancelling did not get
  // into it.
  EXPECT_TRUE(dlg.escolha().isEmpty());

  // A confirmed choice is shown again before it is saved.
  dlg.PCarregaOperacoes("JOAO");
  dlg.grade()->setCurrentCell(0, 1);
  QTest::keyClick(dlg.grade(), Qt::Key_Space);
  ok();
  EXPECT_EQ(dlg.escolha(), (QStringList{"001", "002"}));
  dlg.PCarregaOperacoes("JOAO");
  // Nothing has been saved since, and the table still holds 002 only, so the mark on 001 can come
  // only from the confirmed choice.
  EXPECT_EQ(marcas(), (QStringList{"001:X", "002:X"}));

  // Every mark removed: "XXX", and saving deletes every row (every type allowed).
  dlg.grade()->setCurrentCell(0, 1);
  QTest::keyClick(dlg.grade(), Qt::Key_Space);
  dlg.grade()->setCurrentCell(1, 1);
  QTest::keyClick(dlg.grade(), Qt::Key_Space);
  ok();
  // An empty list would tell PGrava to leave the rows alone, so removing the last marks needs a
  // value of its own.
  EXPECT_EQ(dlg.escolha(), QStringList{"XXX"});
  grava();
  EXPECT_TRUE(linhas("SELECT CODOPER FROM CDOPERC_CADUSUA WHERE USUARIO = 'JOAO'").isEmpty());

  // Nothing marked and nothing touched: OK chooses nothing, so saving leaves
  // even the row of the inactive type in place.
  executar("INSERT INTO CDOPERC_CADUSUA (CODOPER, USUARIO) VALUES ('003', 'JOAO')");
  dlg.PCarregaOperacoes("JOAO");
  EXPECT_EQ(marcas(), (QStringList{"001:", "002:"}));
  ok();
  // The same grid without marks as in the "XXX" case, but the user had none to remove. The list
  // stays empty and PGrava does not touch the table.
  EXPECT_TRUE(dlg.escolha().isEmpty());
  grava();
  EXPECT_EQ(linhas("SELECT CODOPER FROM CDOPERC_CADUSUA WHERE USUARIO = 'JOAO'"), QStringList{"003"});
}

} // namespace

// ---------------------------------------------------------------- user search
#include "URoteiroMensagens.h"
#include "shell/usuarios/UFrmPesquisaUsuarios.h"
#include <QComboBox>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>

namespace {

TEST_F(CadUsuariosRegras, PesquisaDeUsuariosPorNomeStatusETipo)
{
  // Keeps the message boxes the dialog shows, so the test can read the last text and see that a
  // successful search shows none.
  auto roteiro = TRoteiroMensagens::instalar();
  // The names are picked for the search: XAB contains AB but does not begin with it, and AXY would
  // match "A_" if the underscore were taken as a wildcard. AXY has a row only in 'VEN', which must
  // not count for PAG.
  for (const char* sql : {"INSERT INTO CADUSUA (USUARIO, ATIVO, ALFA) VALUES ('AB', 'S', '97386')",
                          "INSERT INTO CADUSUA (USUARIO, ATIVO, ALFA) VALUES ('ABC', 'N', '')",
                          "INSERT INTO CADUSUA (USUARIO, ATIVO, ALFA) VALUES ('A_X', 'S', '')",
                          "INSERT INTO CADUSUA (USUARIO, ATIVO, ALFA) VALUES ('AXY', 'S', '')",
                          "INSERT INTO CADUSUA (USUARIO, ATIVO, ALFA) VALUES ('XAB', 'S', '97386')",
                          "INSERT INTO ACESSOMODULO (USUARIO, SISTEMAC, TIPOACESSO) VALUES ('AB', 'PAG', 2)",
                          "INSERT INTO ACESSOMODULO (USUARIO, SISTEMAC, TIPOACESSO) VALUES ('ABC', 'PAG', 1)",
                          "INSERT INTO ACESSOMODULO (USUARIO, SISTEMAC, TIPOACESSO) VALUES ('AXY', 'VEN', 1)"})
    executar(sql);
  TFrmPesquisaUsuarios dlg(conexao());
  dlg.show();
  auto* nome = dlg.findChild<QLineEdit*>("edtUsuario");
  auto* status = dlg.findChild<QComboBox*>("cmbStatus");
  auto* acesso = dlg.findChild<QComboBox*>("cmbAcesso");
  auto* grade = dlg.findChild<QTableWidget*>("grdUsuarios");
  // The rows in the order shown, as name, status and access kind, so the cases check the sorting
  // too.
  const auto resultado = [&] {
    QStringList r;
    for (int i = 0; i < grade->rowCount(); ++i)
      r << grade->item(i, 0)->text() + "|" + grade->item(i, 1)->text() + "|" + grade->item(i, 2)->text();
    return r;
  };
  struct Caso {
    const char* nome;
    // Positions in the two combo boxes. 0 does not filter; in the cases below status 1 goes with
    // active users, access 1 with total and 3 with personalised.
    int status, acesso;
    QStringList esperado;
  };
  // AXY comes before A_X because 'X' sorts before the underscore. Lower case "x" finds XAB, and
  // the text with the apostrophe is looked up as a plain name, which nobody has.
  const QList<Caso> casos = {
      // ALFA total wins over the module row; no module row and no ALFA: only ACESSOS rows.
      {"AB", 0, 0, {"AB|ATIVO|TOTAL", "ABC|INATIVO|TOTAL AO MÓDULO"}},
      {"", 1, 3, {"AXY|ATIVO|PERSONALIZADO", "A_X|ATIVO|PERSONALIZADO"}},
      {"A_", 0, 0, {"A_X|ATIVO|PERSONALIZADO"}},
      {"x", 0, 1, {"XAB|ATIVO|TOTAL"}},
      {"AB' OR 1=1 --", 0, 0, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    roteiro->caixas();
    nome->setText(c.nome);
    status->setCurrentIndex(c.status);
    acesso->setCurrentIndex(c.acesso);
    // Counted just before the click, so only a box shown by this search makes the difference.
    const int antes = roteiro->caixas().size();
    dlg.findChild<QPushButton*>("btnPesquisar")->click();
    EXPECT_EQ(resultado(), c.esperado);
    if (c.esperado.isEmpty()) {
      EXPECT_EQ(roteiro->ultimoTexto(), "Usuário não encontrado.");
      EXPECT_EQ(status->currentIndex(), 0);
      // With nobody in the grid there is nothing to choose, so OK must not be available.
      EXPECT_FALSE(dlg.findChild<QPushButton*>("btnOK")->isEnabled());
    } else {
      EXPECT_EQ(roteiro->caixas().size(), antes);
      EXPECT_EQ(dlg.findChild<QLabel*>("lblContador")->text(),
                c.esperado.size() == 1 ? QString("1 usuário encontrado.") : QString("%1 usuários encontrados.").arg(c.esperado.size()));
    }
  }
  nome->setText("AB");
  status->setCurrentIndex(0);
  acesso->setCurrentIndex(0);
  dlg.findChild<QPushButton*>("btnPesquisar")->click();
  // Row 1 of this search is ABC; OK takes the current row, and picking the second one shows that
  // it is not simply the first.
  grade->setCurrentCell(1, 0);
  dlg.findChild<QPushButton*>("btnOK")->click();
  EXPECT_EQ(dlg.escolhido(), "ABC");
  // A column title sorts; a second click sorts descending.
  grade->horizontalHeader()->sectionClicked(2);
  // Ascending order looks the same as before the click, because "TOTAL" is a prefix of "TOTAL AO
  // MÓDULO" and sorts first; only the second click visibly changes the order.
  EXPECT_EQ(resultado(), (QStringList{"AB|ATIVO|TOTAL", "ABC|INATIVO|TOTAL AO MÓDULO"}));
  grade->horizontalHeader()->sectionClicked(2);
  EXPECT_EQ(resultado(), (QStringList{"ABC|INATIVO|TOTAL AO MÓDULO", "AB|ATIVO|TOTAL"}));
  // The dialog was accepted by OK further up, and sorting afterwards does not change that result.
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

} // namespace
