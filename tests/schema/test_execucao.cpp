// A run of the newer list: nothing new on an up-to-date database, the step
// protocol, the lock rows, the kept parameter columns and the key fixes.
#include "UEsquemaTeste.h"
#include "core/sistema/UInfoMaquina.h"
#include "core/base/UExcecao.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/ULinhasIniciais.h"
#include "schema/steps/UPassosGtinOrdemCompra.h"
#include "schema/steps/UPassosBanco2810.h"
#include "schema/steps/URegistroPassos.h"
#include "schema/steps/UMovimentosMateriais.h"

// Runs the update engine against a test database and checks what a run leaves behind: the names
// recorded in SCRIPTS, the lock rows in PARADIV, the errors reported and the data itself. Most
// tests add steps of their own to an engine from novoMotor, or rebuild a table in an older shape,
// then run the engine or one key fix. What one run records decides what the next one skips, so the
// order of calls inside a test matters. The last test needs no database and compares the
// registered step list with a written one.
class Execucao : public EsquemaTeste {
protected:
  // Reads both lock rows as one text, flag first and machine after the slash: "1/" and the machine
  // name while a run holds the lock, "0/" once it is free. COALESCE is needed because a null
  // machine would otherwise turn the whole concatenation into null.
  QString trava()
  {
    return valor("SELECT CAST(CAMPOINTEGER AS INTEGER) || '/' || (SELECT COALESCE(CAMPOSTRING, '') FROM PARADIV "
                 "WHERE ID_DESCRICAO = 'MAQUINA_ATLZ_BD') FROM PARADIV WHERE ID_DESCRICAO = 'ATUALIZANDO_BD'");
  }
};

// The audit trail keeps the two indices of its table, on the module with
// the table and on the table.
TEST_F(Execucao, IndicesDoLogDeAuditoria)
{
  // The inner ORDER BY on the segment position makes the column order part of the check, so
  // SISTEMA+NOMETAB differs from NOMETAB+SISTEMA. TRIM removes the padding of the system names.
  // Every index of MOVLOG is listed, so a third one would fail the comparison as well.
  EXPECT_EQ(valor("SELECT LIST(NOME, ',') FROM (SELECT TRIM(I.RDB$INDEX_NAME) || ':' || (SELECT LIST(TRIM(S.RDB$FIELD_NAME), "
                  "'+') FROM (SELECT S2.RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS S2 WHERE S2.RDB$INDEX_NAME = "
                  "I.RDB$INDEX_NAME ORDER BY S2.RDB$FIELD_POSITION) S) AS NOME FROM RDB$INDICES I WHERE "
                  "I.RDB$RELATION_NAME = 'MOVLOG' ORDER BY I.RDB$INDEX_NAME)"),
            "MOVLOG_IDX1:SISTEMA+NOMETAB,MOVLOG_IDX2:NOMETAB");
}

// Brings the database to a settled state, takes a snapshot, runs the complete update and expects
// the same snapshot again.
TEST_F(Execucao, BancoAtualizadoNaoRegistraNadaNovo)
{
  // Up to date: with the starting rows the test template leaves out.
  PSemeiaLinhasIniciais(cn());
  // The GTIN step waits for the first branch, which a new database gets
  // after the update of its creation.
  rodaPendente(kPassoEnviarGtin, PAtualizaEnviarGtin);
  // Stops the test here, because after a failed preparation the comparison of snapshots further
  // down would say nothing about the update.
  ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  // Release 28.10 runs at every update and seeds two branch keys once there
  // is a branch: the first update after the starting rows writes them.
  PAtualizaBanco2810(*novoMotor(), kPassoBanco2810, false);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  // Taken only after the starting rows, the GTIN step and release 28.10 have written their data;
  // any earlier and those writes would count as changes made by the run.
  const QString antes = retrato();
  PAtualizaBancoCompleto(cn(), true, {}, [this](const QString& t, const QString& d) { erros << t + " | " + d; },
                         "EMPRESA");
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  const QString depois = retrato();
  EXPECT_EQ(depois, antes);
  if (depois != antes) {
    const QStringList a = antes.split('\n'), d = depois.split('\n');
    // Lists the differing lines one by one. value(i) gives an empty text past the end of the
    // shorter list, so surplus lines are shown against nothing; one inserted line also shifts and
    // reports the lines that follow it.
    for (int i = 0; i < qMax(a.size(), d.size()); ++i)
      if (a.value(i) != d.value(i)) ADD_FAILURE() << a.value(i).toStdString() << "  =>  " << d.value(i).toStdString();
  }
  // Only the GTIN name joins the initial ones: release 28.10 ran too, but with its record flag
  // false, so it must leave no row in SCRIPTS.
  EXPECT_EQ(valor(SCRIPTS_ORDENADOS), scriptsIniciaisMais({kPassoEnviarGtin}));
  EXPECT_EQ(trava(), "0/");

  // A separate engine is run because the pass counter is read from the engine object. With no
  // error reported, the dictionary repair needs a single pass.
  auto motor = novoMotor();
  motor->PExecutaAtualizacao();
  EXPECT_EQ(motor->passagensValidacao(), 1);
}

// Runs the same set of steps twice on one database. The first run shows the order and what gets
// recorded, the second which steps come back.
TEST_F(Execucao, PassosNaOrdemUmaVezEFalhaNaoRegistrada)
{
  QStringList ordem;
  // Builds a step whose body only notes its name. The body goes through PExecutaPasso, which skips
  // it when the name is already recorded, so a name in the list means the step really ran. The
  // list is captured by reference and must outlive the engine.
  const auto passo = [&ordem](const char* nome) {
    return [&ordem, nome](TAtualizacaoBaseDados& m, const QString& script, bool grava) {
      m.PExecutaPasso(script, grava, [&] { ordem << nome; });
    };
  };
  // Chooses how step B fails: true reports an error without raising, false raises an exception.
  // The steps capture it by reference, so the second run changes it without a new definition of B.
  bool falhaReportada = true;
  const auto configura = [&](TAtualizacaoBaseDados& m) {
    auto& p = m.passos();
    // C is added before A and B on purpose: the position number, not the order of the calls, must
    // decide when a step runs.
    p.adiciona(TMomentoPasso::Passos, 3, "PASSO C", true, passo("C"));
    p.adiciona(TMomentoPasso::Passos, 1, "PASSO A", true, passo("A"));
    p.adiciona(TMomentoPasso::Passos, 2, "PASSO B FALHA", true, [&](TAtualizacaoBaseDados& m, const QString& s, bool g) {
      m.PExecutaPasso(s, g, [&] {
        // Noted before the failure, so B appears in the order of both runs although it never
        // reaches SCRIPTS.
        ordem << "B";
        // A failure that an operation reports without raising still keeps
        // the step unrecorded; the other raises.
        if (falhaReportada) m.fbAtualizaCampo("SCRIPTS", "X", "SEMDOMINIO", "", "");
        else throw EErro("falhou");
      });
    });
    // The fractional position puts this step between B at 2 and C at 3. It has no name and does
    // not go through PExecutaPasso, so nothing can mark it as done and it runs each time.
    p.adiciona(TMomentoPasso::Passos, 2.5, "", true, [&](TAtualizacaoBaseDados&, const QString&, bool) { ordem << "sem nome"; });
    // With the record flag false the step goes through PExecutaPasso but is not written to
    // SCRIPTS, so it runs again in the second run.
    p.adiciona(TMomentoPasso::Passos, 4, "PASSO D REPETE", false, passo("D"));
    p.adiciona(TMomentoPasso::AposLiberarTrava, 1, "", true, [&](TAtualizacaoBaseDados&, const QString&, bool) {
      ordem << "depois da trava " + trava();
    });
    // Position 0.5 puts this ahead of A. Only the flag before the slash is kept, since the machine
    // name depends on where the test runs.
    p.adiciona(TMomentoPasso::Passos, 0.5, "", true, [&](TAtualizacaoBaseDados&, const QString&, bool) {
      ordem << "durante a trava " + trava().section('/', 0, 0);
    });
  };

  auto primeiro = novoMotor();
  configura(*primeiro);
  primeiro->PExecutaAtualizacao();
  EXPECT_EQ(ordem, QStringList({"durante a trava 1", "A", "B", "sem nome", "C", "D", "depois da trava 0/"}));
  // With them, the GTIN step that waited for the template's branch.
  EXPECT_EQ(valor(SCRIPTS_ORDENADOS), scriptsIniciaisMais({"PASSO A", "PASSO C", kPassoEnviarGtin}));
  EXPECT_TRUE(progresso.contains("0: PASSO A"));

  ordem.clear();
  falhaReportada = false;
  // The first run left the error that B reported; without clearing it the exact comparison of the
  // errors below would fail.
  erros.clear();
  auto segundo = novoMotor();
  configura(*segundo);
  segundo->PExecutaAtualizacao();
  // A and C are missing because the first run recorded them. B returns because a failed step stays
  // unrecorded, and its exception does not keep the later steps from running.
  EXPECT_EQ(ordem, QStringList({"durante a trava 1", "B", "sem nome", "D", "depois da trava 0/"}));
  EXPECT_EQ(erros, QStringList({"PASSO B FALHA | Exceção: falhou"}));
  // The commas plus one give the number of initial names; two more are A and C, and the last is
  // the GTIN step. With three initial names that is 2 + 1 + 2 + 1 = 6 rows.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM SCRIPTS").toInt(), scriptsIniciais().count(',') + 1 + 2 + 1);
}

// The error flag counts from the engine's creation: an error that an
// every-run repair reported before the dictionary repair makes the repair
// pass twice (the second one clean); the run goes on to the steps.
TEST_F(Execucao, ErroAntesDoReparoFazSegundaPassagem)
{
  auto motor = novoMotor();
  bool passou = false;
  motor->passos().adiciona(TMomentoPasso::CorrecoesAntesDaValidacao, 99, {}, false,
                           [](TAtualizacaoBaseDados& m, const QString&, bool) {
                             // Reported and not raised, so the run continues while the engine's
                             // error flag is already set when the repair begins.
                             m.PReportaErro("Correção", "Exceção: falhou");
                           });
  motor->passos().adiciona(TMomentoPasso::Passos, 0.5, {}, false,
                           [&](TAtualizacaoBaseDados&, const QString&, bool) { passou = true; });
  motor->PExecutaAtualizacao();
  EXPECT_EQ(motor->passagensValidacao(), 2);
  EXPECT_EQ(erros, QStringList{"Correção | Exceção: falhou"});
  EXPECT_TRUE(passou);
}

// The step throws directly, outside PExecutaPasso, which would have turned the exception into an
// error row. It therefore leaves PExecutaAtualizacao, and the lock must still be released on the
// way out.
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
  EXPECT_EQ(duranteAExecucao, "1/" + TInfoMaquina::get()->ObterNomeMaquina());
  // An empty machine name would let the comparison above pass with a bare "1/", so the name is
  // checked on its own.
  EXPECT_FALSE(TInfoMaquina::get()->ObterNomeMaquina().isEmpty());
  EXPECT_LE(TInfoMaquina::get()->ObterNomeMaquina().size(), 15);
  EXPECT_EQ(trava(), "0/") << "outras máquinas não ficam impedidas de entrar";
  // A transaction left open by the failure would carry over into whatever uses this connection
  // next.
  EXPECT_FALSE(cn()->emTransacao());
}

TEST_F(Execucao, ColunasDeParametroGuardadasERestauradas)
{
  // An empty entry is stored as NULL. The currency code comes back with two characters: "1" is
  // filled to "01", "123" keeps its last two as "23", and a missing code stays empty instead of
  // becoming zeros.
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
  // PARATLM: they go first, with the stock ledger's reprocessing (PARACAD).
  sql("DROP PROCEDURE PGRAVACLIENTE");
  semProcedureFilaOffline();
  semLeitoresDe({"PARACAD", "PARATLM"});
  sql("RECREATE TABLE PARATLM (GRUPOETQPRODPDV BLOB SUB_TYPE 1, INTEGGERAL INTEGER);"
      "RECREATE TABLE PARACAD (CODMOEDADOLAR VARCHAR(5))");
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.grupo) + "/" + c.moeda);
    // The inserts name no columns, so they rely on the column order of the RECREATE TABLE
    // statements above.
    sql(QStringLiteral("DELETE FROM PARATLM; DELETE FROM PARACAD; INSERT INTO PARATLM VALUES (%1, 0); "
                       "INSERT INTO PARACAD VALUES (%2)")
          .arg(*c.grupo ? QStringLiteral("'%1'").arg(c.grupo) : QStringLiteral("NULL"),
               *c.moeda ? QStringLiteral("'%1'").arg(c.moeda) : QStringLiteral("NULL")));
    // Each case gets its own engine, so that neither the error flag nor values kept aside by an
    // earlier case can influence it.
    auto motor = novoMotor();
    motor->PExecutaAtualizacao();
    EXPECT_EQ(valor("SELECT CAST(GRUPOETQPRODPDV AS VARCHAR(10)) FROM PARATLM"), c.grupoDepois);
    EXPECT_EQ(valor("SELECT CODMOEDADOLAR FROM PARACAD"), c.moedaDepois);
  }
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(Execucao, CorrecaoDeChaveComChaveDeOutroNome)
{
  // The old key has another name and only two columns, and CODPRODFORNEC is null in the row. A
  // primary key column cannot hold null, so the fix has to fill it before it can build the
  // four-column key.
  sql("RECREATE TABLE RELPRFO (CODPROD VARCHAR(6) NOT NULL, CODFORNEC VARCHAR(6) NOT NULL, PRINCIPAL VARCHAR(1) NOT NULL, "
      "CODPRODFORNEC VARCHAR(20));"
      "ALTER TABLE RELPRFO ADD CONSTRAINT INTEG_99977 PRIMARY KEY (CODPROD, CODFORNEC);"
      "INSERT INTO RELPRFO VALUES ('000001', '000002', 'S', NULL)");
  auto motor = novoMotor();
  motor->PAtualizaChavePrimariaRelprfo();
  EXPECT_TRUE(motor->FChavePrimariaMesmosCampos("PK_RELPRFO", "CODPROD,CODFORNEC,PRINCIPAL,CODPRODFORNEC"));
  // The brackets tell an empty text from null: a null would make the whole concatenation null, not
  // "[]".
  EXPECT_EQ(valor("SELECT '[' || CODPRODFORNEC || ']' FROM RELPRFO"), "[]");
  const QString antes = retrato();
  motor->PAtualizaChavePrimariaRelprfo();
  EXPECT_EQ(retrato(), antes) << "na chave final a correção não faz nada";
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(Execucao, LocalizacoesNumeradasPorFilialAtiva)
{
  // The rows go in out of key order, so the expected numbers can only come from sorting by branch
  // and location. The recreated table has no ID_LOCALIZACAO; the fix has to add it.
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
  // The numbering runs on across the active branches without restarting: 01A=1, 01B=2, 02A=3.
  // Branch 03 is inactive and its row gets 0.
  EXPECT_EQ(valor("SELECT LIST(CODEMPRESA || CODLOCALIZACAO || '=' || ID_LOCALIZACAO, ',') FROM "
                  "(SELECT * FROM LOCALIZACAOESTOQUEFILIAL ORDER BY CODEMPRESA, CODLOCALIZACAO)"),
            "01A=1,01B=2,02A=3,03A=0");
  EXPECT_EQ(motor->FNomeChavePrimaria("LOCALIZACAOESTOQUEFILIAL"), "") << "a chave final vem do dicionário";
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// The named steps of a run, in their order, with their record flags; the
// three routines that no name gates stand between rows 59 and 60, 76 and 77,
// and after row 85.
TEST(ListaNova, PassosNaOrdemDaLista)
{
  struct TLinha {
    const char* nome; // empty: an ungated routine
    bool grava;
  };
  // The position of a row is part of the expectation, so a new step needs its row at the same
  // place here. Names are compared exactly and are also what SCRIPTS stores; a renamed step would
  // run again on databases that already have it.
  const TLinha lista[] = {
    {"ATUALIZANDO BANCO NOVA NFCE", true},
    {"ATUALIZANDO BANCO 22.06B", true},
    {"ATUALIZANDO BANCO 22.08", true},
    {"ATUALIZANDO BANCO 22.12", true},
    {"ATUALIZANDO CTE", true},
    {"ATUALIZANDO MDFE", true},
    {"ATUALIZANDO BANCO 23.04", true},
    {"ATUALIZANDO BANCO 23.08", true},
    {"ATUALIZANDO BANCO 23.09", true},
    {"TEXTODENAOCOBRANCAFCP", true},
    {"ATUALIZANDO CONCILIACAO", true},
    {"ATUALIZANDO TRIGGER LOTEMOVBAIXA", true},
    {"ATUALIZANDO SCRIPT SPC E SERASA", true},
    {"ATUALIZANDO BANCO 24.01", true},
    {"ATUALIZANDO PARAMETRO VALIDA ESTOQUE", true},
    {"ATUALIZANDO VALOR DO DESCONTO DE MANGA", true},
    {"ATUALIZANDO SCRIPT PRODUTO NEGATIVACAO", true},
    {"ATUALIZANDO VALOR TOTAL DO IMPOSTO", true},
    {"ATUALIZANDO QTD VIAS DA NF LOTE", true},
    {"ATUALIZANDO ESTADO DO CONTADOR", true},
    {"COLUNAS PADRAO PESQUISA ITENS BAIXAR", true},
    {"ATUALIZANDO TEMPO SINC. PEDIDOS PDA", true},
    {"ATUALIZANDO FATOR DE CUSTO AÇOUGUE", true},
    {"ATUALIZANDO CAMPOS VARCOREL", true},
    {"ATUALIZANDO MENU GRUPO PRODUTO", true},
    {"ATUALIZANDO PROCEDURE PDESCRICAOGRADE", true},
    {"ATUALIZANDO TRIGGERS LOTES", true},
    {"ATUALIZANDO SCRIPT QUANTIDADE PRODUZIDA", true},
    {"ATUALIZANDO DESC/ACRES NO FRETE DAV", true},
    {"ATUALIZANDO CÓDIGOS IPM", true},
    {"ATUALIZANDO TABELA PARANFSEWS", true},
    {"ATUALIZANDO BANCO 25.05", true},
    {"ATUALIZANDO BANCO CARTEIRA DIGITAL", true},
    {"ATUALIZANDO CONSIDERAQTDRESERVADAINV", true},
    {"ATUALIZANDO REG.C111 TABELA FILIAIS", true},
    {"ATUALIZANDO VERSAO_LEIAUTE_SPED", true},
    {"ATUALIZANDO BANCO 26.01", true},
    {"ATUALIZANDO BANCO 26.03", true},
    {"ATUALIZANDO TAB. PAGAMENTODIGITAL", true},
    {"ATUALIZANDO TRIGGERS LOTES LOTEMOVBAIXA", true},
    {"ATUALIZANDO FORMULAS DIFAL BC POR DENTRO", true},
    {"ATUALIZANDO TAG ICMS-ST RETIDO POR UF", true},
    {"ATUALIZA MENSAGEM NFE", true},
    {"ATUALIZANDO PARADIVEMP TODAS FILIAIS", true},
    {"ATUALIZALINKSZIV", true},
    {"ATUALIZAPROCREPROCESSAMVGERAL", true},
    {"ATUALIZA PROC REPROCESSAMVGERAL", true},
    {"ATUALIZA REPROCESSAMVGERAL2809", true},
    {"ATUALIZA PGrava_Est_Pc_Pm_COMPPROD", true},
    {"ATUALIZANDO BANCO 26.08", true},
    {"ATUALIZANDO NOTAS SUBSTITUIDAS CANC.", true},
    {"ATUALIZANDO ENVIARGTIN", true},
    {"ATUALIZANDO TRIGGER ATUALOCITENS_A", true},
    {"ATUALIZANDO PARAFAT BLVDPRCUS", true},
    {"ATUALIZANDO TRIGGER ATUALOCITENS_E", true},
    {"ATUALIZA PIX OFFLINE CARTEIRA DIGITAL", true},
    {"ATUALIZA MENSAGEMNFE", true},
    {"ATUALIZA PENSEBANK CARTEIRA DIGITAL", true},
    {"ATUALIZA REGISTROS XSDS WS EPEC", true},
    {"", false},
    {"ATUALIZA TRIGGERS REESTRUTURA LOTES", true},
    {"ATUALIZA TRIGGER RESERVASC", true},
    {"ATUALIZA TIPOVERIFICACAOTRANSPORTADORA", true},
    {"ATUALIZA PRETORNANUMNF", true},
    {"ATUALIZA TIPOEMISSAO CTE-MDFE", true},
    {"ATUALIZA TRIGGER RESERVASC2", true},
    {"ATUALIZA DOCUMENTOTERCEIRO", true},
    {"ATUALIZA MENSAGEMNFE 27.08", true},
    {"ATUALIZA ANP TRIBUTACAO MONOFASICA", true},
    {"ATUALIZA ANP TRIBUTACAO MONOFASICA UTRIB", true},
    {"ATUALIZA MESAGEMNFE 27.09", true},
    {"ATUALIZA ACESSARRENTABILIDADEPREVENDA", true},
    {"ATUALIZA ANP TRIBMONOFASICA ORIGCOMB", true},
    {"ATUALIZA SITEF CARTEIRA DIGITAL", true},
    {"ATUALIZA VARCOREL FORM FRLESTPR", true},
    {"ATUALIZA VARCOREL FORM FPROPRODU", true},
    {"ATUALIZANDO CTE 4.00", true},
    {"", false},
    {"ATUALIZA URLQRCODE PARANFCEWS RJ", true},
    {"ATUALIZANDO BANCO 28.01", true},
    {"ATUALIZA BANDEIRA OPERADORA CARTAO", true},
    {"ATUALIZA PIX ACBR CARTEIRA DIGITAL", true},
    {"ATUALIZA VARCOREL FORM FRLESTPR 2", true},
    {"ATUALIZANDO BANCO 28.10", false},
    {"ATUALIZA MENSAGEMNFE EPEC BLOQUEADO", true},
    {"ATUALIZA PARATLM MENSAGEM WINDOWS 7", true},
    {"ATUALIZA PRETORNANUMNF 2", true},
    {"", false},
  };
  TRegistroPassosNovos registro;
  PRegistraPassosNovos(registro);
  QStringList esperado, registrado;
  for (const TLinha& l : lista) {
    // A named step that is not recorded carries a suffix, as in "ATUALIZANDO BANCO 28.10 (sem
    // registro)". An ungated routine becomes an empty line, so only its place is compared, not its
    // flag.
    esperado << QString::fromUtf8(l.nome) + (!*l.nome || l.grava ? "" : " (sem registro)");
    // Counted after decoding from UTF-8, so an accented letter is one character and not two bytes.
    // The limit matches the VARCHAR40 domain that the dictionaries in these tests give
    // SCRIPTS.SCRIPT.
    if (*l.nome) EXPECT_LE(QString::fromUtf8(l.nome).size(), 40) << l.nome;
  }
  for (const auto* p : registro.entradasDoMomento(TMomentoPasso::Passos))
    registrado << p->nome + (p->nome.isEmpty() || p->grava ? "" : " (sem registro)");
  // Joined into one text per side, so a failure shows the lines that differ, and a missing or
  // surplus step is caught as well as a misplaced one.
  EXPECT_EQ(registrado.join('\n').toStdString(), esperado.join('\n').toStdString());
}
