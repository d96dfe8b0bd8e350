// States, cities and countries: the field checks with their messages, the
// postal codes that follow a city's new name (in its own state only) and that
// keep states and cities from being deleted, the registers named in a city's
// deletion refusal, and the saves, each with its MVINTEG row in one
// transaction, on a real database.
#include "UApoioCadastrosSimples.h"
#include "UFalhaEmCadaComando.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "registers/lugares/UCidadeBO.h"
#include "registers/lugares/UEstadoBO.h"
#include "registers/lugares/UPaisBO.h"

namespace {

// Every test starts with the same name, SANTA RITA, in SP (00041) and RJ (00042), with two postal
// codes in SP and one in RJ. That repeated name lets the tests tell a rule limited to the city's
// state from one that looks at the name alone.
class LgLugares : public TesteCadastroSimples {
protected:
  void SetUp() override
  {
    TesteCadastroSimples::SetUp();
    // IntegracaoAtiva is global and outlives the test, so its value is kept here and put back in
    // TearDown.
    m_integracaoAntes = IntegracaoAtiva;
    IntegracaoAtiva = true;
    executar("INSERT INTO ESTADOS (ESTADO, ALIQICM) VALUES ('SP', 18)");
    executar("INSERT INTO ESTADOS (ESTADO, ALIQICM) VALUES ('RJ', 20)");
    // EX is the state whose cities may have a blank municipality code.
    executar("INSERT INTO ESTADOS (ESTADO, ALIQICM) VALUES ('EX', 1)");
    executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) VALUES ('00041', 'SANTA RITA', 'SP', '3547601')");
    executar("INSERT INTO CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) VALUES ('00042', 'SANTA RITA', 'RJ', '3300001')");
    executar("INSERT INTO CEP (CEP, CIDADE, UF) VALUES ('13000001', 'SANTA RITA', 'SP')");
    executar("INSERT INTO CEP (CEP, CIDADE, UF) VALUES ('13000002', 'SANTA RITA', 'SP')");
    executar("INSERT INTO CEP (CEP, CIDADE, UF) VALUES ('20000001', 'SANTA RITA', 'RJ')");
  }
  void TearDown() override
  {
    IntegracaoAtiva = m_integracaoAntes;
    TesteCadastroSimples::TearDown();
  }
  // Connection used by the business objects under test. The two-station test sets it against
  // conexao(), which plays the other station.
  static TConexaoBanco* escrita() { return TConexao::get()->getConexao(); }
  // A null result also converts to 0, so an expected 0 does not by itself tell an empty count from
  // a missing value.
  int contagem(const QString& sql) { return valor(sql).toInt(); }
  bool m_integracaoAntes = false;
};

TEST_F(LgLugares, ChecagensDoEstado)
{
  struct Caso {
    double aliquota;
    bool aceita;
  };
  // An empty message means accepted. The range leaves out 0 and includes 100.
  for (const Caso& c : {Caso{0, false}, Caso{-1, false}, Caso{0.01, true}, Caso{100, true}, Caso{100.01, false}})
    EXPECT_EQ(TEstadoBO::FValidaAliquota(c.aliquota).isEmpty(), c.aceita) << c.aliquota;
  EXPECT_EQ(TEstadoBO::FValidaAliquota(0), msgestado::kAliquota);

  TEstadoBO bo(escrita());
  struct CasoChave {
    const char* estado;
    const char* modo;
    QString mensagem;
  };
  for (const auto& c : {CasoChave{"", "I", msgestado::kEstadoBranco}, CasoChave{"SP", "I", msgestado::kJaCadastrado},
                        CasoChave{"MG", "I", ""}, CasoChave{"MG", "A", msgestado::kNaoCadastrado},
                        CasoChave{"MG", "E", msgestado::kNaoCadastrado}, CasoChave{"RJ", "E", ""}})
    EXPECT_EQ(bo.FValidaEstado(c.estado, c.modo), c.mensagem) << c.estado << " " << c.modo;
}

TEST_F(LgLugares, EstadoGravadoComIndicadoresUmOuZero)
{
  TEstadoBO bo(escrita());
  // The flags follow the order of the columns read below, and "mg" is found again as 'MG'.
  bo.PInclui({"mg", 18, true, false, true});
  EXPECT_EQ(valor("SELECT CAST(ALIQICM AS INTEGER) || '|' || USACONVENIOICMS5291 || '|' || CAST(DESCBASEICMSST AS INTEGER) "
                  "|| '|' || CAST(DESCABATEICMS AS INTEGER) FROM ESTADOS WHERE ESTADO = 'MG'").toString(),
            "18|1|0|1");
  // PInclui repeats the checks itself, so a caller that skips the validation methods is still
  // refused.
  EXPECT_EQ(mensagemDe([&] { bo.PInclui({"MG", 18}); }), msgestado::kJaCadastrado);
  EXPECT_EQ(mensagemDe([&] { bo.PInclui({"ES", 0}); }), msgestado::kAliquota);

  // A stored 2 reads as ticked; saving again stores 1.
  executar("UPDATE ESTADOS SET DESCBASEICMSST = 2 WHERE ESTADO = 'SP'");
  // vista is the row as the user saw it. PAltera compares it with the stored row before saving, so
  // it has to be read after the direct update above.
  const TEstado vista = *bo.FBusca("SP");
  EXPECT_TRUE(vista.descBaseIcmsSt);
  TEstado novo = vista;
  novo.aliqIcm = 17;
  bo.PAltera(vista, novo);
  EXPECT_EQ(contagem("SELECT DESCBASEICMSST FROM ESTADOS WHERE ESTADO = 'SP'"), 1);
  // What the user saw changed meanwhile: refused.
  EXPECT_EQ(mensagemDe([&] { bo.PAltera(vista, novo); }), msgestado::kAlteradoPorOutro.arg("SP"));

  // States that postal codes use are never deleted.
  EXPECT_EQ(mensagemDe([&] { bo.PExclui("SP"); }), msgestado::kUsadoNoCep);
  // MG has no postal code, so its deletion goes through.
  bo.PExclui("MG");
  // Just one row for each save that succeeded: the refused inclusions, alteration and deletion
  // left none. The key is written with a closing semicolon.
  EXPECT_EQ(lista("SELECT ACAO || ':' || CHAVE || ':' || TABELA AS C FROM MVINTEG ORDER BY ACAO"),
            "A:SP;:ESTADOS,E:MG;:ESTADOS,I:MG;:ESTADOS");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM ESTADOS"), 3);
}

TEST_F(LgLugares, ChecagensDaCidade)
{
  struct Caso {
    const char* municipio;
    const char* estado;
    const char* modo;
    QString mensagem;
  };
  // A blank municipality code is refused on inclusion and alteration, but accepted for EX and in
  // mode C. A filled code must have digits only, so the letter in 35A7601 is refused.
  for (const auto& c : {Caso{"", "SP", "I", msgcidade::kMunicipioBranco}, Caso{"", "SP", "A", msgcidade::kMunicipioBranco},
                        Caso{"", "EX", "I", ""}, Caso{"", "SP", "C", ""},
                        Caso{"35A7601", "SP", "I", msgcidade::kMunicipioNaoNumerico},
                        Caso{"3547601", "SP", "A", ""}})
    EXPECT_EQ(TCidadeBO::FValidaCodMunicipio(c.municipio, c.estado, c.modo), c.mensagem) << c.municipio << c.estado << c.modo;

  struct CasoAliq {
    double valor;
    QString mensagem;
  };
  // Unlike the state's rate, 0 is valid here. The label passed as second argument becomes part of
  // the message.
  for (const auto& c : {CasoAliq{0, ""}, CasoAliq{100, ""},
                        CasoAliq{100.01, "A alíquota de IRRF de Serviço não pode ser superior a 100%."},
                        CasoAliq{-0.01, "A alíquota de IRRF de Serviço não pode ser negativa."}})
    EXPECT_EQ(TCidadeBO::FValidaAliquota(c.valor, msgcidade::kAliqServico), c.mensagem) << c.valor;

  TCidadeBO bo(escrita());
  EXPECT_EQ(bo.FValidaEstado(""), msgcidade::kEstadoBranco);
  EXPECT_EQ(bo.FValidaEstado("MG"), msgcidade::kEstadoNaoCadastrado);
  EXPECT_EQ(bo.FValidaEstado("SP"), "");
  EXPECT_EQ(TCidadeBO::FValidaNome("  "), msgcidade::kNomeBranco);
  // FValidaCodigo rewrites its argument with five digits, turning "41" into "00041", so it needs a
  // variable and each case has to set it again.
  QString codigo = "41";
  EXPECT_EQ(bo.FValidaCodigo(codigo, "A"), "");
  EXPECT_EQ(codigo, "00041");
  codigo = "41";
  EXPECT_EQ(bo.FValidaCodigo(codigo, "I"), msgcidade::kCodigoJaCadastrado);
  codigo = "7";
  EXPECT_EQ(bo.FValidaCodigo(codigo, "C"), msgcidade::kCodigoNaoCadastrado);
  codigo = "";
  EXPECT_EQ(bo.FValidaCodigo(codigo, "I"), msgcidade::kCodigoBranco);
}

TEST_F(LgLugares, ProximoCodigoDaCidade)
{
  TCidadeBO bo(escrita());
  // The next code follows the highest one stored: 00042 gives 00043. It does not come from the
  // number of rows, which is two.
  EXPECT_EQ(bo.FProximoCodigo(), "00043");
  executar("DELETE FROM CIDADES");
  EXPECT_EQ(bo.FProximoCodigo(), "00001");
}

TEST_F(LgLugares, CidadeRepetidaNoEstadoRecusada)
{
  TCidadeBO bo(escrita());
  TCidade nova{"00043", "SANTA RITA", "SP", "3500001"};
  // The code 00043 is free; the refusal comes from the name, already used in SP by 00041.
  EXPECT_EQ(mensagemDe([&] { bo.PInclui(nova); }), msgcidade::kJaCadastrada);
  // In EX the name is free and the municipality code may be blank, so the same city is now
  // accepted.
  nova.estado = "EX";
  nova.codMunicipio = "";
  bo.PInclui(nova);
  EXPECT_EQ(lista("SELECT ACAO || ':' || CHAVE AS C FROM MVINTEG"), "I:00043;");

  // Alteration into a name and state another city has.
  const TCidade vista = *bo.FBusca("00043");
  TCidade alterada = vista;
  alterada.estado = "RJ";
  // A filled numeric code keeps the municipality check out of the way, leaving the clash with
  // 00042 in RJ as the reason for refusal.
  alterada.codMunicipio = "3300002";
  EXPECT_EQ(mensagemDe([&] { bo.PAltera(vista, alterada); }), msgcidade::kJaCadastrada);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG"), 1);
}

TEST_F(LgLugares, RenomeacaoSoNoCepDoEstadoDaCidade)
{
  TCidadeBO bo(escrita());
  const TCidade vista = *bo.FBusca("00041");
  TCidade nova = vista;
  nova.cidade = "SANTA RITA DO PASSA QUATRO";
  // The count asked for before saving must match what PAltera returns after it: the two SP postal
  // codes, without the one in RJ.
  EXPECT_EQ(bo.FCepsARenomear("00041", "SP"), 2);
  EXPECT_EQ(bo.PAltera(vista, nova), 2);
  EXPECT_EQ(lista("SELECT CEP || '=' || CIDADE AS C FROM CEP ORDER BY CEP"),
            "13000001=SANTA RITA DO PASSA QUATRO,13000002=SANTA RITA DO PASSA QUATRO,20000001=SANTA RITA");
  EXPECT_EQ(lista("SELECT ACAO || ':' || CHAVE AS C FROM MVINTEG"), "A:00041;");
  // An alteration that keeps the name touches the same rows again, harmlessly.
  const TCidade agora = *bo.FBusca("00041");
  TCidade aliquota = agora;
  aliquota.aliqIrrf = 1.5;
  EXPECT_EQ(bo.PAltera(agora, aliquota), 2);
  // vista still holds the old name, which the first alteration replaced, so saving from it again
  // is refused.
  EXPECT_EQ(mensagemDe([&] { bo.PAltera(vista, nova); }), msgcidade::kAlteradaPorOutro.arg("00041"));
}

TEST_F(LgLugares, RenomeacaoEGravacaoNumaSoTransacao)
{
  TCidadeBO bo(escrita());
  const TCidade vista = *bo.FBusca("00041");
  TCidade nova = vista;
  nova.cidade = "SANTA RITA NOVA";
  // Once the helper returns, the alteration must have taken effect exactly once, as the next two
  // checks show. The list names the tables this save writes, and the later calls leave out CEP.
  teste::verificaFalhaEmCadaComando(conexao(), {"CIDADES", "CEP", "MVINTEG"}, [&] { bo.PAltera(vista, nova); });
  // Grouping turns the two SP postal codes into one value; a half-done renaming would list two
  // names.
  EXPECT_EQ(lista("SELECT CIDADE AS C FROM CEP WHERE UF = 'SP' GROUP BY CIDADE"), "SANTA RITA NOVA");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG"), 1);
  TCidade incluida{"00043", "NOVA", "RJ", "3300003"};
  teste::verificaFalhaEmCadaComando(conexao(), {"CIDADES", "MVINTEG"}, [&] { bo.PInclui(incluida); });
  // The deletion depends on the inclusion just above and reuses its object, which still matches
  // the stored row.
  teste::verificaFalhaEmCadaComando(conexao(), {"CIDADES", "MVINTEG"}, [&] { bo.PExclui(incluida); });
  // One row each for the alteration, the inclusion and the deletion.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG"), 3);
}

TEST_F(LgLugares, CidadeEmUsoNaoExcluida)
{
  TCidadeBO bo(escrita());
  // Postal codes come first.
  EXPECT_EQ(mensagemDe([&] { bo.PExclui(*bo.FBusca("00041")); }), msgcidade::kUsadaNoCep);
  // While a postal code uses the city, its message hides the list of registers, so the codes have
  // to go first.
  executar("DELETE FROM CEP");
  garanteTabela("VENDEND", {{"CODVENDEDOR", "VARCHAR(4)"}, {"CODCIDADE", "VARCHAR(5)"}});
  struct Caso {
    const char* insercao;
    const char* palavras;
  };
  // The rows pile up from case to case, so the list of words grows. Its order is fixed and not
  // that of insertion: the customer goes in third but is named first, and the branches land
  // between suppliers and sellers.
  const Caso casos[] = {
    {"INSERT INTO FORNECE (CODFORNEC, CODCIDADE) VALUES ('000001', '00041')", "fornecedor(es)"},
    {"INSERT INTO TRANSPT (CODTRANSPT, CODCIDADE) VALUES ('0001', '00041')", "fornecedor(es),transportadora(s)"},
    {"INSERT INTO CLIENTE (CODCLIENTE, CODCIDADEENT) VALUES ('00000001', '00041')",
     "cliente(s),fornecedor(es),transportadora(s)"},
    {"INSERT INTO VENDEND (CODVENDEDOR, CODCIDADE) VALUES ('0001', '00041')",
     "cliente(s),fornecedor(es),vendedor(es),transportadora(s)"},
    {"UPDATE OR INSERT INTO FILIAIS (CODEMPRESA, CODCIDADE) VALUES ('01', '00041') MATCHING (CODEMPRESA)",
     "cliente(s),fornecedor(es),filiais,vendedor(es),transportadora(s)"},
  };
  for (const auto& c : casos) {
    executar(c.insercao);
    // The city is read again for each attempt, so the refusal can only come from the registers
    // using it and not from an outdated copy.
    EXPECT_EQ(mensagemDe([&] { bo.PExclui(*bo.FBusca("00041")); }),
              msgcidade::kUsadaEmCadastros + c.palavras + msgcidade::kUsadaEmCadastrosFim)
      << c.insercao;
  }
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CIDADES WHERE CODCIDADE = '00041'"), 1);
  // No register points to 00042 and its postal code was deleted above, so nothing holds it.
  bo.PExclui(*bo.FBusca("00042"));
  // Deleting a city that is already gone is reported to the user instead of passing silently, and
  // it adds no MVINTEG row.
  EXPECT_EQ(mensagemDe([&] { bo.PExclui({"00042", "SANTA RITA", "RJ"}); }), msgcidade::kExcluidaPorOutro.arg("00042"));
  EXPECT_EQ(lista("SELECT ACAO || ':' || CHAVE AS C FROM MVINTEG"), "E:00042;");
}

TEST_F(LgLugares, ChaveDoSiafiPelasConfiguracoesDaNfse)
{
  TCidadeBO bo(escrita());
  EXPECT_FALSE(bo.FSiafiEditavel("01")); // no NFS-e settings
  struct Caso {
    const char* ambiente;
    int prefeitura;
    bool editavel;
  };
  // The field is open only with PREFEITURA 3 and TIPOAMBIENTE 1 or 2; changing either value out of
  // that set closes it.
  for (const Caso& c : {Caso{"1", 3, true}, Caso{"2", 3, true}, Caso{"3", 3, false}, Caso{"1", 2, false}}) {
    // Matching on CODEMPRESA rewrites the same settings row, so each case replaces the previous
    // one.
    executar(QStringLiteral("UPDATE OR INSERT INTO PARANFSE (CODEMPRESA, TIPOAMBIENTE, PREFEITURA) VALUES ('01', '%1', %2) "
                            "MATCHING (CODEMPRESA)").arg(c.ambiente).arg(c.prefeitura));
    EXPECT_EQ(bo.FSiafiEditavel("01"), c.editavel) << c.ambiente << c.prefeitura;
  }
}

TEST_F(LgLugares, PaisesComQuatroDigitosSemIntegracao)
{
  TPaisBO bo(escrita());
  EXPECT_EQ(TPaisBO::FCodigoNormalizado("105"), "0105");
  EXPECT_FALSE(bo.FExisteAlgum());
  // Stored as 0105 and BRASIL, as the final list shows: the code is padded and the name put in
  // upper case.
  bo.PInclui({"105", "brasil"});
  bo.PInclui({"0249", "ESTADOS UNIDOS"});
  bo.PInclui({"0250", "BRASIL"}); // the name may repeat
  struct Caso {
    const char* codigo;
    const char* modo;
    QString mensagem;
    const char* normalizado;
  };
  // The code comes back padded even when it is refused, as "9" does with "0009", but an empty code
  // stays empty and does not become 0000.
  for (const auto& c : {Caso{"", "I", msgpais::kCodigoBranco, ""}, Caso{"105", "I", msgpais::kJaCadastrado, "0105"},
                        Caso{"9", "A", msgpais::kNaoCadastrado, "0009"}, Caso{"249", "E", "", "0249"}}) {
    QString codigo = c.codigo;
    EXPECT_EQ(bo.FValidaCodigo(codigo, c.modo), c.mensagem) << c.codigo;
    EXPECT_EQ(codigo, c.normalizado);
  }
  EXPECT_EQ(mensagemDe([&] { bo.PInclui({"300", " "}); }), msgpais::kNomeBranco);
  // Countries are altered by code alone, with no copy of what the user saw, so there is no check
  // for a change made meanwhile. Both calls accept codes without the leading zero.
  bo.PAltera({"249", "EUA"});
  bo.PExclui("250");
  EXPECT_EQ(lista("SELECT CODPAIS || '=' || NOMEPAIS AS C FROM PAISES ORDER BY CODPAIS"), "0105=BRASIL,0249=EUA");
  // Stays at 0 even with IntegracaoAtiva on: saves of countries are not recorded there.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG"), 0);
}

// Two workstations change the same city: exactly one wins.
TEST_F(LgLugares, DuasEstacoesAlteramAMesmaCidade)
{
  TCidadeBO bo1(escrita());
  TCidadeBO bo2(conexao());
  // Both changes start from this one reading, taken before either save, as when two users have the
  // same city open.
  const TCidade vista = *bo1.FBusca("00042");
  TCidade a = vista;
  a.cidade = "SANTA RITA A";
  TCidade b = vista;
  b.cidade = "SANTA RITA B";
  bo1.PAltera(vista, a);
  // The first save changed the name, so the stored row no longer matches vista and the second
  // station is refused.
  EXPECT_EQ(mensagemDe([&] { bo2.PAltera(vista, b); }), msgcidade::kAlteradaPorOutro.arg("00042"));
  EXPECT_EQ(lista("SELECT CIDADE AS C FROM CIDADES WHERE CODCIDADE = '00042'"), "SANTA RITA A");
  // The refused name must not reach the postal codes either; a renaming done outside the refused
  // save would show here.
  EXPECT_EQ(lista("SELECT CIDADE AS C FROM CEP WHERE UF = 'RJ'"), "SANTA RITA A");
}

} // namespace
