// The session: modules, access levels, the movement date, the logged branch
// and user, and the server's time, on a real database.
#include "UBancoTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/sessao/UCadusua.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/UNivelAcesso.h"
#include "core/sessao/USessao.h"
#include <functional>

namespace {
// Gives back the text of the EErro that f throws, or "(nenhum erro)" when f returns normally, so
// one EXPECT_EQ covers both outcomes. An exception of another type is not caught here and fails
// the test.
QString mensagemDe(const std::function<void()>& f)
{
  try {
    f();
  } catch (const EErro& e) {
    return e.mensagem();
  }
  return QStringLiteral("(nenhum erro)");
}
} // namespace

TEST(Sessao, ModuloPeloCodigoComCodigoENomeDeVolta)
{
  struct Caso {
    const char* codigo;
    TModulo modulo;
    const char* codigoLido;
    const char* nome;
  };
  // The code read back may differ from the one set: "CMP" and "COM" both select mCOM, which reads
  // back as "COM". "MXT" selects a module with neither code nor name, "ERP" one with a code but no
  // name. The match is exact, so "pag" and " PAG" end in mNenhum just like the unknown "XYZ".
  const Caso casos[] = {
    {"PAG", mPAG, "PAG", "ERP Contas Pagar"}, {"FAT", mFAT, "FAT", "ERP Faturamento"},
    {"CMP", mCOM, "COM", "Compras"},          {"COM", mCOM, "COM", "Compras"},
    {"MXT", mMXT, "", ""},                    {"XYZ", mNenhum, "", ""},
    {"pag", mNenhum, "", ""},                 {" PAG", mNenhum, "", ""},
    {"ERP", mERP, "ERP", ""},                 {"CTB", mCTB, "CTB", "Contábil"},
    {"RNF", mRNF, "RNF", "Orvalis NF"},       {"COC", mCOC, "COC", "Conciliador de Cartões"},
  };
  for (const Caso& c : casos) {
    TSessao::get()->setModulo(QLatin1String(c.codigo));
    EXPECT_EQ(c.modulo, TSessao::get()->getModulo()) << c.codigo;
    EXPECT_EQ(QLatin1String(c.codigoLido), TSessao::get()->getCodigoModulo()) << c.codigo;
    EXPECT_EQ(QString::fromUtf8(c.nome), TSessao::get()->getNomeModulo()) << c.codigo;
  }
  // The session outlives the test, so the module of the last row would otherwise stay set for the
  // tests that follow.
  TSessao::get()->setModulo("PAG");
}

TEST(Sessao, NivelDeAcessoPorTelaSemDiferencaDeCaixaEVaiParaOFim)
{
  TSessao* s = TSessao::get();
  // Once cleared, the levels count as undefined: the getter throws instead of returning an empty
  // list.
  s->limparNiveisAcesso();
  EXPECT_EQ("Níveis de acesso do usuário não definidos.", mensagemDe([&] { s->getNiveisAcesso(); }));
  s->setNivelAcesso("3", "MovEntPag");
  s->setNivelAcesso("1", "RelPagos");
  // Same screen as the first call in other capitals, so level 3 becomes 2 and the count stays at
  // two. The entry keeps its first spelling, "MovEntPag".
  s->setNivelAcesso("2", "MOVENTPAG");
  TColNivelAcesso* n = s->getNiveisAcesso();
  ASSERT_EQ(2, n->Count());
  EXPECT_EQ("RelPagos", n->Items(0)->GetTela());
  EXPECT_EQ("MovEntPag", n->Items(1)->GetTela()) << "the existing entry moved to the end";
  EXPECT_EQ(2, n->Items(1)->GetNivel());

  struct Caso {
    const char* texto;
    int nivel;
  };
  // Text that is not a known level becomes 0, including "5", the empty text and " 2", whose blank
  // is not trimmed. "Tela" is redefined on each pass and looked up as "tela", since the search
  // ignores case too.
  for (const Caso& c : {Caso{"0", 0}, Caso{"1", 1}, Caso{"3", 3}, Caso{"5", 0}, Caso{"A", 0}, Caso{"", 0}, Caso{" 2", 0}}) {
    s->setNivelAcesso(QLatin1String(c.texto), "Tela");
    EXPECT_EQ(c.nivel, s->getNiveisAcesso()->BuscaNivel("tela")->GetNivel()) << "'" << c.texto << "'";
  }
  s->limparNiveisAcesso();
}

TEST(Sessao, DataDeMovimentoPadraoEHojeEFica)
{
  TSessao* s = TSessao::get();
  // A null date means "not chosen": the getters then answer with today.
  s->setDataMovimento(QDate());
  EXPECT_EQ(QDate::currentDate(), s->getDataMovimento());
  EXPECT_EQ(QDate::currentDate().year(), s->getAnoMovimento());
  s->setDataMovimento(QDate(2019, 5, 6));
  EXPECT_EQ(QDate(2019, 5, 6), s->getDataMovimento());
  EXPECT_EQ(2019, s->getAnoMovimento());
  // Returns to the default so that the 2019 date does not reach later tests.
  s->setDataMovimento(QDate());
}

TEST(Sessao, NomeDoComputadorLidoUmaVez)
{
  const QString nome = TSessao::get()->getNomeComputador();
  EXPECT_FALSE(nome.isEmpty());
  EXPECT_EQ(nome, TSessao::get()->getNomeComputador());
  EXPECT_EQ(TSessao::get()->getSerialDisco(), TSessao::get()->getSerialDisco());
}

class SessaoComBanco : public TesteComBanco {};

TEST_F(SessaoComBanco, FilialLogadaEListaDeFiliais)
{
  // Together with branch "01", already in the test database, this row makes the two branches
  // counted at the end.
  executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, CGC) VALUES ('02', 'SEGUNDA', '12345678000199')");
  TSessao* s = TSessao::get();
  s->setFilialLogada("02");
  ASSERT_TRUE(s->existeFilialLogada());
  EXPECT_EQ("02", s->getFilialLogada()->GetCodempresa());
  EXPECT_EQ("SEGUNDA", s->getFilialLogada()->GetNomeempresa());
  EXPECT_EQ("12345678000199", s->getFilialLogada()->GetCgc());

  // A code that is not found also drops branch "02", logged just before. existeFilialLogada
  // answers without throwing, whereas getFilialLogada throws when there is none.
  s->setFilialLogada("99");
  EXPECT_FALSE(s->existeFilialLogada()) << "no branch has that code: none logged, no error";
  EXPECT_EQ("Filial Logada não definida.", mensagemDe([&] { s->getFilialLogada(); }));

  s->carregarFiliais();
  ASSERT_EQ(2, s->getFiliais()->Count());
  EXPECT_EQ("01", s->getFiliais()->Items(0)->GetCodempresa());
  EXPECT_EQ("02", s->getFiliais()->Items(1)->GetCodempresa());
}

TEST_F(SessaoComBanco, FalhaAoCarregarFilialNaoDeixaFilialLogada)
{
  TSessao* s = TSessao::get();
  s->setFilialLogada("01");
  ASSERT_TRUE(s->existeFilialLogada());
  executar("ALTER TABLE FILIAIS ADD QUEBRADA COMPUTED BY (1 / 0)"); // every read of the table fails
  // The next read has to open a new connection instead of using the one from before the table
  // changed.
  TConexao::get()->descartarConexao();
  const QString m = mensagemDe([&] { s->setFilialLogada("01"); });
  // The outer step comes first, then the inner one with the branch code, parted by \r. What
  // follows is not fixed here, hence startsWith.
  EXPECT_TRUE(m.startsWith(QStringLiteral("Falha ao definir a filial logada.\rFalha ao buscar dados da Filial \"01\".\r")))
    << m.toStdString();
  EXPECT_EQ("Filial Logada não definida.", mensagemDe([&] { s->getFilialLogada(); }));
  const QString lista = mensagemDe([&] { s->carregarFiliais(); });
  EXPECT_TRUE(lista.startsWith(QStringLiteral("Falha ao definir a coleção de filial.\rFalha ao buscar lista de filiais.\r")))
    << lista.toStdString();
  // After a failed load the list is null, so callers must test it before use.
  EXPECT_EQ(nullptr, s->getFiliais());
}

TEST_F(SessaoComBanco, UsuarioLogadoMantemOAnteriorQuandoALeituraFalha)
{
  TSessao* s = TSessao::get();
  s->setUsuarioLogado("ADMIN");
  EXPECT_EQ("ADMIN", s->getUsuarioLogado()->GetUsuario());
  // An unknown user is no error at this point, but it clears the logged one. Only a failed read
  // keeps the previous user.
  s->setUsuarioLogado("NINGUEM");
  EXPECT_EQ("Usuário logado não definido.", mensagemDe([&] { s->getUsuarioLogado(); }));

  executar("INSERT INTO CADUSUA (USUARIO, NOME) VALUES ('OUTRO', 'OUTRO USUARIO')");
  // Logs ADMIN again, because the unknown user cleared it, and does so while the table can still
  // be read.
  s->setUsuarioLogado("ADMIN");
  executar("ALTER TABLE CADUSUA ADD QUEBRADA COMPUTED BY (1 / 0)"); // every read of the table fails
  TConexao::get()->descartarConexao();
  const QString m = mensagemDe([&] { s->setUsuarioLogado("OUTRO"); });
  EXPECT_TRUE(m.startsWith(QStringLiteral("Falha ao definir usuário logado.\rFalha ao buscar dados do usuário \"OUTRO\".\r")))
    << m.toStdString();
  EXPECT_EQ("ADMIN", s->getUsuarioLogado()->GetUsuario()) << "the previous user stays";
}

TEST_F(SessaoComBanco, DataEHoraDoServidor)
{
  // Five seconds of tolerance on each side absorb a small difference between the two clocks.
  const QDateTime antes = QDateTime::currentDateTime().addSecs(-5);
  const QDateTime servidor = TSessao::get()->getDataHoraServidor();
  EXPECT_GE(servidor, antes);
  EXPECT_LE(servidor, QDateTime::currentDateTime().addSecs(5));

  // The database path is taken from this variable when a connection is opened, so it only has
  // effect once the current connection is dropped.
  qputenv("CAMINHOBANCOORVALIS", "/caminho/que/nao/existe.fdb");
  TConexao::get()->descartarConexao();
  EXPECT_EQ("Falha ao buscar data/hora do servidor.", mensagemDe([&] { TSessao::get()->getDataHoraServidor(); }));
}
