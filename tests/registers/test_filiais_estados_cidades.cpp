// The branch, state and city records: what the DAOs read, which columns they
// require, how older databases load, and the shared services.
#include "UBancoTeste.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/sessao/UCidades.h"
#include "core/sessao/UCidadesBO.h"
#include "core/sessao/UCidadesDao.h"
#include "core/sessao/UEstados.h"
#include "core/sessao/UEstadosDao.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/UFiliaisDao.h"
#include "core/sessao/UFilialBO.h"
#include <gtest/gtest.h>

namespace {

// Every test starts from two contrasting branches: '02', whose state and city are both registered,
// and '01', whose state and city codes match no row. The tests assert exact counts, codes and
// orders, so a row added here can change the expected results of several of them.
class Filiais : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    // Cleared because the list tests expect exactly the two branches below. ESTADOS and CIDADES
    // are not cleared, so the count of two states also relies on the base starting without any.
    executar("delete from FILIAIS");
    executar("insert into ESTADOS (ESTADO, ALIQICM, ALIQICMSST, BASEICMSST, MVA, USACONVENIOICMS5291, "
             "DESCBASEICMSST, DESCABATEICMS) values ('SP', 18, 12, 3, 40, 1, 1, 0)");
    executar("insert into ESTADOS (ESTADO, ALIQICM) values ('MG', 18)");
    executar("insert into CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO, CODSIAFI, ALIQIRRF, ALIQIRRFPROD) "
             "values ('00001', 'SAO PAULO', 'SP', '3550308', '7107', 1.5, 1)");
    executar("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00002', 'CAMPINAS', 'SP')");
    executar("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00003', 'BELO HORIZONTE', 'MG')");
    // Code and name disagree on purpose: 00004 AMERICANA must list before 00002 CAMPINAS, which a
    // sort by code would get wrong.
    executar("insert into CIDADES (CODCIDADE, CIDADE, ESTADO) values ('00004', 'AMERICANA', 'SP')");
    // The logo has a zero byte in the middle, so a read that stopped there would return FF alone.
    // The two ISS indicators hold text, '2' and 'X', to exercise their conversion to integers.
    executar("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA, CGC, ESTADO, CODCIDADE, ABERTOINICIO, ORDEMDIARIO, "
             "INDEXIGIBILIDADEISS, INDINCENTIVOFISCAL, OBSERVACAONF, LOGOFILIAL) values ('02', 'SEGUNDA', "
             "'11.222.333/0001-81', 'SP', '00001', '2024-01-01', 7, '2', 'X', 'OBS', x'FF00D8')");
    executar("insert into FILIAIS (CODEMPRESA, NOMEEMPRESA, ESTADO, CODCIDADE) values ('01', 'MATRIZ', 'RJ', '99999')");
  }
  TFiliaisDao dao() { return TFiliaisDao(conexao()); }
};

TEST_F(Filiais, BuscaFilialLeAsColunasACidadeEOEstado)
{
  auto f = dao().BuscaFilial("02");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->GetCodempresa(), "02");
  EXPECT_EQ(f->GetNomeempresa(), "SEGUNDA");
  EXPECT_EQ(f->GetCgc(), "11.222.333/0001-81");
  EXPECT_EQ(f->GetAbertoinicio().date(), QDate(2024, 1, 1));
  EXPECT_FALSE(f->GetAbertofim().isValid());  // null: zero
  EXPECT_EQ(f->GetOrdemdiario(), 7);
  EXPECT_EQ(f->GetObservacaonf(), "OBS");
  EXPECT_EQ(f->GetLogofilial(), QByteArray::fromHex("FF00D8"));
  EXPECT_EQ(f->GetINDEXIGIBILIDADEISS(), 2);
  EXPECT_EQ(f->GetINDINCENTIVOFISCAL(), 0);  // not a number
  EXPECT_EQ(f->GetFilialativa(), "S");        // the schema's default
  // The insert names neither this column nor CARACTERISTICA_TRIBUTARIA, so 1 and 99 are what a row
  // gets when nobody fills them in.
  EXPECT_EQ(f->GetGeraRetencaoISS(), 1);
  EXPECT_EQ(f->GetCaracteristica_Tributaria(), 99);
  ASSERT_TRUE(f->GetCidade());
  EXPECT_EQ(f->GetCidade()->GetCidade(), "SAO PAULO");
  EXPECT_EQ(f->GetCidade()->GetCodmunicipio(), "3550308");
  EXPECT_EQ(f->GetCidade()->Codsiafi, "7107");
  EXPECT_DOUBLE_EQ(f->GetCidade()->Aliqirrf, 1.5);
  ASSERT_TRUE(f->GetUF());
  EXPECT_DOUBLE_EQ(f->GetUF()->GetAliqicm(), 18);
  EXPECT_DOUBLE_EQ(f->GetUF()->Mva, 40);
  EXPECT_TRUE(f->GetUF()->Descbaseicmsst);
  EXPECT_FALSE(f->GetUF()->Descabateicms);
  EXPECT_EQ(dao().BuscaCnpj("02"), "11.222.333/0001-81");
}

TEST_F(Filiais, FilialSemCidadeOuEstadoCarregaSemEles)
{
  auto f = dao().BuscaFilial("01");
  ASSERT_TRUE(f);
  // An unmatched code leaves a null pointer and raises no error, so callers must test both links
  // before using them.
  EXPECT_EQ(f->GetCidade(), nullptr);
  EXPECT_EQ(f->GetUF(), nullptr);
}

TEST_F(Filiais, AusenteENenhuma)
{
  EXPECT_EQ(dao().BuscaFilial("77"), nullptr);
  EXPECT_EQ(TFilialBO::get()->BuscaFilial("77"), nullptr);
  EXPECT_EQ(dao().BuscaCnpj("77"), "");
  // A filter that matches nothing gives a null list, not an empty one, so the pointer must be
  // checked before Count.
  EXPECT_EQ(dao().ListaFiliais("CODEMPRESA = '77'", {}), nullptr);
  TFiliais nova;
  EXPECT_EQ(nova.GetCaracteristica_Tributaria(), 99);
  EXPECT_NE(nova.GetCidade(), nullptr);  // a new branch holds an empty city and state
  EXPECT_NE(nova.GetUF(), nullptr);
}

TEST_F(Filiais, ListaFiliaisFiltroEOrdem)
{
  // The filter and the order are accepted with or without their leading WHERE and ORDER BY. With
  // both empty, '01' still comes before '02', although '02' was inserted first.
  const struct {
    const char* filtro;
    const char* ordem;
    QStringList codigos;
  } casos[] = {
    {"", "", {"01", "02"}},
    {"", "FILIAIS.NOMEEMPRESA DESC", {"02", "01"}},
    {"ESTADO = 'SP'", "", {"02"}},
    {"WHERE ESTADO = 'RJ'", "ORDER BY CODEMPRESA", {"01"}},
  };
  for (const auto& c : casos) {
    auto lista = TFilialBO::get()->ListaFiliais(c.filtro, c.ordem);
    ASSERT_TRUE(lista) << c.filtro;
    QStringList codigos;
    for (int i = 0; i < lista->Count(); ++i) codigos << lista->Items(i)->GetCodempresa();
    EXPECT_EQ(codigos, c.codigos) << c.filtro << " / " << c.ordem;
  }
}

TEST_F(Filiais, BaseAntigaSemColunasNovas)
{
  executar("alter table FILIAIS drop CARACTERISTICA_TRIBUTARIA");
  executar("alter table FILIAIS drop GERARETENCAOISS");
  auto f = dao().BuscaFilial("02");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->GetCaracteristica_Tributaria(), 99);
  // A missing column does not take the schema's default: this reads 0 here, against 1 when the
  // column exists, while the tax characteristic stays 99 either way.
  EXPECT_EQ(f->GetGeraRetencaoISS(), 0);
}

TEST_F(Filiais, ColunaExigidaAusenteEErroEOBOEmbrulha)
{
  executar("alter table FILIAIS drop ORDEMRAZAO");
  EXPECT_EQ(mensagemDe([&] { dao().BuscaFilial("02"); }), "Campo 'ORDEMRAZAO' não encontrado");
  // The service keeps the DAO's text and puts its own context before it, joined by a carriage
  // return. The lookup's context quotes the branch code; the list has none to quote.
  EXPECT_EQ(mensagemDe([&] { TFilialBO::get()->BuscaFilial("02"); }),
            "Falha ao buscar dados da Filial \"02\".\rCampo 'ORDEMRAZAO' não encontrado");
  EXPECT_EQ(mensagemDe([&] { TFilialBO::get()->ListaFiliais(); }),
            "Falha ao buscar lista de filiais.\rCampo 'ORDEMRAZAO' não encontrado");
}

TEST_F(Filiais, EstadosColunasExigidas)
{
  TEstadosDao estados(conexao());
  auto lista = estados.Listar();
  ASSERT_TRUE(lista);
  EXPECT_EQ(lista->Count(), 2);
  auto mg = estados.BuscaEstado("MG");
  ASSERT_TRUE(mg);
  EXPECT_EQ(mg->Usaconvenioicms5291, 0);
  EXPECT_EQ(estados.BuscaEstado("XX"), nullptr);

  executar("alter table ESTADOS drop DESCABATEICMS");
  EXPECT_TRUE(estados.BuscaEstado("SP"));  // optional for a lookup
  EXPECT_EQ(mensagemDe([&] { estados.Listar(); }), "Campo 'DESCABATEICMS' não encontrado");
  // DESCABATEICMS is still absent at this point, yet the lookup complains only of MVA: the lookup
  // and the list require different sets of columns.
  executar("alter table ESTADOS drop MVA");
  EXPECT_EQ(mensagemDe([&] { estados.BuscaEstado("SP"); }), "Campo 'MVA' não encontrado");
  executar("delete from ESTADOS");
  // Both columns return before the last call; otherwise Listar would raise its missing-column
  // error and never reach the empty-table result, which is null.
  executar("alter table ESTADOS add MVA DOUBLE PRECISION");
  executar("alter table ESTADOS add DESCABATEICMS DOUBLE PRECISION");
  EXPECT_EQ(estados.Listar(), nullptr);
}

TEST_F(Filiais, CidadesEmOrdemDeEstadoNomeECodigo)
{
  auto lista = TCidadesBO::get()->ListaCidades();
  ASSERT_TRUE(lista);
  QStringList nomes;
  for (int i = 0; i < lista->Count(); ++i) nomes << lista->Items(i)->GetCidade();
  // State decides first, so MG's only city leads; the three SP cities then follow by name.
  EXPECT_EQ(nomes, QStringList({"BELO HORIZONTE", "AMERICANA", "CAMPINAS", "SAO PAULO"}));
  EXPECT_EQ(TCidadesBO::get(), TCidadesBO::getInstancia());
}

TEST_F(Filiais, CidadeDeBaseSemAliquotaDeProdutos)
{
  executar("alter table CIDADES drop ALIQIRRFPROD");
  TCidadesDao cidades(conexao());
  auto c = cidades.BuscaCidade("00001");
  ASSERT_TRUE(c);
  EXPECT_DOUBLE_EQ(c->Aliqirrf, 1.5);
  // The row held 1 before the column was dropped; a lookup without the column reads 0 and still
  // loads the other rate.
  EXPECT_DOUBLE_EQ(c->Aliqirrfprod, 0);
  EXPECT_EQ(cidades.BuscaCidade("12345"), nullptr);
  // The list insists on the column that the lookup tolerates, and its message carries an extra
  // "\rException" line that the state list's message does not have.
  EXPECT_EQ(mensagemDe([&] { cidades.Listar(); }), "Campo 'ALIQIRRFPROD' não encontrado\rException");
  // Branches go before cities because '02' still refers to city 00001.
  executar("delete from FILIAIS");
  executar("delete from CIDADES");
  executar("alter table CIDADES add ALIQIRRFPROD DOUBLE PRECISION");
  EXPECT_EQ(cidades.Listar(), nullptr);
}

} // namespace
