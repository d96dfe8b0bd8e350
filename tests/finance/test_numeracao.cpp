// Movement numbers from the database procedure PGERANUMORD, the wrapper that
// runs it over either kind of connection, and the liquidation numbers of
// G_LIQPAGARCHPRE.
#include "UBancoTeste.h"
#include "UMensagemErro.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UInjecaoFalhas.h"
#include "core/bd/UTransacao.h"
#include "finance/liquidacao/ULiqlotepagarportipoDAO.h"
#include "finance/numeracao/UNumeracaoMovimento.h"
#include "finance/numeracao/UStoredProcBdeDbExpress.h"
#include <QSet>
#include <climits>

TEST(NumeracaoMovimento, NumeroComDozeDigitos)
{
  const struct {
    qint64 num;
    const char* esperado;
  } casos[] = {{1, "000000000001"}, {1234, "000000001234"}, {INT_MAX, "002147483647"}};
  for (const auto& c : casos) EXPECT_EQ(c.esperado, TNumeracaoMovimento::FFormataNumOrd(c.num)) << c.num;
}

TEST(NumeracaoMovimento, SoAceitaUmaConexaoDoPrograma)
{
  QObject qualquer;
  class TConexaoDerivada : public TConexaoBanco {
  public:
    TConexaoDerivada() : TConexaoBanco(TTipoConexao::DbExpress, QStringLiteral("X")) {}
  } derivada;
  EXPECT_EQ("Objeto de conexão inválido", teste::mensagemErro([&] { TStoredProcBdeDbExpress sp(&qualquer); }));
  EXPECT_EQ("Objeto de conexão inválido", teste::mensagemErro([&] { TStoredProcBdeDbExpress sp(nullptr); }));
  EXPECT_EQ("Objeto de conexão inválido", teste::mensagemErro([&] { TStoredProcBdeDbExpress sp(&derivada); }))
    << "the class must be exactly the program's connection";
}

class NumeracaoNoBanco : public TesteComBanco {};

TEST_F(NumeracaoNoBanco, ProcedureDaNumerosNovosEmQualquerConexaoETransacao)
{
  TConexaoBanco* compartilhada = TConexao::get()->getConexao();
  TConexaoBanco classica(TTipoConexao::Bde, QStringLiteral("DbTeste"));
  classica.setCaminhoBanco(caminhoBanco());
  classica.setUsuario("SYSDBA");
  classica.setSenha("masterkey");

  QSet<QString> vistos;
  for (int i = 0; i < 3; ++i) {
    for (TConexaoBanco* c : {compartilhada, conexao(), &classica}) {
      const QString n = TNumeracaoMovimento::FProximoNumOrd(c);
      EXPECT_EQ(12, n.size());
      EXPECT_FALSE(vistos.contains(n)) << n.toStdString();
      vistos.insert(n);
    }
  }
  // A number drawn in a transaction that is rolled back is not given again.
  QString perdido;
  {
    TTransacao t(compartilhada);
    perdido = TNumeracaoMovimento::FProximoNumOrd(compartilhada);
  }
  EXPECT_GT(TNumeracaoMovimento::FProximoNumOrd(compartilhada), perdido);
}

TEST_F(NumeracaoNoBanco, ParametrosDoCaminhoClassicoENovo)
{
  // Classic kind: the parameters are the caller's.
  TConexaoBanco classica(TTipoConexao::Bde, QStringLiteral("DbTeste"));
  classica.setCaminhoBanco(caminhoBanco());
  classica.setUsuario("SYSDBA");
  classica.setSenha("masterkey");
  TStoredProcBdeDbExpress sp(&classica);
  EXPECT_EQ(nullptr, sp.ParamByName("NUM"));
  sp.AddParam(std::make_unique<TParametroProcedure>("NUM", QMetaType::Int, TDirecaoParametro::Saida));
  sp.SetStoredProcName("PGERANUMORD");
  sp.ExecProc();
  ASSERT_NE(nullptr, sp.ParamByName("num"));
  const int primeiro = sp.ParamByName("NUM")->AsInteger();
  sp.ExecProc();
  EXPECT_GT(sp.ParamByName("NUM")->AsInteger(), primeiro);

  // Newer kind: a parameter given is dropped; the procedure's own definition counts.
  TStoredProcBdeDbExpress novo(conexao());
  novo.AddParam(std::make_unique<TParametroProcedure>("OUTRO", QMetaType::Int, TDirecaoParametro::Saida));
  novo.SetStoredProcName("PGERANUMORD");
  novo.ExecProc();
  EXPECT_EQ(nullptr, novo.ParamByName("OUTRO"));
  ASSERT_NE(nullptr, novo.ParamByName("NUM"));
  EXPECT_GT(novo.ParamByName("NUM")->AsInteger(), primeiro);

  // A procedure that does not exist: the engine's failure passes on.
  novo.SetStoredProcName("PNAOEXISTE");
  EXPECT_NE("(nenhum erro)", mensagemDe([&] { novo.ExecProc(); }));
}

// A posting draws one number per movement: the procedure's definition is
// read from the catalogue on the connection's first number only.
TEST_F(NumeracaoNoBanco, DefinicaoLidaNoPrimeiroNumeroDaConexao)
{
  TConexaoBanco* cn = conexao();
  TInjecaoFalhas::armar(0, cn);
  QStringList numeros;
  cn->iniciarTransacao();
  for (int i = 0; i < 5; ++i) numeros << TNumeracaoMovimento::FProximoNumOrd(cn);
  cn->confirmar();
  numeros << TNumeracaoMovimento::FProximoNumOrd(cn);
  TInjecaoFalhas::desarmar();
  const QStringList textos = TInjecaoFalhas::textos();
  EXPECT_EQ(textos.filter("RDB$PROCEDURE_PARAMETERS").size(), 1) << textos.join('\n').toStdString();
  EXPECT_EQ(textos.filter("EXECUTE PROCEDURE PGERANUMORD").size(), 6);
  for (int i = 1; i < numeros.size(); ++i) EXPECT_GT(numeros[i], numeros[i - 1]);
}

TEST_F(NumeracaoNoBanco, NumeroDeLiquidacaoNaoVoltaComOCancelamento)
{
  TConexaoBanco* cn = TConexao::get()->getConexao();
  TLiqlotepagarportipoDAO dao(cn);
  int primeiro = 0;
  {
    TTransacao t(cn);
    primeiro = dao.ProximoId();
  } // rolled back
  EXPECT_GT(dao.ProximoId(), primeiro);
}
