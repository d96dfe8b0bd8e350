// The parameter service on a real database: what it keeps and when it reads
// again, the branch switch, the failure texts, and the key-value writers.
#include "UBancoTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConsulta.h"
#include "core/sessao/USessao.h"
#include "params/UParaDiv.h"
#include "params/UParaDivDao.h"
#include "params/UParaDivEmp.h"
#include "params/UParaDivEmpDao.h"
#include "params/UParacad.h"
#include "params/UParafat.h"
#include "params/UParamecf.h"
#include "params/UParametrosBO.h"
#include "params/UParamdav.h"
#include "params/UParamtrocas.h"
#include "params/UParanfce.h"
#include "params/UParanfe.h"
#include "params/UParanfse.h"
#include "params/UParatlm.h"
#include "params/UPerfilimposto_config.h"
#include <functional>

class ParametrosBO : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    TParametrosBO::DestroyInstancia();
  }
  void TearDown() override
  {
    TParametrosBO::DestroyInstancia();
    TesteComBanco::TearDown();
  }
  TParametrosBO* bo() { return TParametrosBO::get(); }

  void novaFilial(const QString& codigo) { executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA) VALUES ('" + codigo + "', 'FILIAL " + codigo + "')"); }
};

TEST_F(ParametrosBO, TabelaDeLinhaUnicaELidaUmaVezEGuardadaAteOServicoSerDescartado)
{
  executar("UPDATE PARACAD SET USARLOG = 'S', ANOBASE = 1950");
  auto primeiro = bo()->getParaCad();
  ASSERT_TRUE(primeiro);
  EXPECT_EQ("S", primeiro->GetUsarlog());
  EXPECT_EQ(1950, primeiro->GetAnobase());

  executar("UPDATE PARACAD SET USARLOG = 'N'");
  EXPECT_EQ(primeiro, bo()->getParaCad()) << "served from memory, not read again";
  EXPECT_EQ("S", bo()->getParaCad()->GetUsarlog());

  TParametrosBO::DestroyInstancia();
  auto depois = TParametrosBO::get()->getParaCad();
  EXPECT_EQ("N", depois->GetUsarlog()) << "a new instance reads the table again";
  EXPECT_EQ("S", primeiro->GetUsarlog()) << "the record handed out before stays valid";
}

TEST_F(ParametrosBO, TabelaVaziaNaoFicaGuardadaEELidaDeNovo)
{
  struct Caso {
    const char* tabela;
    std::function<bool(TParametrosBO*)> temRegistro;
  };
  const Caso casos[] = {
    {"PARACAD", [](TParametrosBO* b) { return b->getParaCad() != nullptr; }},
    {"PARAFAT", [](TParametrosBO* b) { return b->getParaFat() != nullptr; }},
    {"PARATLM", [](TParametrosBO* b) { return b->getParaTlm() != nullptr; }},
    {"PARAMTROCAS", [](TParametrosBO* b) { return b->getParamTrocas() != nullptr; }},
  };
  executar(teste::kSemGuardaParatlm);
  for (const Caso& c : casos) {
    executar("DELETE FROM " + QLatin1String(c.tabela));
    EXPECT_FALSE(c.temRegistro(bo())) << c.tabela;
    executar("INSERT INTO " + QLatin1String(c.tabela) + " DEFAULT VALUES");
    EXPECT_TRUE(c.temRegistro(bo())) << c.tabela << ": read again while the slot is empty";
  }
}

TEST_F(ParametrosBO, PerfilDeImpostoVazioDaUmRegistroDesligadoENaoLeDeNovo)
{
  executar("DELETE FROM PERFILIMPOSTO_CONFIG");
  auto p = bo()->getPerfilImpostoConfig();
  ASSERT_TRUE(p);
  EXPECT_FALSE(p->GetObrigaPerfilImposto());
  EXPECT_FALSE(p->GetUsasegmento());
  executar("INSERT INTO PERFILIMPOSTO_CONFIG (OBRIGAPERFILIMPOSTO, USASEGMENTO) VALUES (1, 1)");
  EXPECT_EQ(p, bo()->getPerfilImpostoConfig());
  EXPECT_FALSE(bo()->getPerfilImpostoConfig()->GetUsasegmento());
  TConexao::get()->descartarConexao();
  executar("DROP TABLE PERFILIMPOSTO_CONFIG");
  EXPECT_EQ(p, bo()->getPerfilImpostoConfig()) << "the stand-in is kept: the table is not read again";
}

TEST_F(ParametrosBO, TabelaPorFilialGuardaAFilialPedidaELeDeNovoAoTrocar)
{
  novaFilial("02");
  executar("INSERT INTO PARANFE (CODEMPRESA, VERSAOLAYOUT) VALUES ('01', '4.00')");
  executar("INSERT INTO PARANFE (CODEMPRESA, VERSAOLAYOUT) VALUES ('02', '3.10')");

  auto a = bo()->getParaNFe("01");
  EXPECT_EQ("4.00", a->GetVersaolayout());
  executar("UPDATE PARANFE SET VERSAOLAYOUT = '9.99' WHERE CODEMPRESA = '01'");
  EXPECT_EQ(a, bo()->getParaNFe("01")) << "same branch: kept";

  auto b = bo()->getParaNFe("02");
  EXPECT_EQ("3.10", b->GetVersaolayout()) << "another branch: read";
  auto a2 = bo()->getParaNFe("01");
  EXPECT_EQ("9.99", a2->GetVersaolayout()) << "back to the first branch: read again";
  EXPECT_EQ("4.00", a->GetVersaolayout()) << "the replaced record stays valid for its holder";

  auto semLinha = bo()->getParaNFe("07");
  ASSERT_TRUE(semLinha) << "PARANFE gives an empty record for a branch without a row";
  EXPECT_TRUE(semLinha->GetCodempresa().isEmpty());
  EXPECT_TRUE(semLinha->GetTipoambiente().isEmpty());
  executar("INSERT INTO PARANFE (CODEMPRESA, TIPOAMBIENTE) VALUES ('07', '2')");
  EXPECT_EQ("2", bo()->getParaNFe("07")->GetTipoambiente()) << "an empty record is read again next time";

  EXPECT_FALSE(bo()->getParaNFCe("01")) << "PARANFCE: none for a branch without a row";
  executar("INSERT INTO PARANFCE (CODEMPRESA, VERSAOLAYOUT) VALUES ('01', '4.00')");
  EXPECT_EQ("4.00", bo()->getParaNFCe("01")->GetVersaolayout());
  EXPECT_FALSE(bo()->getParamDav("01"));
  executar("INSERT INTO PARAMDAV (CODEMPRESA, TPODAV) VALUES ('01', '051')");
  EXPECT_EQ("051", bo()->getParamDav("01")->GetTpodav());
}

TEST_F(ParametrosBO, TabelasDaFilialLogadaFicamComAFilialDaPrimeiraLeitura)
{
  novaFilial("02");
  executar("INSERT INTO PARAMECF (CODEMPRESA, UTILIZAPAFECF) VALUES ('01', 'S')");
  executar("INSERT INTO PARAMECF (CODEMPRESA, UTILIZAPAFECF) VALUES ('02', 'N')");
  executar("INSERT INTO PARANFSE (CODEMPRESA, INTEGG2KA) VALUES ('01', 'A')");
  TSessao::get()->setFilialLogada("01");
  EXPECT_EQ("S", bo()->getParamEcf()->GetUtilizapafecf());
  EXPECT_EQ("A", bo()->getParaNfse()->GetIntegg2ka());
  TSessao::get()->setFilialLogada("02");
  EXPECT_EQ("S", bo()->getParamEcf()->GetUtilizapafecf()) << "kept after the branch switch";
  TParametrosBO::DestroyInstancia();
  EXPECT_EQ("N", TParametrosBO::get()->getParamEcf()->GetUtilizapafecf());
  EXPECT_EQ("N", TParamecf::GetUtilizapafecf(nullptr)) << "asked of a missing record";

  TParametrosBO::DestroyInstancia();
  TSessao::get()->setFilialLogada("ZZ");
  EXPECT_EQ("Falha ao buscar ParamECF.\rFilial Logada não definida.", mensagemDe([&] { bo()->getParamEcf(); }));
  EXPECT_EQ("Falha ao buscar paraNfse.\rFilial Logada não definida.", mensagemDe([&] { bo()->getParaNfse(); }));
}

TEST_F(ParametrosBO, FalhaDeLeituraLevaONomeDaTabelaENadaFicaGuardado)
{
  struct Caso {
    const char* tabela;
    const char* coluna; // read unconditionally
    const char* mensagem;
    std::function<void(TParametrosBO*)> ler;
  };
  const Caso casos[] = {
    {"PARACAD", "USARLOG", "Falha ao buscar paracad.\r", [](TParametrosBO* b) { b->getParaCad(); }},
    {"PARAFAT", "FORMULAPV", "Falha ao buscar parafat.\r", [](TParametrosBO* b) { b->getParaFat(); }},
    // ALIQUOTAINSS is the last column read without looking for it first.
    {"PARATLM", "ALIQUOTAINSS", "Falha ao buscar paratlm.\r", [](TParametrosBO* b) { b->getParaTlm(); }},
    {"PARAPAG", "NUMEROAP", "Falha ao buscar parapag.\r", [](TParametrosBO* b) { b->getParaPag(); }},
    {"PARAREC", "TIPOJUROS", "Falha ao buscar pararec.\r", [](TParametrosBO* b) { b->getParaRec(); }},
    {"PARABAN", "TIPOJUROS", "Falha ao buscar ParaBan.\r", [](TParametrosBO* b) { b->getParaBanco(); }},
    {"PARAPESQ", "CHAVE1", "Falha ao buscar paraPesq.\r", [](TParametrosBO* b) { b->getParaPesq(); }},
    {"PARANFE", "VERSAOLAYOUT", "Falha ao buscar paranfe.\r", [](TParametrosBO* b) { b->getParaNFe("01"); }},
    {"PARANFCE", "TIMEOUTTRANSMISSAO", "Falha ao buscar ParaNFCE.\r", [](TParametrosBO* b) { b->getParaNFCe("01"); }},
    {"PARANFSE", "CODIGOTRIBUTACAOMUNICIPIO", "Falha ao buscar paraNfse.\r", [](TParametrosBO* b) { b->getParaNfse(); }},
    {"PARAMECF", "IMPRIMEREFERENCIA", "Falha ao buscar ParamECF.\r", [](TParametrosBO* b) { b->getParamEcf(); }},
  };
  for (const Caso& c : casos) {
    executar("ALTER TABLE " + QLatin1String(c.tabela) + " DROP " + QLatin1String(c.coluna));
  }
  TConexao::get()->descartarConexao();
  for (const char* t : {"PARANFE", "PARANFCE", "PARANFSE", "PARAMECF"})
    executar("INSERT INTO " + QLatin1String(t) + " (CODEMPRESA) VALUES ('01')");
  TSessao::get()->setFilialLogada("01");
  for (const Caso& c : casos) {
    const QString m = mensagemDe([&] { c.ler(bo()); });
    EXPECT_TRUE(m.startsWith(QString::fromUtf8(c.mensagem))) << c.tabela << ": " << m.toStdString();
    EXPECT_TRUE(m.contains(QLatin1String(c.coluna))) << c.tabela << ": the cause follows: " << m.toStdString();
    EXPECT_TRUE(mensagemDe([&] { c.ler(bo()); }).startsWith(QString::fromUtf8(c.mensagem))) << "nothing was kept";
  }
}

TEST_F(ParametrosBO, ErroDeParamTrocasChegaSemEmbrulho)
{
  executar("ALTER TABLE PARAMTROCAS DROP CONSIDERAACRESCIMO");
  TConexao::get()->descartarConexao();
  const QString m = mensagemDe([&] { bo()->getParamTrocas(); });
  EXPECT_FALSE(m.startsWith(QLatin1String("Falha ao buscar"))) << m.toStdString();
  EXPECT_TRUE(m.contains(QLatin1String("CONSIDERAACRESCIMO"))) << m.toStdString();
}

TEST_F(ParametrosBO, ParaDivLeSempreDeNovoENuncaDaNulo)
{
  auto ausente = bo()->getParaDiv("NAO_EXISTE");
  ASSERT_TRUE(ausente);
  EXPECT_TRUE(ausente->GetIdDescricao().isEmpty());
  EXPECT_TRUE(ausente->GetCampoString().isEmpty());
  EXPECT_EQ(0, ausente->GetCampoInteger());
  EXPECT_FALSE(ausente->GetCampoDate().isValid());

  executar("INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPOINTEGER) VALUES ('ABC', 'I', 7)");
  EXPECT_EQ(7, bo()->getParaDiv("ABC")->GetCampoInteger());
  executar("UPDATE PARADIV SET CAMPOINTEGER = 8 WHERE ID_DESCRICAO = 'ABC'");
  EXPECT_EQ(8, bo()->getParaDiv("ABC")->GetCampoInteger()) << "read afresh at each call";
  EXPECT_TRUE(bo()->getParaDiv("abc")->GetIdDescricao().isEmpty()) << "the key is compared as given";

  executar("INSERT INTO PARADIV (ID_DESCRICAO, TIPO) VALUES ('NULO', 'I')");
  EXPECT_EQ(0, bo()->getParaDiv("NULO")->GetCampoInteger());

  EXPECT_FALSE(bo()->getParaDivEmp("01", "NAO_EXISTE"));
  EXPECT_EQ(QString(), TParaDivEmp::GetCampoString(nullptr));
  EXPECT_EQ(0, TParaDivEmp::GetCampoInteger(nullptr));
  EXPECT_EQ(0.0, TParaDivEmp::GetCampoFloat(nullptr));
  executar("INSERT INTO PARADIVEMP (ID_CODEMPRESA, ID_DESCRICAO, TIPO, CAMPOINTEGER) VALUES ('01', 'UTILIZADAV', 'I', 1)");
  auto um = bo()->getParaDivEmp("01", "UTILIZADAV");
  auto outro = bo()->getParaDivEmp("01", "UTILIZADAV");
  EXPECT_EQ(1, TParaDivEmp::GetCampoInteger(um.get()));
  EXPECT_NE(um, outro) << "each call gives a fresh record; both stay valid";
}

TEST_F(ParametrosBO, SetParaDivConverteOValorPelaLetraDoTipo)
{
  struct Caso {
    const char* chave;
    const char* tipo;
    QVariant valor;
    const char* tipoGravado;
    const char* coluna;
    QVariant esperado;
  };
  const Caso casos[] = {
    {"chave", "i", "12", "I", "CAMPOINTEGER", 12.0},
    {"chave", "S", "abc", "S", "CAMPOSTRING", "ABC"},
    {"chave", "c", "s", "C", "CAMPOCHAR", "S"},
    {"chave", "B", "texto longo", "B", "CAMPOBLOB", "TEXTO LONGO"},
    {"chave", "F", "1,5", "F", "CAMPOFLOAT", 1.5},
    {"chave", "D", "03/09/2018 10:11:12", "D", "CAMPODATE", QDateTime(QDate(2018, 9, 3), QTime(10, 11, 12))},
    {"chave", "X", "abc", "X", "CAMPOSTRING", ""},
  };
  for (const Caso& c : casos) {
    bo()->setParaDiv(QLatin1String(c.chave), QLatin1String(c.tipo), c.valor);
    EXPECT_EQ(QLatin1String(c.tipoGravado), valor("SELECT TIPO FROM PARADIV WHERE ID_DESCRICAO = 'CHAVE'").toString()) << c.tipo;
    EXPECT_EQ(c.esperado, valor("SELECT " + QLatin1String(c.coluna) + " FROM PARADIV WHERE ID_DESCRICAO = 'CHAVE'")) << c.tipo;
    EXPECT_EQ(1, valor("SELECT COUNT(*) FROM PARADIV WHERE ID_DESCRICAO = 'CHAVE'").toInt());
  }
}

TEST_F(ParametrosBO, ParaDivGravaComUpdateOrInsertSubstituindoTodasAsColunas)
{
  TParaDiv r;
  r.SetIdDescricao("dias");
  r.SetTipo("S");
  r.SetCampoString("VALOR ANTIGO");
  r.SetCampoFloat(3.5);
  TParaDivDao dao(conexao());
  ASSERT_TRUE(dao.Gravar(r));
  EXPECT_EQ("DIAS", valor("SELECT ID_DESCRICAO FROM PARADIV WHERE ID_DESCRICAO = 'DIAS'").toString()) << "the setter upper-cases";

  TParaDiv novo;
  novo.SetIdDescricao("DIAS");
  novo.SetTipo("I");
  novo.SetCampoInteger(5);
  ASSERT_TRUE(dao.Gravar(novo));
  EXPECT_EQ(1, valor("SELECT COUNT(*) FROM PARADIV WHERE ID_DESCRICAO = 'DIAS'").toInt());
  EXPECT_EQ(5.0, valor("SELECT CAMPOINTEGER FROM PARADIV WHERE ID_DESCRICAO = 'DIAS'"));
  EXPECT_EQ(QString(), valor("SELECT CAMPOSTRING FROM PARADIV WHERE ID_DESCRICAO = 'DIAS'").toString());
  EXPECT_EQ(0.0, valor("SELECT CAMPOFLOAT FROM PARADIV WHERE ID_DESCRICAO = 'DIAS'"));
  EXPECT_EQ(QDateTime(QDate(1899, 12, 30), QTime(0, 0)), valor("SELECT CAMPODATE FROM PARADIV WHERE ID_DESCRICAO = 'DIAS'"))
    << "date zero is written as 30.12.1899";
  EXPECT_FALSE(dao.Buscar("DIAS")->GetCampoDate().isValid()) << "and reads back as date zero";
}

TEST_F(ParametrosBO, ValorQueNaoConverteNaoGravaNada)
{
  for (const char* tipo : {"I", "F", "D"}) {
    EXPECT_THROW(bo()->setParaDiv("RUIM", QLatin1String(tipo), "abc"), EConversao) << tipo;
    EXPECT_THROW(bo()->setParaDivEmp("01", "RUIM", QLatin1String(tipo), "abc", {}, 0), EConversao) << tipo;
  }
  EXPECT_EQ(0, valor("SELECT COUNT(*) FROM PARADIV WHERE ID_DESCRICAO = 'RUIM'").toInt());
  EXPECT_EQ(0, valor("SELECT COUNT(*) FROM PARADIVEMP WHERE ID_DESCRICAO = 'RUIM'").toInt());
}

TEST_F(ParametrosBO, ChavesComSenhaNoNomePassamPelaMaiusculaEOsSegredosPeloDao)
{
  // A key whose name holds SENHA, URL or TOKEN may be a flag: setParaDiv
  // stores it like any other, upper-cased.
  for (const char* chave : {"PEDESENHASAIDAPDV", "ZIVHUBAPIDATAANALYTICS_URL", "ZIVHUBAPIDATAANALYTICS_TOKEN"}) {
    bo()->setParaDiv(QLatin1String(chave), "c", "s");
    EXPECT_EQ("S", bo()->getParaDiv(QLatin1String(chave))->GetCampoChar()) << chave;
    EXPECT_EQ("C", bo()->getParaDiv(QLatin1String(chave))->GetTipo()) << chave;
  }
  // A value whose case matters goes through the DAO, which keeps it as given.
  TParaDiv r;
  r.SetIdDescricao("ZIVHUBAPIDATAANALYTICS_URL");
  r.SetTipo("S");
  r.SetCampoString("https://Servidor/Caminho?t=AbC");
  TParaDivDao(conexao()).Gravar(r);
  EXPECT_EQ("https://Servidor/Caminho?t=AbC", bo()->getParaDiv("ZIVHUBAPIDATAANALYTICS_URL")->GetCampoString());
  EXPECT_EQ(1, valor("SELECT COUNT(*) FROM PARADIV WHERE ID_DESCRICAO = 'ZIVHUBAPIDATAANALYTICS_URL'").toInt());
}

TEST_F(ParametrosBO, SetParaDivEmpGuardaDataSemHoraLegendaEPainel)
{
  bo()->setParaDivEmp("01", "dt_so_data", "D", "03/09/2018", {}, 0);
  EXPECT_EQ(QDateTime(QDate(2018, 9, 3), QTime(0, 0)), bo()->getParaDivEmp("01", "DT_SO_DATA")->GetCampoDate());
  bo()->setParaDivEmp("01", "dt_nota", "d", "03/09/2018 10:11:12", "NOTA TÉCNICA", 1);
  auto r = bo()->getParaDivEmp("01", "DT_NOTA");
  ASSERT_TRUE(r);
  EXPECT_EQ(QDateTime(QDate(2018, 9, 3), QTime(0, 0)), r->GetCampoDate());
  EXPECT_EQ("D", r->GetTipo());
  EXPECT_EQ("NOTA TÉCNICA", r->GetLegenda());
  EXPECT_EQ(1, r->GetUtilizaPainelRegras());

  bo()->setParaDivEmp("01", "TEXTO", "B", "Misto", {}, 0);
  EXPECT_EQ("Misto", bo()->getParaDivEmp("01", "TEXTO")->GetCampoBlob()) << "kept as given by default";
  bo()->setParaDivEmp("01", "TEXTO", "B", "Misto", {}, 0, nullptr, true);
  EXPECT_EQ("MISTO", bo()->getParaDivEmp("01", "TEXTO")->GetCampoBlob());
}

TEST_F(ParametrosBO, ChaveGravadaSemConexaoVaiPelaConexaoCompartilhada)
{
  // An instance on a connection of its own, inside that connection's
  // transaction: a writer given no connection writes on the shared one.
  conexao()->iniciarTransacao();
  auto propria = TParametrosBO::NovaInstancia(conexao());
  propria->setParaDiv("SEM_CONEXAO", "I", 1);
  propria->setParaDivEmp("01", "SEM_CONEXAO", "I", 1, {}, 0);
  propria->setParaDiv("NA_TRANSACAO", "I", 1, conexao());
  propria->setParaDivEmp("01", "NA_TRANSACAO", "I", 1, {}, 0, conexao());
  conexao()->cancelar();
  EXPECT_EQ(1, valor("SELECT COUNT(*) FROM PARADIV WHERE ID_DESCRICAO = 'SEM_CONEXAO'").toInt());
  EXPECT_EQ(1, valor("SELECT COUNT(*) FROM PARADIVEMP WHERE ID_DESCRICAO = 'SEM_CONEXAO'").toInt());
  EXPECT_EQ(0, valor("SELECT COUNT(*) FROM PARADIV WHERE ID_DESCRICAO = 'NA_TRANSACAO'").toInt());
  EXPECT_EQ(0, valor("SELECT COUNT(*) FROM PARADIVEMP WHERE ID_DESCRICAO = 'NA_TRANSACAO'").toInt());
}

TEST_F(ParametrosBO, ParaDivEmpSemLegendaEPainelAindaLeMasNaoGrava)
{
  executar("INSERT INTO PARADIVEMP (ID_CODEMPRESA, ID_DESCRICAO, TIPO, CAMPOSTRING, LEGENDA, UTILIZA_PAINEL_REGRAS) "
           "VALUES ('01', 'K', 'S', 'V', 'L', 1)");
  executar("ALTER TABLE PARADIVEMP DROP LEGENDA");
  executar("ALTER TABLE PARADIVEMP DROP UTILIZA_PAINEL_REGRAS");
  auto r = bo()->getParaDivEmp("01", "K");
  ASSERT_TRUE(r);
  EXPECT_EQ("V", r->GetCampoString());
  EXPECT_EQ(QString(), r->GetLegenda());
  EXPECT_EQ(0, r->GetUtilizaPainelRegras());
  const QString m = mensagemDe([&] { bo()->setParaDivEmp("01", "K", "S", "x", {}, 0); });
  EXPECT_TRUE(m.startsWith(QStringLiteral("Ocorreu um erro ao tentar inserir ou atualizar os dados da TParaDivEmpDao.\rMotivo: ")))
    << m.toStdString();
}
