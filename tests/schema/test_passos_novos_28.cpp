// The last rows of the newer list: the SiTef and ACBr wallets, the listing
// columns, CT-e 4.00, the QR code of RJ, releases 28.01 and 28.10 with their
// sub-steps, the card brands, the cash-withdrawal codes, the proportional
// write-off and bank balance procedures, and the service links every run
// rewrites.
#include "UEsquemaTeste.h"
#include "UFormatoDicionario.h"
#include "UInvariantesFinanceiros.h"
#include "UOutraEstacao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UInjecaoFalhas.h"
#include "core/funcoes/UCredenciais.h"
#include "schema/steps/UEnderecosAtualizacao.h"
#include "schema/steps/ULinksServicos.h"
#include "schema/steps/UPassosBanco2801.h"
#include "schema/steps/UPassosBanco2810.h"
#include "schema/steps/UPassosBandeirasPix.h"
#include "schema/steps/UPassosCTe400.h"
#include "schema/steps/USangriaAbatimento.h"
#include <atomic>
#include <thread>

// Drives the late schema steps against a live Firebird database and judges them by what they leave
// behind: rows, metadata, the error and progress lists and the record of finished steps. A test
// sets its tables to a known state, runs a step through rodaPendente, roda2810 or a direct call on
// novoMotor(), and compares a table folded into one text by LIST. The write-off tests share three
// helpers, which fill the receivables, call the procedure and read the result in cents. Several
// tests run the step again, since a repeated run must neither duplicate rows nor undo what a user
// changed.
class PassosNovos28 : public EsquemaTeste {
protected:
  // 28.10 as the driver runs it: record flag false.
  void roda2810()
  {
    // This helper does not go through rodaPendente, so it empties the list itself; the callers'
    // checks on erros then speak of this run only.
    erros.clear();
    auto m = novoMotor();
    // With false the step leaves no record under its own name, which is why callers expect
    // scriptGravado(kPassoBanco2810) to stay false even after a run without errors.
    PAtualizaBanco2810(*m, kPassoBanco2810, false);
  }
  QString paraDiv(const char* chave)
  {
    return valor(QStringLiteral("SELECT COALESCE(CASE TIPO WHEN 'S' THEN CAMPOSTRING WHEN 'I' THEN "
                                "CAST(CAST(CAMPOINTEGER AS INTEGER) AS VARCHAR(20)) WHEN 'D' THEN CAST(CAMPODATE AS "
                                "VARCHAR(30)) END, '<nulo>') FROM PARADIV WHERE ID_DESCRICAO = '%1'")
                   .arg(QString::fromLatin1(chave)));
  }
  // Instalments of document D1 of customer C1, branch 01: (code, value,
  // situation, remittance, bank number).
  void parcelas(std::initializer_list<std::tuple<const char*, const char*, const char*, const char*, const char*>> ps)
  {
    // All receivables go, not only those of D1, because parcelasAgora reads the table without a
    // filter.
    sql("DELETE FROM DOCUREC");
    // Each code must be unique within the list and sort in the order wanted, as the results are
    // read back by CODDOCTO.
    for (const auto& [cod, v, sit, rem, nosso] : ps)
      sql(QStringLiteral("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMDOCORIG, VALORDOCTO, "
                         "SITUACAO, GEROUREMESSA, NOSSONUMERO) VALUES ('01', 'DP', '%1', 'C1', 'D1', %2, '%3', '%4', "
                         "'%5')")
            .arg(cod, v, sit, rem, nosso));
  }
  // Gives "cents:situation" for each instalment, so 66.67 still open in situation 1 reads
  // "6667:1". ROUND comes before the cast so that the comparison is made on whole cents. Customers
  // are not told apart here; a test with two of them needs its own query.
  QString parcelasAgora()
  {
    return valor("SELECT LIST(V, ' ') FROM (SELECT CAST(ROUND(VALORDOCTO * 100, 0) AS INTEGER) || ':' || SITUACAO AS V FROM "
                 "DOCUREC ORDER BY CODDOCTO)");
  }
  // The connection is a parameter so that a second station can write off inside its own
  // transaction. The amount travels as text into the statement and so reaches the server as an
  // exact decimal, such as 150.02, with no detour through a binary double.
  void abate(TConexaoBanco* c, const char* valorAbatido)
  {
    TConsulta q(c);
    q.setSQL(QStringLiteral("EXECUTE PROCEDURE SP_ABATER_DOCUREC_PROPORCIONAL('D1', '01', 'C1', %1)")
               .arg(QString::fromLatin1(valorAbatido)));
    q.ExecSQL();
  }
};

// From nothing every step of these rows is recorded (28.10 never is), the
// schema is the dictionary's and a second update changes nothing.
TEST_F(PassosNovos28, DoZeroEDeNovo)
{
  // The list holds the sub-steps as well, which are recorded under their own names even though the
  // release step that runs at every update is not.
  for (const QString& p : {kPassoCarteiraSitef, kPassoVarCoRelFrlEstPr, kPassoVarCoRelFProProdu, kPassoCTe400,
                           kPassoUrlQrCodeRJ, kPassoBanco2801, kPassoBandeirasCartao, kPassoPixAcbr,
                           kPassoVarCoRelFrlEstPr2, kPassoMensagemEpecBloqueado, kPassoMsgWindowsAntigo,
                           kPassoCadastrosTributarios, kPassoModelosNfChave, kPassoRemoveFkChistCtb})
    EXPECT_TRUE(scriptGravado(p)) << p.toStdString();
  EXPECT_FALSE(scriptGravado(kPassoBanco2810));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM BANDEIRAOPERCART WHERE ATIVO = 'S'"), "28");
  // The comparison is exact, so the mixed case of this name is part of what is expected.
  EXPECT_EQ(valor("SELECT OPERADORA FROM BANDEIRAOPERCART WHERE TBAND = '18'"), "JcB");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CADASTROTRIBUTARIO"), "9");
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
  atualizaDuasVezesSemMudanca();
}

// Every authority has four services and one QR-code page per environment in
// layout 4.00; rows of other layouts stay.
TEST_F(PassosNovos28, CTe400)
{
  // This row shares authority, environment and type with one the step writes and differs only in
  // the layout version, so it would be lost if the step cleared or matched rows without looking at
  // VERSAO.
  sql("INSERT INTO WEBSERVICESCTE (UF, AMBIENTE, TIPO, URL, VERSAO) VALUES ('31', '1', '1', 'https://velho', '2.00')");
  rodaPendente(kPassoCTe400, PAtualizaCTe400);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(scriptGravado(kPassoCTe400));
  // Type 10 is the QR-code page and is counted apart. Seven authorities in two environments give
  // 14 groups of 4, or 56 service rows.
  EXPECT_EQ(valor("SELECT LIST(L, ' ') FROM (SELECT TRIM(UF) || '/' || TRIM(AMBIENTE) || ':' || COUNT(*) AS L FROM "
                  "WEBSERVICESCTE WHERE VERSAO = '4.00' AND TIPO <> '10' GROUP BY UF, AMBIENTE ORDER BY UF, AMBIENTE)"),
            "31/1:4 31/2:4 35/1:4 35/2:4 41/1:4 41/2:4 43/1:4 43/2:4 50/1:4 50/2:4 98/1:4 98/2:4 99/1:4 99/2:4");
  // Total rows against distinct pairs of authority and environment: 16/16 means that no pair has
  // two pages, while one duplicate would read 17/16. The pages cover 16 pairs, two more than the
  // 14 that have services of their own.
  EXPECT_EQ(valor("SELECT COUNT(*) || '/' || COUNT(DISTINCT TRIM(UF) || AMBIENTE) FROM WEBSERVICESCTE WHERE VERSAO = "
                  "'4.00' AND TIPO = '10'"),
            "16/16");
  EXPECT_EQ(valor("SELECT URL FROM WEBSERVICESCTE WHERE UF = '31' AND VERSAO = '2.00' AND TIPO = '1' AND AMBIENTE = '1'"),
            "https://velho");
  // Homologation of 50 drops "?wsdl" but for the synchronous reception.
  EXPECT_EQ(valor("SELECT LIST(URL, ' ') FROM (SELECT URL FROM WEBSERVICESCTE WHERE UF = '50' AND AMBIENTE = '2' AND "
                  "VERSAO = '4.00' AND TIPO IN ('1', '11') ORDER BY TIPO)"),
            "https://homologacao.cte.ms.gov.br/ws/CTeStatusServicoV4 "
            "https://homologacao.cte.ms.gov.br/ws/CTeRecepcaoSincV4?wsdl");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CTEXSD WHERE VERSAO = '4.00' AND ID IN (5, 6, 7)"), "3");
  // The snapshot is taken after the first run, so the second one has to end in exactly the same
  // state, with rows replaced by equal ones at most.
  const QString antes = retrato();
  rodaPendente(kPassoCTe400, PAtualizaCTe400);
  EXPECT_EQ(retrato(), antes);
}

// The wallets: SiTef once, the fifteen of ACBr with "Banco do Brasil" and
// the four named ones active.
TEST_F(PassosNovos28, CarteirasSitefEAcbr)
{
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CARTEIRADIGITAL WHERE DESCRICAO = 'Pix SiTef' AND SITEF = 1"), "1");
  rodaPendente(kPassoCarteiraSitef, PAtualizaCarteiraSitef);
  // UPPER makes the count catch a second wallet that differs from the first only in letter case.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CARTEIRADIGITAL WHERE UPPER(DESCRICAO) = 'PIX SITEF'"), "1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CARTEIRADIGITAL WHERE ACBR = 1"), "15");
  // Of the fifteen ACBr wallets only these two are active; the order by ID also fixes that Banco
  // do Brasil comes first.
  EXPECT_EQ(valor("SELECT LIST(DESCRICAO, ',') FROM (SELECT DESCRICAO FROM CARTEIRADIGITAL WHERE ACBR = 1 AND ATIVO = 1 "
                  "ORDER BY ID)"),
            "Banco do Brasil,Mercado Pago");
  // One of the two is the ACBr wallet listed above. The other is a wallet of the same name without
  // ACBR = 1, and both have to be active.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CARTEIRADIGITAL WHERE DESCRICAO = 'Mercado Pago' AND ATIVO = 1"), "2");
  EXPECT_EQ(valor("SELECT ATIVO FROM CARTEIRADIGITAL WHERE DESCRICAO = 'Pix SiTef'"), "1");
  // Run again, nothing is duplicated.
  rodaPendente(kPassoPixAcbr, PAtualizaPixAcbr);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CARTEIRADIGITAL WHERE ACBR = 1"), "15");
}

// A failing brand leaves the table as it was, is reported and keeps the step
// pending (it used to be rolled back silently and recorded).
TEST_F(PassosNovos28, BandeiraQueFalhaFicaPendente)
{
  // The user's own row for code 05 is there to be kept, and the CHECK refuses one brand name, so
  // the step fails in the middle of its inserts and not before them.
  sql("DELETE FROM BANDEIRAOPERCART;INSERT INTO BANDEIRAOPERCART (TBAND, OPERADORA, ATIVO) VALUES ('05', 'Minha', 'N');"
      "ALTER TABLE BANDEIRAOPERCART ADD CONSTRAINT CHK_TESTE_BANDEIRA CHECK (OPERADORA <> 'Ticket')");
  rodaPendente(kPassoBandeirasCartao, PAtualizaBandeirasCartao);
  EXPECT_EQ(erros.size(), 1) << erros.join('\n').toStdString();
  EXPECT_FALSE(scriptGravado(kPassoBandeirasCartao));
  // Only the user's row is left: brands inserted before the refused one must have been rolled back
  // with it.
  EXPECT_EQ(valor("SELECT LIST(TBAND || ':' || OPERADORA) FROM BANDEIRAOPERCART"), "05:Minha");
  sql("ALTER TABLE BANDEIRAOPERCART DROP CONSTRAINT CHK_TESTE_BANDEIRA");
  rodaPendente(kPassoBandeirasCartao, PAtualizaBandeirasCartao);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(scriptGravado(kPassoBandeirasCartao));
  // MAX skips the NULLs that IIF gives for the other codes, so it returns the name of row 05. The
  // total reaches 28 with the user's row counted in, still named "Minha".
  EXPECT_EQ(valor("SELECT COUNT(*) || ':' || MAX(IIF(TBAND = '05', OPERADORA, NULL)) FROM BANDEIRAOPERCART"), "28:Minha");
}

// Application codes of six characters: padded unless one code of six is
// there; the keys come back.
TEST_F(PassosNovos28, CodigosDeAplicacao)
{
  // In the first case no code has six characters, so 12 and 7 become 000012 and 000007. In the
  // second, 000001 already has six and the 7 beside it stays as it is. The expected lists are in
  // text order, where "000001" comes before "7".
  const struct {
    const char* codigos;
    const char* esperado;
  } casos[] = {
    {"12,7", "000007,000012"},
    {"000001,7", "000001,7"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigos);
    sql("DELETE FROM PRODAPLIC;DELETE FROM APLICACOES");
    for (const QString& cod : QString::fromLatin1(c.codigos).split(','))
      sql("INSERT INTO APLICACOES (CODAPLIC, APLICACAO) VALUES ('" + cod + "', 'a');INSERT INTO PRODAPLIC (CODPROD, "
          "CODAPLIC) VALUES ('P1', '" + cod + "')");
    auto m = novoMotor();
    // Called directly and not as a recorded step, so nothing marks it as done and it goes through
    // its own checks in each case.
    PAjustaCodigosAplicacao(*m);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(valor("SELECT LIST(TRIM(CODAPLIC), ',') FROM (SELECT CODAPLIC FROM APLICACOES ORDER BY 1)"),
              QString::fromLatin1(c.esperado));
    // The product links must carry the same codes as the applications; padding one table alone
    // would leave links to codes that no longer exist.
    EXPECT_EQ(valor("SELECT LIST(TRIM(CODAPLIC), ',') FROM (SELECT CODAPLIC FROM PRODAPLIC ORDER BY 1)"),
              QString::fromLatin1(c.esperado));
    // The keys and the index are checked in both cases, so they must exist whether or not the
    // codes were rewritten.
    EXPECT_TRUE(m->FVerificaExiste("PK_APLICACOES", "APLICACOES", tvConstraint));
    EXPECT_TRUE(m->FVerificaExiste("PK_PRODAPLIC", "PRODAPLIC", tvConstraint));
    EXPECT_TRUE(m->FVerificaExiste("PRODAPLIC_IDX1", "PRODAPLIC", tvIndice));
  }
}

// 28.01 on its parameters: ES joins the list as a token (also when the list
// starts with it), bank 0097 keeps its name, permission 21 follows 15 with
// access, per-module users lose ALFA.
TEST_F(PassosNovos28, Banco2801)
{
  // Only "MG,SP" changes. The others hold ES as a token already, including "MG, ES", whose space
  // is kept, or have nothing to extend: without a row none is created, and a row with a NULL value
  // stays NULL.
  const struct {
    const char* antes; // null: no row
    const char* depois;
  } casos[] = {
    {"MG,SP", "MG,SP,ES"}, {"MG,ES", "MG,ES"}, {"ES,MG", "ES,MG"}, {"ES", "ES"},
    {"MG, ES", "MG, ES"}, {nullptr, nullptr}, {"<nulo>", "<nulo>"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.antes ? c.antes : "sem linha");
    sql("DELETE FROM PARADIV WHERE ID_DESCRICAO = 'UF_OBRIGA_CBENEF'");
    // "<nulo>" serves as a marker on both sides: here it asks for a row without CAMPOSTRING, and
    // paraDiv returns the same text for such a row, so input and expectation can be written alike.
    if (c.antes)
      sql(QString::fromLatin1(c.antes) == QLatin1String("<nulo>")
            ? QStringLiteral("INSERT INTO PARADIV (ID_DESCRICAO, TIPO) VALUES ('UF_OBRIGA_CBENEF', 'S')")
            : "INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPOSTRING) VALUES ('UF_OBRIGA_CBENEF', 'S', '" +
                QString::fromLatin1(c.antes) + "')");
    // The bank is made anew in each round, so the move of INTEGRACAO_BOLETO from 0 to 2 is tested
    // every time and is not left over from the round before.
    sql("DELETE FROM BANCOS WHERE CODBANCO = '0097';INSERT INTO BANCOS (CODBANCO, NOMEBANCO, INTEGRACAO_BOLETO) VALUES "
        "('0097', 'MEU BANCO', 0)");
    rodaPendente(kPassoBanco2801, PAtualizaBanco2801);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(scriptGravado(kPassoBanco2801));
    // A missing row and an empty QString compare equal here, which is how the case without a row
    // is checked.
    EXPECT_EQ(paraDiv("UF_OBRIGA_CBENEF"), c.depois ? QString::fromLatin1(c.depois) : QString());
    EXPECT_EQ(valor("SELECT NOMEBANCO || ':' || INTEGRACAO_BOLETO FROM BANCOS WHERE CODBANCO = '0097'"), "MEU BANCO:2");
  }
  // A token matches without regard to case or surrounding blanks, but only as a whole: "MGES"
  // contains the letters ES and is still no match.
  EXPECT_EQ(FListaUfContem(" es ,MG", "ES"), true);
  EXPECT_EQ(FListaUfContem("MGES", "ES"), false);
}

// The notice of the checkout module reaches every row at once, its link as
// host and path; a table where some row holds the text already is left
// alone.
TEST_F(PassosNovos28, AvisoDeMigracaoDoCheckout)
{
  const QString mensagem = QString::fromUtf8("Em 2025 este módulo será desligado! Clique aqui e saiba mais.");
  const QString link = FEnderecoAtualizacao(QStringLiteral("MATERIAIS")).section(QStringLiteral("://"), -1) +
                       QStringLiteral("/checkout");
  // The remaining rows are emptied because a single row with the notice, whichever branch it
  // belongs to, makes the step leave the whole table alone. Row 98 starts with another message and
  // 99 with none, so the first run has to both overwrite and fill.
  sql("DELETE FROM PARAMECF WHERE CODEMPRESA IN ('98', '99');"
      "INSERT INTO PARAMECF (CODEMPRESA, MENSAGEM) VALUES ('98', 'OUTRA');"
      "INSERT INTO PARAMECF (CODEMPRESA) VALUES ('99');"
      "UPDATE PARAMECF SET MENSAGEM = NULL, LINKMENSAGEM = NULL WHERE CODEMPRESA NOT IN ('98', '99')");
  const auto avisos = [this] {
    return valor("SELECT LIST(CODEMPRESA || '=' || COALESCE(MENSAGEM, '-') || '|' || COALESCE(LINKMENSAGEM, '-'), ' ') "
                 "FROM (SELECT * FROM PARAMECF WHERE CODEMPRESA IN ('98', '99') ORDER BY CODEMPRESA)");
  };
  rodaPendente(kPassoBanco2801, PAtualizaBanco2801);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_FALSE(link.contains(QStringLiteral("://")));
  EXPECT_EQ(avisos(), "98=" + mensagem + "|" + link + " 99=" + mensagem + "|" + link);
  // Row 98 still holds the notice, and that is enough for the next run to skip the table; the text
  // changed in row 99 therefore survives.
  sql("UPDATE PARAMECF SET MENSAGEM = 'OUTRA', LINKMENSAGEM = 'outro' WHERE CODEMPRESA = '99'");
  rodaPendente(kPassoBanco2801, PAtualizaBanco2801);
  EXPECT_EQ(avisos(), "98=" + mensagem + "|" + link + " 99=OUTRA|outro");
  sql("DELETE FROM PARAMECF WHERE CODEMPRESA IN ('98', '99')");
}

// Permission 21 is added only for operators with access to 15 who do not have it yet. Operator 1
// gets it, operator 2 holds 15 without access and gets no row, and operator 3 keeps the existing
// row with its own description and its denied access.
TEST_F(PassosNovos28, PermissaoEAcessos)
{
  sql("DELETE FROM CADOPER_PERMISSOES;"
      "INSERT INTO CADOPER_PERMISSOES (CODOPER, ID_PERMISSAO, DESCRICAO, POSSUIACESSO) VALUES ('1', 15, 'x', 1);"
      "INSERT INTO CADOPER_PERMISSOES (CODOPER, ID_PERMISSAO, DESCRICAO, POSSUIACESSO) VALUES ('2', 15, 'x', 0);"
      "INSERT INTO CADOPER_PERMISSOES (CODOPER, ID_PERMISSAO, DESCRICAO, POSSUIACESSO) VALUES ('3', 15, 'x', 1);"
      "INSERT INTO CADOPER_PERMISSOES (CODOPER, ID_PERMISSAO, DESCRICAO, POSSUIACESSO) VALUES ('3', 21, 'y', 0)");
  rodaPendente(kPassoBanco2801, PAtualizaBanco2801);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT LIST(L, ' ') FROM (SELECT TRIM(CODOPER) || ':' || DESCRICAO || ':' || POSSUIACESSO AS L FROM "
                  "CADOPER_PERMISSOES WHERE ID_PERMISSAO = 21 ORDER BY CODOPER)"),
            "1:Fechamento de Caixa:1 3:y:0");
}

// 28.10 runs at every update: the second time nothing is inserted; the
// secret defaults come from the settings and are never shown.
TEST_F(PassosNovos28, Banco2810DuasVezes)
{
  sql("INSERT INTO PARADIV (ID_DESCRICAO, TIPO, CAMPOSTRING) VALUES ('VERSAOMINAPICOMPATIVEL', 'S', '1')");
  // Puts four row counts into one text, selected from RDB$DATABASE because that table has exactly
  // one row. SCRIPTS is among them, so a sub-step recorded again on the second run would show up
  // as well.
  const auto contagens = [this] {
    return valor("SELECT (SELECT COUNT(*) FROM PARADIV) || '/' || (SELECT COUNT(*) FROM PARADIVEMP) || '/' || (SELECT "
                 "COUNT(*) FROM MODELOSNF) || '/' || (SELECT COUNT(*) FROM SCRIPTS) FROM RDB$DATABASE");
  };
  // Emptied just before the run, so that the search for the password and the token below covers
  // the messages of this run.
  progresso.clear();
  roda2810();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_FALSE(scriptGravado(kPassoBanco2810));
  EXPECT_EQ(paraDiv("VERSAOMINAPICOMPATIVEL"), "");
  const QString senha = FEnderecoAtualizacao("EMAILPADRAOENVIO.SENHA");
  const QString token = FEnderecoAtualizacao("ANALYTICS.TOKEN");
  // Stored as the mail sender reads it, never in clear.
  EXPECT_NE(paraDiv("SENHAEMAILPADRAOENVIO"), senha);
  // The stored form has to decode to the configured password; a value that is merely different
  // from it would be useless to whoever reads it back.
  EXPECT_EQ(FDecodificaCredencial(paraDiv("SENHAEMAILPADRAOENVIO")), senha);
  EXPECT_EQ(paraDiv("ZIVHUBAPIDATAANALYTICS_TOKEN"), token);
  EXPECT_TRUE(paraDiv("ZIVHUBAPIDATAANALYTICS_URL").startsWith("https://"));
  EXPECT_FALSE(progresso.join('\n').contains(senha) || progresso.join('\n').contains(token));
  // A copy an earlier run left in clear is coded on the next.
  {
    // The password is bound as a parameter, so a quote inside it cannot break the statement or
    // alter what is stored.
    TConsulta q(cn());
    q.setSQL("UPDATE PARADIV SET CAMPOSTRING = :S WHERE ID_DESCRICAO = 'SENHAEMAILPADRAOENVIO'");
    q.ParamByName("S").setAsString(senha);
    q.ExecSQL();
  }
  // Makes sure that the clear copy really is in place; without it the checks after the second run
  // could pass on the coded value left by the first.
  ASSERT_EQ(paraDiv("SENHAEMAILPADRAOENVIO"), senha);
  const QString antes = contagens();
  roda2810();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(contagens(), antes);
  EXPECT_EQ(FDecodificaCredencial(paraDiv("SENHAEMAILPADRAOENVIO")), senha);
  // Both checks are needed: the one above shows that the password can be read back, this one that
  // what is stored is no longer the password itself.
  EXPECT_NE(paraDiv("SENHAEMAILPADRAOENVIO"), senha);
  EXPECT_EQ(valor("SELECT LIST(MODELO, ',') FROM (SELECT MODELO FROM MODELOSNF WHERE POSSUICHAVE = 1 AND MODELO IN "
                  "('24','55','57','59','62','63','65','66','67') ORDER BY 1)"),
            "24,55,57,59,62,63,65,66,67");
}

// The bank balance procedure and its seed: yesterday's date, only when the
// procedure is made.
TEST_F(PassosNovos28, SaldoMovibanEDataDeOntem)
{
  // The procedure has to be missing for the step to create it, and only that creation seeds the
  // date. The parameters are removed so that the values read below come from this run.
  sql("DELETE FROM PARADIV WHERE ID_DESCRICAO IN ('DATAULTIMOREPROCESSAMENTOAUTOMATICO', "
      "'REPROCESSAMENTOAUTOMATICOBANCOS');DROP PROCEDURE AJUSTA_SALDO_MOVIBAN");
  roda2810();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  // YESTERDAY is resolved by the database server, so the date is compared by the server's clock
  // and not by the one of the test program.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARADIV WHERE ID_DESCRICAO = 'DATAULTIMOREPROCESSAMENTOAUTOMATICO' AND "
                  "CAMPODATE = CAST('YESTERDAY' AS DATE)"),
            "1");
  EXPECT_EQ(paraDiv("REPROCESSAMENTOAUTOMATICOBANCOS"), "0");
  // The rows are inserted out of order: the debit of 30 goes in before the earlier credit of 100.
  // Only a balance that follows date and then number can give the expected figures.
  sql("DELETE FROM MOVIBAN;"
      "INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC, DC, VALORMOV, VLRSALDO) "
      "VALUES ('01', '0001', '1', '9', '2024-01-02', '2', '1', 'D', 30, 0);"
      "INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC, DC, VALORMOV, VLRSALDO) "
      "VALUES ('01', '0001', '1', '9', '2024-01-01', '1', '1', 'C', 100, 0);"
      "INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC, DC, VALORMOV, VLRSALDO) "
      "VALUES ('01', '0001', '1', '9', '2024-01-02', '3', '1', 'C', 10, 0);"
      "INSERT INTO MOVIBAN (CODEMPRESA, CODBANCO, CODAGEN, CONTA, DATAMOV, NUMORD, TIPOLANC, DC, VALORMOV, VLRSALDO) "
      "VALUES ('01', '0001', '1', '8', '2024-01-02', '4', '1', 'C', 55, 7)");
  // Another account of the bank is left alone.
  const QString outra = valor("SELECT VLRSALDO FROM MOVIBAN WHERE CONTA = '8'");
  // The balances are set back to zero first, so that what is read next was computed by the
  // procedure and not by anything that ran during the inserts.
  sql("UPDATE MOVIBAN SET VLRSALDO = 0 WHERE CONTA = '9';EXECUTE PROCEDURE AJUSTA_SALDO_MOVIBAN('01', '0001', '1', '9')");
  // By date and number: credit 100 gives 100, debit 30 gives 70, credit 10 gives 80. Following the
  // order of insertion, the debit would come first and give -30.
  EXPECT_EQ(valor("SELECT LIST(S, ' ') FROM (SELECT CAST(VLRSALDO AS INTEGER) AS S FROM MOVIBAN WHERE CONTA = '9' "
                  "ORDER BY DATAMOV, NUMORD)"),
            "100 70 80");
  EXPECT_EQ(valor("SELECT VLRSALDO FROM MOVIBAN WHERE CONTA = '8'"), outra);
}

// The proportional write-off, case by case (values in cents).
TEST_F(PassosNovos28, AbatimentoProporcional)
{
  // Writing 100 off three instalments of 100 takes 33.33, 33.33 and 33.34, the last one absorbing
  // the cent, so 66.67, 66.67 and 66.66 stay open. An instalment that reaches zero moves to
  // situation 6. The whole call changes nothing if the amount exceeds the open total, or if an
  // instalment is like the one in situation 2 with a bank number. One already sent in a remittance
  // is passed over, and the 50 falls entirely on the other.
  const struct {
    const char* nome;
    std::initializer_list<std::tuple<const char*, const char*, const char*, const char*, const char*>> antes;
    const char* valorAbatido;
    const char* depois;
  } casos[] = {
    {"um terço de cada", {{"1", "100", "1", "N", ""}, {"2", "100", "1", "N", ""}, {"3", "100", "1", "N", ""}}, "100",
     "6667:1 6667:1 6666:1"},
    {"o total abate tudo", {{"1", "100", "1", "N", ""}, {"2", "100", "1", "N", ""}, {"3", "100", "1", "N", ""}}, "300",
     "0:6 0:6 0:6"},
    {"acima do aberto nada muda", {{"1", "100", "1", "N", ""}, {"2", "50", "1", "N", ""}}, "150.02", "10000:1 5000:1"},
    {"parcela no banco e baixada", {{"1", "100", "1", "N", ""}, {"2", "50", "2", "N", "123"}}, "10", "10000:1 5000:2"},
    {"remessa fica de fora", {{"1", "100", "1", "S", ""}, {"2", "50", "1", "N", ""}}, "50", "10000:1 0:6"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    parcelas(c.antes);
    abate(cn(), c.valorAbatido);
    EXPECT_EQ(parcelasAgora(), QString::fromLatin1(c.depois));
  }
  parcelas({{"1", "100", "1", "N", ""}, {"2", "100", "1", "N", ""}, {"3", "100", "1", "N", ""}});
  abate(cn(), "100");
  // VALORORIGABATIMENTO keeps the value from before the write-off, so it still reads 100 in each
  // row although about 67 is open.
  EXPECT_EQ(valor("SELECT LIST(CAST(VALORORIGABATIMENTO AS INTEGER), ' ') FROM DOCUREC"), "100 100 100");
}

// Customers sharing a document code and type: writing off one customer's
// document leaves the other's instalments alone, also on a database that
// still held an older body of the procedure whose instalment updates missed
// the customer (the update rewrites it).
TEST_F(PassosNovos28, AbatimentoSoDoCliente)
{
  // The older body is derived from the current text by cutting the customer condition out of the
  // instalment updates, so the two differ in nothing else.
  QString antigo = FSqlAbaterDocurecProporcional();
  // A replace that finds nothing does so silently. If the text of the procedure changes its
  // layout, this stops the test before it goes on with an unaltered body.
  ASSERT_EQ(antigo.count(QStringLiteral("\n         AND D.CODCLIENTE = :PCODCLIENTE;")), 2);
  antigo.replace(QStringLiteral("\n         AND D.CODCLIENTE = :PCODCLIENTE;"), QStringLiteral(";"));
  // The body contains semicolons, so the script needs another terminator to be sent as one
  // statement.
  sql(antigo, QStringLiteral("^"));
  // The order counts: the first case works on the older body installed above, and the second runs
  // the update that replaces it for the rest of the test.
  const struct {
    const char* nome;
    bool atualiza;
  } casos[] = {{"procedure da base", false}, {"depois da atualização", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    if (c.atualiza) {
      roda2810();
      EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    }
    parcelas({{"1", "100", "1", "N", ""}, {"2", "100", "1", "N", ""}});
    // Customer C2 gets the same document, type and codes with values of 250 and 40, so only the
    // customer column separates its rows from those of C1.
    sql("INSERT INTO DOCUREC (CODEMPRESA, TIPODOCTO, CODDOCTO, CODCLIENTE, NUMDOCORIG, VALORDOCTO, SITUACAO, "
        "GEROUREMESSA, NOSSONUMERO) SELECT CODEMPRESA, TIPODOCTO, CODDOCTO, 'C2', NUMDOCORIG, "
        "IIF(CODDOCTO = '1', 250, 40), SITUACAO, GEROUREMESSA, NOSSONUMERO FROM DOCUREC");
    abate(cn(), "50");
    const QString c2 = valor("SELECT LIST(V, ' ') FROM (SELECT CAST(ROUND(VALORDOCTO * 100, 0) AS INTEGER) || ':' || "
                             "SITUACAO || ':' || COALESCE(CAST(VALORORIGABATIMENTO AS INTEGER), 0) AS V FROM DOCUREC "
                             "WHERE CODCLIENTE = 'C2' ORDER BY CODDOCTO)");
    const QString c1 = valor("SELECT LIST(V, ' ') FROM (SELECT CAST(ROUND(VALORDOCTO * 100, 0) AS INTEGER) || ':' || "
                             "SITUACAO AS V FROM DOCUREC WHERE CODCLIENTE = 'C1' ORDER BY CODDOCTO)");
    // Writing 50 off two equal instalments takes 25 from each and leaves 75, and it does so with
    // either body.
    EXPECT_EQ(c1, "7500:1 7500:1");
    // With the older body the rows of C2 must come out altered; this shows that the data really
    // exposes the missing condition and that the check after the update means something.
    if (c.atualiza)
      EXPECT_EQ(c2, "25000:1:0 4000:1:0");
    else
      EXPECT_NE(c2, "25000:1:0 4000:1:0") << "a procedure antiga alcançava o outro cliente";
  }
  // Once in step, a further update leaves the procedure as it is.
  const QString fonte = valor("SELECT RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = "
                              "'SP_ABATER_DOCUREC_PROPORCIONAL'");
  roda2810();
  EXPECT_EQ(valor("SELECT RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = "
                  "'SP_ABATER_DOCUREC_PROPORCIONAL'"),
            fonte);
}

// Two write-offs of one receivable at once: the second waits for the first
// and never writes off more than was open.
TEST_F(PassosNovos28, AbatimentosAoMesmoTempo)
{
  // 200 is open and both stations ask for 150, so the two together cannot fit.
  parcelas({{"1", "100", "1", "N", ""}, {"2", "100", "1", "N", ""}});
  std::unique_ptr<TConexaoBanco> outra(teste::outraConexao(caminhoBanco(), QStringLiteral("CnOutraEstacao")));
  outra->conectar();
  outra->iniciarTransacao();
  // The first write-off is left uncommitted, so its changes to the rows are still pending when
  // this station tries the same ones.
  abate(outra.get(), "150");
  std::atomic<bool> viu{false};
  // The main thread is about to wait inside its own call, so the first transaction has to be
  // committed from a second thread, or neither side would go on.
  std::thread confirma([&] { teste::confirmaQuandoEsperar(caminhoBanco(), "SP_ABATER", outra.get(), viu); });
  cn()->iniciarTransacao();
  // Both outcomes are accepted: the procedure may find too little open and change nothing, or the
  // server may refuse the update. What matters is the total checked below, not the way the second
  // call ends.
  try {
    abate(cn(), "150");
    cn()->confirmar();
  } catch (const EErro&) {
    cn()->cancelar();
  }
  // The thread uses the other connection and viu by reference, so it has to finish before the
  // connection is closed and the flag is read.
  confirma.join();
  outra->desconectar();
  EXPECT_TRUE(viu) << "o segundo abatimento esperou pelo primeiro";
  // The sum of what was taken off must be 150.00, one write-off and not two. Shared equally, that
  // is 75 from each instalment and leaves 25.
  EXPECT_EQ(valor("SELECT CAST(ROUND(SUM(VALORORIGABATIMENTO - VALORDOCTO) * 100, 0) AS INTEGER) FROM DOCUREC"), "15000");
  EXPECT_EQ(parcelasAgora(), "2500:1 2500:1");
  teste::verificaInvariantesFinanceiros(cn());
}

// Withdrawal codes widened: "7" becomes "00000007"; a table holding one code
// of eight characters is left alone, and so are tables already in shape
// without codes (their key is not dropped and made again).
TEST_F(PassosNovos28, CodigosDeSangria)
{
  // In the first case 0000123 has only seven characters, so both codes are widened. In the other
  // two no ALTER TABLE may run: one table set has a code of eight already, the other has no codes
  // at all.
  const struct {
    const char* codigos;
    const char* esperado;
    bool ddl;
  } casos[] = {
    {"7,0000123", "00000007,00000123", true},
    {"12345678,7", "12345678,7", false},
    {"", "", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigos);
    sql("DELETE FROM SANGRIA;DELETE FROM ESPELHOSANGRIA");
    // Splitting an empty text yields one empty part; skipping it keeps the case without codes from
    // inserting a blank one.
    for (const QString& cod : QString::fromLatin1(c.codigos).split(',', Qt::SkipEmptyParts))
      sql("INSERT INTO SANGRIA (CODSANGRIA, USUARIO) VALUES ('" + cod + "', 'U');INSERT INTO ESPELHOSANGRIA "
          "(CODEMPRESA, CODSANGRIA, USUARIO) VALUES ('01', '" + cod + "', 'U')");
    auto m = novoMotor();
    // Armed with 0, the injector makes no statement fail but still collects their texts, and these
    // show whether the keys were touched.
    TInjecaoFalhas::armar(0, cn());
    PAjustaCodigoSangria(*m);
    TInjecaoFalhas::desarmar();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(TInjecaoFalhas::textos().join('\n').contains(QLatin1String("ALTER TABLE")), c.ddl);
    for (const char* t : {"SANGRIA", "ESPELHOSANGRIA"})
      EXPECT_EQ(valor("SELECT LIST(TRIM(CODSANGRIA), ',') FROM (SELECT CODSANGRIA FROM " + QString::fromLatin1(t) +
                      " ORDER BY 1)"),
                QString::fromLatin1(c.esperado))
        << t;
    EXPECT_TRUE(m->FVerificaExiste("PK_SANGRIA", "SANGRIA", tvConstraint));
    EXPECT_TRUE(m->FVerificaExiste("PK_ESPELHOSANGRIA", "ESPELHOSANGRIA", tvConstraint));
  }
}

// The foreign keys of CHISTCTB go; a failure is reported and keeps the
// sub-step pending (it used to be recorded all the same), with the table's
// triggers active again.
TEST_F(PassosNovos28, ChavesEstrangeirasDoHistoricoContabil)
{
  const QString fk = QStringLiteral("ALTER TABLE CHISTCTB ADD CONSTRAINT FK_TESTE_CHIST FOREIGN KEY (CODEMPRESA) "
                                    "REFERENCES TESTE_REF_CHIST (CODEMPRESA)");
  sql("CREATE TABLE TESTE_REF_CHIST (CODEMPRESA VARCHAR(2) NOT NULL PRIMARY KEY)");
  // The argument is the position, counted from 1, of the statement that is to fail, and 0 lets all
  // of them pass. The step's record is deleted first so that each call finds it pending, and the
  // injector is disarmed before returning so that the test's own statements are not hit.
  const auto roda = [this](int falha) {
    sql("DELETE FROM SCRIPTS WHERE SCRIPT = " + TUtilsAtualizaBD::QuotedStr(kPassoRemoveFkChistCtb));
    erros.clear();
    auto m = novoMotor();
    TInjecaoFalhas::armar(falha, cn());
    PRemoveFKChistCtb(*m, kPassoRemoveFkChistCtb, true);
    TInjecaoFalhas::desarmar();
  };
  // Which statement drops the key.
  sql(fk);
  // A first run without a failure serves to find the position of the DROP CONSTRAINT; it also
  // removes the key, which is why the key is added again before the failing run.
  roda(0);
  const QStringList textos = TInjecaoFalhas::textos();
  int drop = 0;
  // The loop ends at the first match, and the index is raised by one because the injector counts
  // statements from 1.
  for (int i = 0; i < textos.size() && drop == 0; ++i)
    if (textos[i].contains("DROP CONSTRAINT")) drop = i + 1;
  // A value of 0 would run the step without any failure, and the checks that follow would test
  // nothing.
  ASSERT_GT(drop, 0) << textos.join('\n').toStdString();
  sql(fk);
  roda(drop);
  ASSERT_FALSE(erros.isEmpty());
  EXPECT_FALSE(scriptGravado(kPassoRemoveFkChistCtb));
  EXPECT_TRUE(erros.last().startsWith("Remove FK da tabela CHISTCTB")) << erros.join('\n').toStdString();
  const QString inativos = QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = 'CHISTCTB' AND "
                                          "RDB$TRIGGER_INACTIVE = 1");
  // Checked right after the failed run, where a trigger left inactive would keep its rules from
  // being applied to CHISTCTB.
  EXPECT_EQ(valor(inativos), "0");
  // The failed run left the key in place and the step pending, so this run has real work to do
  // before it is recorded.
  roda(0);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(scriptGravado(kPassoRemoveFkChistCtb));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' AND "
                  "RDB$RELATION_NAME = 'CHISTCTB'"),
            "0");
  EXPECT_EQ(valor(inativos), "0");
}

// The service links win over what a user stored; PARANFCE without rows
// stays without.
TEST_F(PassosNovos28, LinksDeServicos)
{
  // Covers a parameter changed by a user, a branch with an old link, a branch with none and a
  // table without rows.
  sql("UPDATE PARADIV SET CAMPOSTRING = 'http://meu' WHERE ID_DESCRICAO = 'APITRIBUTARIA_URL';DELETE FROM PARANFCE;"
      "DELETE FROM PARANFE;INSERT INTO PARANFE (CODEMPRESA, URLWSZIVINFORMATICA) VALUES ('01', 'http://velho');"
      "INSERT INTO PARANFE (CODEMPRESA) VALUES ('02')");
  auto m = novoMotor();
  progresso.clear();
  PAtualizaLinksServicos(*m);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  // The rewriting of the links is expected to go unannounced as well as without errors.
  EXPECT_TRUE(progresso.isEmpty()) << progresso.join('\n').toStdString();
  ASSERT_NE(valor("SELECT COUNT(*) FROM PARANFE"), "0");
  // DISTINCT folds branches with the same pair of links into one entry; a branch that kept its old
  // link would add a second.
  EXPECT_EQ(valor("SELECT LIST(DISTINCT URLWSZIVINFORMATICA || ' ' || URLCONSZIVINFORMATICA) FROM PARANFE"),
            FUrlHttpsAtualizacao("RECEPCAONF", "/RecepcaoNF") + " " +
              FUrlHttpsAtualizacao("CONSULTANF", "/WebConsultaNFe/pages/consulta.jsf"));
  EXPECT_EQ(paraDiv("APITRIBUTARIA_URL"), FUrlHttpsAtualizacao("APIHUB", "/ziv-hub-api-tributaria"));
  // The links are written to rows that exist; none may be created in PARANFCE just to hold them.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFCE"), "0");
  // Seven names and seven text rows: parameters that are not there beforehand have to be created,
  // not only updated.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARADIV WHERE ID_DESCRICAO IN ('LINKACESSOREMOTOZIV', 'LINKINFORMATIVOVERSAO', "
                  "'LINKINFORMACOESORVALIS', 'LINKDOWNLOADACESSOREMOTO', 'APIORVALISPLACAS_URL', 'APITRIBUTARIA_URL', "
                  "'URLWSINTEGRADORWEB') AND TIPO = 'S'"),
            "7");
}

// Without branches the NSU sub-step changes nothing and stays pending.
TEST_F(PassosNovos28, NsuSemFiliais)
{
  // No branch and no NF-e parameter row is left, so the sub-step has nothing to adjust. It must
  // neither report an error nor count as done, and so remains due for a later update.
  sql("DELETE FROM PARANFE;DELETE FROM FILIAIS");
  rodaPendente(kPassoNsuConsumoIndevido, PAjustaNsuConsumoIndevido);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_FALSE(scriptGravado(kPassoNsuConsumoIndevido));
}
