// A run of the newer list: nothing new on an up-to-date database, the step
// protocol, the lock rows, the kept parameter columns and the key fixes.
#include "UEsquemaTeste.h"
#include "core/base/UExcecao.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/ULinhasIniciais.h"

class Execucao : public EsquemaTeste {
protected:
  QString trava()
  {
    return valor("SELECT CAST(CAMPOINTEGER AS INTEGER) || '/' || (SELECT COALESCE(CAMPOSTRING, '') FROM PARADIV "
                 "WHERE ID_DESCRICAO = 'MAQUINA_ATLZ_BD') FROM PARADIV WHERE ID_DESCRICAO = 'ATUALIZANDO_BD'");
  }
};

TEST_F(Execucao, BancoAtualizadoNaoRegistraNadaNovo)
{
  // Up to date: with the starting rows the test template leaves out.
  PSemeiaLinhasIniciais(cn());
  const QString antes = retrato();
  PAtualizaBancoCompleto(cn(), true, {}, [this](const QString& t, const QString& d) { erros << t + " | " + d; },
                         "EMPRESA");
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  const QString depois = retrato();
  EXPECT_EQ(depois, antes);
  if (depois != antes) {
    const QStringList a = antes.split('\n'), d = depois.split('\n');
    for (int i = 0; i < qMax(a.size(), d.size()); ++i)
      if (a.value(i) != d.value(i)) ADD_FAILURE() << a.value(i).toStdString() << "  =>  " << d.value(i).toStdString();
  }
  EXPECT_EQ(valor(SCRIPTS_ORDENADOS), scriptsIniciais());
  EXPECT_EQ(trava(), "0/");

  auto motor = novoMotor();
  motor->PExecutaAtualizacao();
  EXPECT_EQ(motor->passagensValidacao(), 1);
}

TEST_F(Execucao, PassosNaOrdemUmaVezEFalhaNaoRegistrada)
{
  QStringList ordem;
  const auto passo = [&ordem](const char* nome) {
    return [&ordem, nome](TAtualizacaoBaseDados& m, const QString& script, bool grava) {
      m.PExecutaPasso(script, grava, [&] { ordem << nome; });
    };
  };
  bool falhaReportada = true;
  const auto configura = [&](TAtualizacaoBaseDados& m) {
    auto& p = m.passos();
    p.adiciona(TMomentoPasso::Passos, 3, "PASSO C", true, passo("C"));
    p.adiciona(TMomentoPasso::Passos, 1, "PASSO A", true, passo("A"));
    p.adiciona(TMomentoPasso::Passos, 2, "PASSO B FALHA", true, [&](TAtualizacaoBaseDados& m, const QString& s, bool g) {
      m.PExecutaPasso(s, g, [&] {
        ordem << "B";
        // A failure that an operation reports without raising still keeps
        // the step unrecorded; the other raises.
        if (falhaReportada) m.fbAtualizaCampo("SCRIPTS", "X", "SEMDOMINIO", "", "");
        else throw EErro("falhou");
      });
    });
    p.adiciona(TMomentoPasso::Passos, 2.5, "", true, [&](TAtualizacaoBaseDados&, const QString&, bool) { ordem << "sem nome"; });
    p.adiciona(TMomentoPasso::Passos, 4, "PASSO D REPETE", false, passo("D"));
    p.adiciona(TMomentoPasso::AposLiberarTrava, 1, "", true, [&](TAtualizacaoBaseDados&, const QString&, bool) {
      ordem << "depois da trava " + trava();
    });
    p.adiciona(TMomentoPasso::Passos, 0.5, "", true, [&](TAtualizacaoBaseDados&, const QString&, bool) {
      ordem << "durante a trava " + trava().section('/', 0, 0);
    });
  };

  auto primeiro = novoMotor();
  configura(*primeiro);
  primeiro->PExecutaAtualizacao();
  EXPECT_EQ(ordem, QStringList({"durante a trava 1", "A", "B", "sem nome", "C", "D", "depois da trava 0/"}));
  EXPECT_EQ(valor(SCRIPTS_ORDENADOS), scriptsIniciaisMais({"PASSO A", "PASSO C"}));
  EXPECT_TRUE(progresso.contains("0: PASSO A"));

  ordem.clear();
  falhaReportada = false;
  erros.clear();
  auto segundo = novoMotor();
  configura(*segundo);
  segundo->PExecutaAtualizacao();
  EXPECT_EQ(ordem, QStringList({"durante a trava 1", "B", "sem nome", "D", "depois da trava 0/"}));
  EXPECT_EQ(erros, QStringList({"PASSO B FALHA | Exceção: falhou"}));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM SCRIPTS").toInt(), scriptsIniciais().count(',') + 1 + 2);
}

TEST_F(Execucao, TravaLiberadaQuandoUmaFalhaEscapa)
{
  auto motor = novoMotor();
  QString duranteAExecucao;
  motor->passos().adiciona(TMomentoPasso::Passos, 1, "PASSO QUE ESCAPA", true,
                           [&](TAtualizacaoBaseDados&, const QString&, bool) {
                             duranteAExecucao = trava();
                             throw EErro("falha que escapa do passo");
                           });
  EXPECT_THROW(motor->PExecutaAtualizacao(), EErro);
  EXPECT_EQ(duranteAExecucao, "1/" + FNomeMaquinaAtualizacao());
  EXPECT_FALSE(FNomeMaquinaAtualizacao().isEmpty());
  EXPECT_LE(FNomeMaquinaAtualizacao().size(), 15);
  EXPECT_EQ(trava(), "0/") << "outras máquinas não ficam impedidas de entrar";
  EXPECT_FALSE(cn()->emTransacao());
}

TEST_F(Execucao, ColunasDeParametroGuardadasERestauradas)
{
  struct {
    const char* grupo;
    const char* moeda;
    const char* grupoDepois;
    const char* moedaDepois;
  } casos[] = {{"G1", "1", "G1", "01"}, {"", "123", "", "23"}, {"X", "", "X", ""}};
  // Only the keeping and restoring are under test: a dictionary that does not
  // describe the two tables leaves their columns as they are.
  usaDicionario("<DicionarioDeDados Version=\"1.0\"><Tabelas><Tabela Nome=\"SCRIPTS\"><Campos>"
                "<Campo Nome=\"SCRIPT\" Dominio=\"VARCHAR40\" Obrigatorio=\"S\"/></Campos>"
                "<PK><Campo Nome=\"SCRIPT\"/></PK></Tabela></Tabelas></DicionarioDeDados>");
  // The customer procedure reads PARACAD and the integration queue's reads
  // PARATLM: they go first.
  sql("DROP PROCEDURE PGRAVACLIENTE");
  semProcedureFilaOffline();
  sql("RECREATE TABLE PARATLM (GRUPOETQPRODPDV BLOB SUB_TYPE 1, INTEGGERAL INTEGER);"
      "RECREATE TABLE PARACAD (CODMOEDADOLAR VARCHAR(5))");
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.grupo) + "/" + c.moeda);
    sql(QStringLiteral("DELETE FROM PARATLM; DELETE FROM PARACAD; INSERT INTO PARATLM VALUES (%1, 0); "
                       "INSERT INTO PARACAD VALUES (%2)")
          .arg(*c.grupo ? QStringLiteral("'%1'").arg(c.grupo) : QStringLiteral("NULL"),
               *c.moeda ? QStringLiteral("'%1'").arg(c.moeda) : QStringLiteral("NULL")));
    auto motor = novoMotor();
    motor->PExecutaAtualizacao();
    EXPECT_EQ(valor("SELECT CAST(GRUPOETQPRODPDV AS VARCHAR(10)) FROM PARATLM"), c.grupoDepois);
    EXPECT_EQ(valor("SELECT CODMOEDADOLAR FROM PARACAD"), c.moedaDepois);
  }
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(Execucao, CorrecaoDeChaveComChaveDeOutroNome)
{
  sql("RECREATE TABLE RELPRFO (CODPROD VARCHAR(6) NOT NULL, CODFORNEC VARCHAR(6) NOT NULL, PRINCIPAL VARCHAR(1) NOT NULL, "
      "CODPRODFORNEC VARCHAR(20));"
      "ALTER TABLE RELPRFO ADD CONSTRAINT INTEG_99977 PRIMARY KEY (CODPROD, CODFORNEC);"
      "INSERT INTO RELPRFO VALUES ('000001', '000002', 'S', NULL)");
  auto motor = novoMotor();
  motor->PAtualizaChavePrimariaRelprfo();
  EXPECT_TRUE(motor->FChavePrimariaMesmosCampos("PK_RELPRFO", "CODPROD,CODFORNEC,PRINCIPAL,CODPRODFORNEC"));
  EXPECT_EQ(valor("SELECT '[' || CODPRODFORNEC || ']' FROM RELPRFO"), "[]");
  const QString antes = retrato();
  motor->PAtualizaChavePrimariaRelprfo();
  EXPECT_EQ(retrato(), antes) << "na chave final a correção não faz nada";
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(Execucao, LocalizacoesNumeradasPorFilialAtiva)
{
  sql("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, FILIALATIVA) VALUES ('02', 'SEGUNDA', 'S');"
      "INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, FILIALATIVA) VALUES ('03', 'INATIVA', 'N');"
      "RECREATE TABLE LOCALIZACAOESTOQUEFILIAL (CODEMPRESA VARCHAR(2) NOT NULL, CODLOCALIZACAO VARCHAR(8) NOT NULL);"
      "ALTER TABLE LOCALIZACAOESTOQUEFILIAL ADD CONSTRAINT PK_LOCALESTOQUEFILIAL PRIMARY KEY (CODEMPRESA, CODLOCALIZACAO);"
      "INSERT INTO LOCALIZACAOESTOQUEFILIAL VALUES ('02', 'A');"
      "INSERT INTO LOCALIZACAOESTOQUEFILIAL VALUES ('01', 'B');"
      "INSERT INTO LOCALIZACAOESTOQUEFILIAL VALUES ('01', 'A');"
      "INSERT INTO LOCALIZACAOESTOQUEFILIAL VALUES ('03', 'A')");
  auto motor = novoMotor();
  motor->PAtualizaLocalizacaoEstoqueFilial();
  EXPECT_EQ(valor("SELECT LIST(CODEMPRESA || CODLOCALIZACAO || '=' || ID_LOCALIZACAO, ',') FROM "
                  "(SELECT * FROM LOCALIZACAOESTOQUEFILIAL ORDER BY CODEMPRESA, CODLOCALIZACAO)"),
            "01A=1,01B=2,02A=3,03A=0");
  EXPECT_EQ(motor->FNomeChavePrimaria("LOCALIZACAOESTOQUEFILIAL"), "") << "a chave final vem do dicionário";
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}
