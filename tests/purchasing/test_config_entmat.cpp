// The entry settings: the row checks of the CT-e versions and schema files,
// the version normalisation, the store of both pages in one transaction (a
// refusal writes nothing, a failure at each statement leaves the tables as
// they were), codes from the generators, one set for the database, and two
// workstations storing the same version at once.
#include "UFalhaEmCadaComando.h"
#include "UOutraEstacao.h"
#include "UTesteMateriais.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "purchasing/entry/UConfigEntMat.h"
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

using namespace entmat;

namespace {

// These names must exist in the test data folder, as SetUp copies them from there. Their position
// gives the order of use: the first gets 1, the second 2.
const QStringList kXsds = {QStringLiteral("procCTe_v3.00.xsd"), QStringLiteral("cteTiposBasico_v3.00.xsd")};

// The checks look at real folders and files, so the fixture keeps a temporary folder with copies
// of the schemas. versao and opcoes build valid input that each case then spoils or changes, and
// linhas reads the tables back to see what was stored.
class ConfigEntMat : public TesteMateriais {
protected:
  void SetUp() override
  {
    TesteMateriais::SetUp();
    // A fatal failure here makes googletest skip the test body, so no case runs without its
    // folder.
    ASSERT_TRUE(m_pasta.isValid());
    m_xsd = m_pasta.filePath(QStringLiteral("xsd300"));
    QDir().mkpath(m_xsd);
    for (const QString& f : kXsds)
      ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_DADOS_TESTE_EXTERNOS "/cte/PL_CTe_300a/") + f, m_xsd + u'/' + f));
    // This file really exists, so the case that names it is refused for its extension and not for
    // a missing file.
    QFile nota(m_xsd + QStringLiteral("/leiame.xml"));
    ASSERT_TRUE(nota.open(QIODevice::WriteOnly));
    nota.write("<a/>");
  }

  // A null `pasta` means the prepared folder; an empty but non-null string is kept as given, which
  // is why the test is isNull and not isEmpty.
  TVersaoCTe versao(const QString& v, const QString& pasta = {}) const
  {
    TVersaoCTe r;
    r.versaoLayout = v;
    r.diretorioXsd = pasta.isNull() ? m_xsd : pasta;
    int ordem = 1;
    // Code 0 marks a file row not stored yet; the save gives it a code from the generator. The
    // order is text, as typed in the grid.
    for (const QString& f : kXsds) r.xsds.push_back({0, QString::number(ordem++), f});
    return r;
  }
  // Mixes true and false and uses distinct values, so that a swapped column shows up when the row
  // is read back as S|C|N|2|5|0|DP.
  TOpcoesGeraisEntMat opcoes() const
  {
    TOpcoesGeraisEntMat o;
    o.obrigatorioOC = true;
    o.importarOCCompleta = true;
    o.gerarDocPrev = false;
    o.matNaoCadOC = 2;
    o.percTolPrecoOC = 5;
    o.percTolQtdeOC = 0;
    o.tipoDocPadrao = QStringLiteral("DP");
    o.tipoDocFrete = QStringLiteral("FR");
    return o;
  }
  // Reads through conexao() while the cases save through db(), so it shows what was committed.
  // Each row becomes one string such as "1|01|3.00", with values trimmed so that padded columns
  // compare equal.
  QStringList linhas(const QString& sql)
  {
    QStringList r;
    TConsulta q(conexao());
    q.setSQL(sql);
    q.Open();
    while (!q.Eof()) {
      QStringList c;
      for (int i = 0; i < q.FieldCount(); ++i) c << q.Fields(i).AsString().trimmed();
      r << c.join(u'|');
      q.Next();
    }
    return r;
  }
  // An empty check result means accepted; turning it into text makes a failed comparison print the
  // refusal itself.
  QString recusa(const TChecagemConfCTe& r) const { return r ? r->mensagem : QStringLiteral("(aceito)"); }

  QTemporaryDir m_pasta;
  QString m_xsd;
};

// The expected values fill a version up to four characters, adding the point when there is none:
// "3" gives "3.00" and "10" gives "10.0". Longer ones stay as they are, and so do ".3" and "3.",
// which FValidaVersoesLayout refuses later.
TEST_F(ConfigEntMat, NormalizaVersao)
{
  const struct {
    const char* digitada;
    const char* gravada;
  } casos[] = {{"3", "3.00"}, {"3.0", "3.00"}, {"3.00", "3.00"}, {" 4.00 ", "4.00"}, {"10.1", "10.1"}, {"10", "10.0"},
               {"2.000", "2.000"}, {".3", ".3"}, {"3.", "3."}, {"", ""}};
  for (const auto& c : casos) EXPECT_EQ(FNormalizaVersao(QString::fromLatin1(c.digitada)), QString::fromLatin1(c.gravada)) << c.digitada;
}

// Each row check on a table of settings: the message, the row and column it
// points at, and whether it emptied the cell.
TEST_F(ConfigEntMat, ChecagensDasLinhas)
{
  struct Caso {
    const char* nome;
    // Spoils one thing in a configuration that is valid until then, so the message can come from
    // that change alone.
    std::function<void(TConfiguracaoCTe&)> monta;
    const char* mensagem;
    TColunaConfCTe coluna;
  };
  const QString inexistente = m_pasta.filePath(QStringLiteral("nao_existe"));
  // Orders are compared as numbers: "01" in the second file repeats the "1" of the first. They
  // must be unique within a version, not across versions, so the last case, with 3.00 and 4.00
  // both using 1 and 2, is accepted.
  const Caso casos[] = {
    {"valida", [&](TConfiguracaoCTe&) {}, "(aceito)", TColunaConfCTe::Nenhuma},
    {"versao com letra", [&](TConfiguracaoCTe& c) { c.versoes[0].versaoLayout = "3.0a"; },
     "Somente números e o ponto (.) são aceitos para identificar a versão.", TColunaConfCTe::Versao},
    {"versao vazia com pasta", [&](TConfiguracaoCTe& c) { c.versoes[0].versaoLayout = ""; },
     "Favor preencher o campo versão da NF-e.", TColunaConfCTe::Versao},
    {"pasta vazia", [&](TConfiguracaoCTe& c) { c.versoes[0].diretorioXsd = ""; },
     "Favor preencher o campo diretório XSD.", TColunaConfCTe::Diretorio},
    {"pasta inexistente", [&](TConfiguracaoCTe& c) { c.versoes[0].diretorioXsd = inexistente; },
     "O diretório informado para a versão 3.00 é inválido.", TColunaConfCTe::Diretorio},
    {"sem arquivos", [&](TConfiguracaoCTe& c) { c.versoes[0].xsds.clear(); },
     "Favor informar os arquivos XSD's e a ordem de utilização referentes à versão 3.00.", TColunaConfCTe::Nenhuma},
    {"ordem repetida", [&](TConfiguracaoCTe& c) { c.versoes[0].xsds[1].ordem = "01"; },
     "Arquivos XSD não podem possuir a mesma ordem de utilização.", TColunaConfCTe::Ordem},
    {"arquivo repetido", [&](TConfiguracaoCTe& c) { c.versoes[0].xsds[1].nomeXsd = kXsds[0]; },
     "Arquivos XSD duplicado.", TColunaConfCTe::Arquivo},
    {"ordem vazia", [&](TConfiguracaoCTe& c) { c.versoes[0].xsds[1].ordem = ""; },
     "Favor preencher o campo ordem de utilização.", TColunaConfCTe::Ordem},
    {"arquivo vazio", [&](TConfiguracaoCTe& c) { c.versoes[0].xsds[1].nomeXsd = ""; },
     "Favor preencher o campo Arquivo XSD.", TColunaConfCTe::Arquivo},
    {"arquivo ausente", [&](TConfiguracaoCTe& c) { c.versoes[0].xsds[1].nomeXsd = "outro.xsd"; },
     "Arquivo não encontrado para a ordem de utilização 2.", TColunaConfCTe::Arquivo},
    {"extensao xml", [&](TConfiguracaoCTe& c) { c.versoes[0].xsds[1].nomeXsd = "leiame.xml"; },
     "O arquivo informado deve ser de extensão .XSD.", TColunaConfCTe::Arquivo},
    {"mesma ordem em versoes diferentes",
     [&](TConfiguracaoCTe& c) { c.versoes.push_back(versao("4.00")); }, "(aceito)", TColunaConfCTe::Nenhuma},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TConfiguracaoCTe conf;
    conf.versoes.push_back(versao("3.00"));
    c.monta(conf);
    const auto r = FValidaConfCTeImportacao(conf);
    EXPECT_EQ(recusa(r), QString::fromUtf8(c.mensagem));
    if (r) {
      // The index of the version row, not its code; each refused case has a single version, hence
      // 0.
      EXPECT_EQ(r->versao, 0);
      EXPECT_EQ(r->coluna, c.coluna);
    }
  }
}

TEST_F(ConfigEntMat, VersoesDoLayoutEDuplicadas)
{
  // A point must have digits on both sides and appear once.
  for (const char* v : {".3", "3.", "3.0.1"}) {
    TConfiguracaoCTe c;
    c.versoes.push_back(versao(QString::fromLatin1(v)));
    const auto r = FValidaVersoesLayout(c);
    ASSERT_TRUE(r) << v;
    EXPECT_EQ(r->mensagem, QString::fromUtf8("Versão do layout inválida."));
    EXPECT_TRUE(r->informacao);
  }
  TConfiguracaoCTe c;
  // The format check passes both rows, as neither is malformed. The repetition is found by
  // FVerificaVersaoDuplicada, where "3.0" and "3.00" are the same version.
  c.versoes = {versao("3.00"), versao("3.0")};
  EXPECT_FALSE(FValidaVersoesLayout(c));
  // Checks the row at index 1 against the others and empties that cell in `c` itself, leaving the
  // first version in place.
  const auto r = FVerificaVersaoDuplicada(c, 1);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->mensagem, QString::fromUtf8("Versão de layout duplicada."));
  EXPECT_TRUE(c.versoes[1].versaoLayout.isEmpty());
  EXPECT_TRUE(r->celulaLimpa);
}

TEST_F(ConfigEntMat, GravaAsDuasPaginasComCodigosDoGerador)
{
  EXPECT_EQ(linhas("SELECT PORTALFISCAL FROM PARACTE"), QStringList{"http://www.portalfiscal.inf.br/cte"});
  // The row a new database brings is removed so that the save has to create it again with the same
  // address, as checked further down.
  executar("DELETE FROM PARACTE");
  TConfigEntMatBO bo(db());
  TConfiguracaoCTe c;
  c.versoes = {versao("3"), versao("4.0")};
  c.versoes.push_back({}); // the empty row the grid appends
  // PSalva changes `c`: the empty last row is dropped, leaving two versions, and the new rows
  // receive their codes.
  ASSERT_EQ(recusa(bo.PSalva(opcoes(), c, "01")), "(aceito)");
  EXPECT_EQ(linhas("SELECT CODIGO, CODEMPRESA, VERSAOLAYOUT FROM CONFCTEIMPORTACAO ORDER BY CODIGO"),
            (QStringList{"1|01|3.00", "2|01|4.00"}));
  // File codes run on across versions: 1 and 2 belong to version 1, 3 and 4 to version 2, while
  // the order restarts at 1 in each.
  EXPECT_EQ(linhas("SELECT CODIGO, CODIGOCONFCTEIMPORTACAO, ORDEM, NOMEXSD FROM CONFCTEIMPORTACAOXSD ORDER BY CODIGO"),
            (QStringList{"1|1|1|procCTe_v3.00.xsd", "2|1|2|cteTiposBasico_v3.00.xsd", "3|2|1|procCTe_v3.00.xsd",
                         "4|2|2|cteTiposBasico_v3.00.xsd"}));
  EXPECT_EQ(linhas("SELECT PORTALFISCAL FROM PARACTE"), QStringList{"http://www.portalfiscal.inf.br/cte"});
  // The options are stored as letters and numbers: a required order is S, a complete import C, no
  // forecast document N.
  EXPECT_EQ(linhas("SELECT OBRIGATORIOOCENTMAT, IMPORTAROCMAT, GERARDOCPREV, MATNAOCADOC, PERCTOLPRECOOCMAT, "
                   "PERCTOLQTDEOCMAT, TIPODOCPADRAO FROM PARAMAT"),
            QStringList{"S|C|N|2|5|0|DP"});
  EXPECT_EQ(linhas("SELECT TIPODOCPAGARFRETE FROM PARAFAT"), QStringList{"FR"});
  EXPECT_EQ(c.versoes.size(), 2u);
  EXPECT_EQ(c.versoes[1].codigo, 2);

  // Loaded again; another branch's row is listed and changed alike; a
  // deletion and a new version in the same visit.
  TConfiguracaoCTe d = bo.FCarregaConfCTe();
  ASSERT_EQ(d.versoes.size(), 2u);
  EXPECT_EQ(d.versoes[0].xsds.size(), 2u);
  // A deletion takes two steps: the code goes to the list of excluded rows and the row leaves the
  // versions. The files of version 1 are not listed, yet they must go with it.
  d.versoesExcluidas.push_back(d.versoes[0].codigo);
  d.versoes.erase(d.versoes.begin());
  // After the erase, index 0 is the version with code 2. Its last file is the row with code 4,
  // which is why 4 is excluded next.
  d.versoes[0].xsds.pop_back();
  d.xsdsExcluidos.push_back(4);
  d.versoes[0].diretorioXsd = m_xsd + u'/';
  d.versoes.push_back(versao("2.00"));
  TOpcoesGeraisEntMat o = opcoes();
  o.importarOCCompleta = false;
  o.matNaoCadOC = 0;
  // Saved for company 02: the changed version 2 keeps its company 01, and the new one gets code 3
  // with company 02.
  ASSERT_EQ(recusa(TConfigEntMatBO(db()).PSalva(o, d, "02")), "(aceito)");
  EXPECT_EQ(linhas("SELECT CODIGO, CODEMPRESA, VERSAOLAYOUT FROM CONFCTEIMPORTACAO ORDER BY CODIGO"),
            (QStringList{"2|01|4.00", "3|02|2.00"}));
  // Rows 1 and 2 went with their version and 4 was excluded by itself. The new files take 5 and 6,
  // as freed codes are not used again.
  EXPECT_EQ(linhas("SELECT CODIGO, CODIGOCONFCTEIMPORTACAO, ORDEM FROM CONFCTEIMPORTACAOXSD ORDER BY CODIGO"),
            (QStringList{"3|2|1", "5|3|1", "6|3|2"}));
  EXPECT_EQ(linhas("SELECT IMPORTAROCMAT, MATNAOCADOC FROM PARAMAT"), QStringList{"P|0"});
  const TOpcoesGeraisEntMat lido = TConfigEntMatBO(db()).FCarregaOpcoes();
  EXPECT_FALSE(lido.importarOCCompleta);
  EXPECT_EQ(lido.tipoDocFrete, "FR");
  EXPECT_DOUBLE_EQ(lido.percTolPrecoOC, 5);
}

// A refusal of the CT-e page writes neither page.
TEST_F(ConfigEntMat, RecusaNaoGravaNada)
{
  // A value that opcoes() does not use, so that any write to the general page would show.
  executar("UPDATE PARAMAT SET TIPODOCPADRAO = 'XX'");
  TConfiguracaoCTe c;
  // The first version is valid and the second is not, so the refusal must point at index 1 and the
  // valid one must not be stored either.
  c.versoes = {versao("3.00"), versao(".3")};
  const auto r = TConfigEntMatBO(db()).PSalva(opcoes(), c, "01");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->mensagem, QString::fromUtf8("Versão do layout inválida."));
  EXPECT_EQ(r->versao, 1);
  EXPECT_EQ(linhas("SELECT TIPODOCPADRAO FROM PARAMAT"), QStringList{"XX"});
  EXPECT_TRUE(linhas("SELECT CODIGO FROM CONFCTEIMPORTACAO").isEmpty());
  // A refusal must not leave a transaction open on the connection.
  EXPECT_FALSE(db()->emTransacao());
}

TEST_F(ConfigEntMat, FalhaEmCadaComandoDaGravacao)
{
  executar("INSERT INTO CONFCTEIMPORTACAO (CODIGO, CODEMPRESA, VERSAOLAYOUT, DIRETORIOXSD) VALUES (7, '01', '2.00', '" +
           m_xsd + "')");
  executar("INSERT INTO CONFCTEIMPORTACAOXSD (CODIGO, CODIGOCONFCTEIMPORTACAO, ORDEM, NOMEXSD) VALUES (9, 7, 1, "
           "'procCTe_v3.00.xsd')");
  // Moves the generators to the codes inserted by hand, so that the next ones drawn are 8 and 10
  // and do not collide with existing rows.
  executar("SET GENERATOR GEN_CONFCTEIMPORTACAO TO 7");
  executar("SET GENERATOR GEN_CONFCTEIMPORTACAOXSD TO 9");
  // The save deletes one version and inserts another, so that statements on all five tables are
  // exercised. The lambda loads and builds its input afresh, as it has to be repeatable after each
  // failure.
  teste::verificaFalhaEmCadaComando(
    conexao(), {"PARAMAT", "PARAFAT", "PARACTE", "CONFCTEIMPORTACAO", "CONFCTEIMPORTACAOXSD"}, [&] {
      TConfigEntMatBO bo(db());
      TConfiguracaoCTe c = bo.FCarregaConfCTe();
      c.versoesExcluidas.push_back(7);
      c.versoes.clear();
      c.versoes.push_back(versao("3.00"));
      bo.PSalva(opcoes(), c, "01");
    });
  // The last run goes through, so the old version 2.00 is gone and the new one is alone.
  EXPECT_EQ(linhas("SELECT VERSAOLAYOUT FROM CONFCTEIMPORTACAO"), QStringList{"3.00"});
}

// Two workstations store version 3.00 at once: the second waits for the
// first and is refused.
TEST_F(ConfigEntMat, DuasEstacoesGravamAMesmaVersao)
{
  std::unique_ptr<TConexaoBanco> outra(teste::outraConexao(caminhoBanco(), "OutraEstacao"));
  outra->conectar();
  outra->iniciarTransacao();
  TConfiguracaoCTe dela;
  dela.versoes = {versao("3.00")};
  // The transaction was opened by the caller, so the save does not commit; its changes stay
  // pending until the thread below confirms them.
  ASSERT_EQ(recusa(TConfigEntMatBO(outra.get()).PSalva(opcoes(), dela, "02")), "(aceito)");
  std::atomic<bool> viu{false};
  // Both saves update the same PARACTE row, which makes the second wait for the first. The commit
  // comes from another thread because this one is blocked inside PSalva by then.
  std::thread libera([&] { teste::confirmaQuandoEsperar(caminhoBanco(), "ParaCTe Set PortalFiscal", outra.get(), viu); });
  TConfiguracaoCTe minha;
  // Typed as "3.0" and normalised to "3.00", so it clashes with the version the other station has
  // just committed.
  minha.versoes = {versao("3.0")};
  TChecagemConfCTe r;
  QString erro;
  try {
    r = TConfigEntMatBO(db()).PSalva(opcoes(), minha, "01");
  } catch (const EErro& e) {
    // Kept instead of leaving the test: an exception that skipped the join would destroy a running
    // thread and end the program.
    erro = e.mensagem();
  }
  libera.join();
  // Shows that the wait really took place; without it the case could pass with the two saves
  // simply one after the other.
  EXPECT_TRUE(viu);
  // The loser gets the ordinary duplicate message, not a database error.
  EXPECT_EQ(erro, QString());
  EXPECT_EQ(recusa(r), QString::fromUtf8("Versão de layout duplicada."));
  EXPECT_EQ(linhas("SELECT CODEMPRESA, VERSAOLAYOUT FROM CONFCTEIMPORTACAO"), QStringList{"02|3.00"});
  EXPECT_FALSE(db()->emTransacao());
}

} // namespace
