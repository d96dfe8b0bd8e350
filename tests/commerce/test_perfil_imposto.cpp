// Tax profiles: which profile an invoice item gets by the settings, what a
// loaded profile carries, and the failures of the lookup.
#include "UImpostosTeste.h"
#include "commerce/taxes/UPerfilImpostoController.h"
#include "commerce/taxes/UPerfilimposto.h"
#include "commerce/taxes/UPerfilimpostoDAO.h"
#include "core/bd/UConexao.h"
#include "core/bd/UInjecaoFalhas.h"

namespace {

// One row of the choice table. The switches and their orders are stored as settings before the
// lookup, while product, classification and segment are its arguments. Zero can stand for no
// profile because the fixture numbers its profiles from 1.
struct CasoPerfilImposto {
  const char* nome;
  bool usaClasFiscal, usaSegmento;
  int ordemClasFiscal, ordemSegmento;
  const char* codProd;
  const char* clasFiscal;
  const char* segmento;
  int perfilEsperado; // 0: none
};

} // namespace

// The seven profiles are laid out so that each product lacks something: 000002 has no default and
// 000003 has no single-criterion profile. The tests expect these ids by number, so a changed or
// added combination can alter which profile wins.
class PerfilImposto : public TesteImpostos {
protected:
  void SetUp() override
  {
    // Overriding SetUp replaces the base one, so it has to be called by hand, before the inserts.
    TesteImpostos::SetUp();
    // 000001: a default profile, one by classification, one by segment and one by both.
    perfil(1, "000001", "01", "001", "", "", true);
    perfil(2, "000001", "01", "001", "1234", "", false);
    perfil(3, "000001", "01", "001", "", "S01", false);
    // Has both criteria, so it competes with profiles 2 and 3 when both texts are given.
    perfil(4, "000001", "01", "001", "1234", "S01", false);
    // 000002: no default; one by classification and one by segment.
    perfil(5, "000002", "01", "001", "1234", "", false);
    perfil(6, "000002", "01", "001", "", "S01", false);
    // 000003: only a taxation of classification and segment together.
    perfil(7, "000003", "01", "001", "9999", "S99", false);
  }
};

TEST_F(PerfilImposto, EscolhaDoPerfilPelasConfiguracoes)
{
  // A criterion counts only when it is switched on and its text is not empty. The profile of both
  // criteria wins first, then the single ones by ascending order number, with classification first
  // on a tie, and the default last. For product 000002 with 1234 and S01, orders 2 and 1 give
  // segment profile 6, and orders 1 and 2 give 5. With the segment empty, orders 2 and 1 fall
  // through to 5. Product 000003 asked by classification alone gives nothing, since its profile
  // needs both.
  const CasoPerfilImposto casos[] = {
    {"nenhum criterio: o padrao", false, false, 0, 0, "000001", "1234", "S01", 1},
    {"classificacao ligada", true, false, 0, 0, "000001", "1234", "", 2},
    {"classificacao ligada sem classificacao", true, false, 0, 0, "000001", "", "S01", 1},
    {"segmento ligado com segmento vazio: o padrao", false, true, 0, 0, "000001", "1234", "", 1},
    {"segmento ligado", false, true, 0, 0, "000001", "", "S01", 3},
    {"os dois dados: o de ambos vence", true, true, 2, 1, "000001", "1234", "S01", 4},
    {"os dois dados, ordem inversa: o de ambos vence", true, true, 1, 2, "000001", "1234", "S01", 4},
    {"segmento primeiro pela ordem", true, true, 2, 1, "000002", "1234", "S01", 6},
    {"classificacao primeiro pela ordem", true, true, 1, 2, "000002", "1234", "S01", 5},
    {"ordens iguais: a classificacao primeiro", true, true, 3, 3, "000002", "1234", "S01", 5},
    {"segmento primeiro mas vazio: a classificacao", true, true, 2, 1, "000002", "1234", "", 5},
    {"sem padrao e sem criterio que case", true, true, 1, 2, "000002", "4321", "S02", 0},
    {"sem padrao e criterios desligados", false, false, 0, 0, "000002", "1234", "S01", 0},
    {"so a tributacao de ambos e pedida so a classificacao", true, false, 0, 0, "000003", "9999", "", 0},
    {"so a tributacao de ambos e pedidos os dois", true, true, 1, 2, "000003", "9999", "S99", 7},
    {"nada informado: o padrao", true, true, 1, 2, "000001", "", "", 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // The controller is one shared instance, so each lookup must follow the settings just written
    // and not those of the case before.
    configurarPerfis(c.usaClasFiscal, c.usaSegmento, c.ordemClasFiscal, c.ordemSegmento);
    const auto p = TPerfilImpostoController::getInstancia()->BuscarPerfilImposto(c.codProd, "01", "001", c.clasFiscal,
                                                                                 c.segmento);
    EXPECT_EQ(p ? p->Id : 0, c.perfilEsperado);
  }
  // With both criteria off product 000001 would get its default, so the two nulls below come from
  // the changed second and third arguments alone.
  configurarPerfis(false, false);
  EXPECT_EQ(TPerfilImpostoController::getInstancia()->BuscarPerfilImposto("000001", "02", "001", "", ""), nullptr);
  EXPECT_EQ(TPerfilImpostoController::getInstancia()->BuscarPerfilImposto("000001", "01", "002", "", ""), nullptr);
}

TEST_F(PerfilImposto, PerfilCarregadoTrazOperacaoTributacaoELinhasPorEstado)
{
  perfilUF(1, 101, "SP", 18, 2);
  perfilUF(1, 102, "RJ", 20, 0);
  // The row names profile 1 but taxation 99, so filtering by profile alone would bring MG in as a
  // third state.
  executar("insert into PERFILIMPOSTO_TRIBUTACAO_UF (ID, ID_PERFILIMPOSTO, ID_PERFILIMPOSTO_TRIBUTACAO, UF, ALIQICMS) "
           "values (103, 1, 99, 'MG', 12)"); // of another taxation: not the profile's
  TPerfilimpostoDAO dao(conexao());
  const auto p = dao.Buscar("000001", "01", "001", "", "");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Id, 1);
  EXPECT_TRUE(p->Ativo);
  EXPECT_EQ(p->Descricao, "PERFIL 1");
  ASSERT_NE(p->Operacao, nullptr);
  EXPECT_EQ(p->Operacao->GetCodoper(), "001");
  EXPECT_EQ(p->Operacao->GetCst(), "060");
  EXPECT_EQ(p->Operacao->GetCsosn(), "0500");
  EXPECT_EQ(p->Operacao->GetCfop(), "5405");
  ASSERT_NE(p->Tributacao, nullptr);
  EXPECT_TRUE(p->Tributacao->GetPadrao());
  EXPECT_EQ(p->Tributacao->GetAliqipi(), 1);
  ASSERT_NE(p->TributacaoUF, nullptr);
  ASSERT_EQ(p->TributacaoUF->Count(), 2);
  QStringList ufs;
  for (int i = 0; i < p->TributacaoUF->Count(); ++i) {
    const auto* l = p->TributacaoUF->Items(i);
    ufs << QString("%1 %2 %3").arg(l->GetUf()).arg(l->GetAliqicms()).arg(l->GetAliqfcp());
  }
  // Sorting frees the check from the order in which the states were read.
  ufs.sort();
  EXPECT_EQ(ufs, (QStringList{"RJ 20 0", "SP 18 2"}));
  // The lists the load does not fill are there, empty.
  EXPECT_EQ(p->Filiais->Count(), 0);
  EXPECT_EQ(p->Operacoes->Count(), 0);
  EXPECT_EQ(p->Tributacoes->Count(), 0);

  // A profile without rows per state has no list of them.
  const auto semUF = dao.Buscar("000001", "01", "001", "1234", "");
  ASSERT_NE(semUF, nullptr);
  EXPECT_EQ(semUF->Id, 2);
  // Null when there are no rows, whereas a new object holds an empty list, so code using a loaded
  // profile must test this pointer.
  EXPECT_EQ(semUF->TributacaoUF, nullptr);

  // An inactive profile is not found.
  perfil(8, "000008", "01", "001", "", "", true, 0);
  // The profile is its product's default and the key matches, so only the final 0 given to perfil
  // keeps it out.
  EXPECT_EQ(dao.Buscar("000008", "01", "001", "", ""), nullptr);
  // A new profile object starts with its parts empty.
  TPerfilimposto novo;
  EXPECT_NE(novo.Operacao, nullptr);
  EXPECT_NE(novo.Tributacao, nullptr);
  ASSERT_NE(novo.TributacaoUF, nullptr);
  EXPECT_EQ(novo.TributacaoUF->Count(), 0);
}

TEST_F(PerfilImposto, ValoresComAspasVaoComoParametros)
{
  // Both criteria are on so that the quoted texts take part in the lookup, and 000002 has no
  // default that could hide a wrong match.
  configurarPerfis(true, true, 1, 2);
  // Texts with quotes that fit the columns: quoted into the SQL they would match every row.
  EXPECT_EQ(TPerfilImpostoController::getInstancia()->BuscarPerfilImposto("000002", "01", "001", "1'--", "'--"), nullptr);
  // The texts are as long as real values: 0'OR'1 has six characters, like 000001.
  EXPECT_EQ(TPerfilImpostoController::getInstancia()->BuscarPerfilImposto("0'OR'1", "'1", "1'-", "", ""), nullptr);
  TPerfilimposto_operacaoDAO operacoes(conexao());
  EXPECT_EQ(operacoes.Buscar(1, "1'-"), nullptr);
  TPerfilimposto_tributacao_ufDAO ufs(conexao());
  EXPECT_EQ(ufs.Listar("UF = :PUF", {{"PUF", "'1"}}), nullptr);
}

TEST_F(PerfilImposto, FalhaDoBancoVemComOContexto)
{
  // The settings are written before the failure is armed, so that it strikes the lookup and not
  // this step.
  configurarPerfis(false, false);
  // The controller is given no connection by its caller, so the failure is armed on the shared
  // one.
  TConexaoBanco* compartilhada = TConexao::getInstancia()->getConexao();
  TInjecaoFalhas::armar(1, compartilhada);
  const QString msg = mensagemDe([] {
    TPerfilImpostoController::getInstancia()->BuscarPerfilImposto("000001", "01", "001", "", "");
  });
  // Disarmed before the checks, so that no later statement meets the failure.
  TInjecaoFalhas::desarmar();
  EXPECT_TRUE(msg.startsWith("Falha ao retornar dados do Perfil de Imposto para NF. ")) << msg.toStdString();
  // The context is put in front of the database's own message, which must still be there.
  EXPECT_TRUE(msg.contains(TInjecaoFalhas::mensagem(1))) << msg.toStdString();
}
