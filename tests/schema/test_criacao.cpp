// A database created from nothing: what the program and the test template
// get before the first login.
#include "UEsquemaTeste.h"
#include "UFormatoDicionario.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFirebird.h"
#include "core/funcoes/UCredenciais.h"
#include "schema/UCriacaoBanco.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
// Gives the first column of the first row, without the padding of CHAR columns. No row gives an
// empty text, so a missing row fails against any expected value that is not empty. Queries over
// several rows or columns must join them, with LIST or ||.
QString consulta(TConexaoBanco* c, const QString& sql)
{
  TConsulta q(c);
  q.setSQL(sql);
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}
} // namespace

TEST(CriacaoBanco, DoNadaAtePrimeiroAcesso)
{
  QTemporaryDir pasta;
  // The folder sub does not exist yet, so the creation has to make it as well.
  const QString caminho = pasta.path() + "/sub/NOVO.FDB";
  const QString anterior = QDir::currentPath();
  // Files written relative to the current folder during the creation land in the temporary one.
  // The previous folder is put back right after.
  QDir::setCurrent(pasta.path());
  QStringList progresso;
  // The callback keeps each report as number, colon and text, the form looked up below.
  TCriacaoBanco::PCriaBanco(caminho, "SYSDBA", "masterkey", "s3nh@",
                            [&](const QString& t, int p) { progresso << QString::number(p) + ": " + t; });
  QDir::setCurrent(anterior);
  // Stops the test here, since every later check needs the file.
  ASSERT_TRUE(QFile::exists(caminho));
  EXPECT_TRUE(progresso.contains("0: Validando Estrutura: SCRIPTS"));

  // A new connection made after the creation has returned, so the checks read what is really
  // stored in the file.
  TConexaoBanco c(TTipoConexao::DbExpress, "CnVerifica");
  c.setCaminhoBanco(caminho);
  c.setUsuario("SYSDBA");
  // The dialect decides how Firebird reads DATE and double quotes, so the SQL run on this database
  // depends on it.
  EXPECT_EQ(consulta(&c, "SELECT MON$SQL_DIALECT FROM MON$DATABASE"), "1");
  EXPECT_EQ(consulta(&c, "SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE"), "WIN1252");

  const char* const dominios[] = {"VARCHAR1", "VARCHAR9", "VARCHAR18", "VARCHAR44", "VARCHAR128", "VARCHAR1600",
                                  "CHAR1", "CHAR14", "CHAR30", "INTEIRO", "NUMERICO", "DATA", "BLOB50", "BLOB80",
                                  "BLOBBINARIO", "GRADE", "VALORNUMERICO", "WIN1252"};
  // Each name must be found exactly once.
  for (const char* d : dominios)
    EXPECT_EQ(consulta(&c, QStringLiteral("SELECT COUNT(*) FROM RDB$FIELDS WHERE RDB$FIELD_NAME = '%1'").arg(d)), "1") << d;
  // Counts the domains made by name, leaving out those Firebird generates with the RDB$ prefix,
  // and WIN1252, which is not part of the base count. An extra domain fails here just as a missing
  // one does.
  EXPECT_EQ(consulta(&c, "SELECT COUNT(*) FROM RDB$FIELDS WHERE RDB$FIELD_NAME NOT STARTING 'RDB$' "
                         "AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$FIELD_NAME <> 'WIN1252'"),
            QString::number(TCriacaoBanco::quantidadeDominiosBase()));
  // The check above compares the database with the class's own count, and both could change
  // together; this fixes the number.
  EXPECT_EQ(TCriacaoBanco::quantidadeDominiosBase(), 65);
  // A flag of 1 means that the domain is NOT NULL.
  EXPECT_EQ(consulta(&c, "SELECT RDB$NULL_FLAG FROM RDB$FIELDS WHERE RDB$FIELD_NAME = 'CHAR1'"), "1");

  // Kept in a variable because the table below stores a pointer to its bytes, which must stay
  // valid until the loop has run.
  const QByteArray etapas = scriptsIniciais().toUtf8();
  const struct {
    const char* descricao;
    // Each query gives one text, with several columns joined by ||. A null in any part makes the
    // whole text null, so a column left unfilled fails its case too.
    const char* sql;
    // Joined values stand side by side: 01S is company 01 followed by S, and 001D,002C is two
    // codes, each followed by its type, in code order. 1SERVIDORS is a count of 1, then SERVIDOR,
    // then S.
    const char* esperado;
  } casos[] = {
    {"tabelas do dicionário", "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN ('SCRIPTS', 'PARADIV', 'CADUSUA', 'FILIAIS', 'EMPRESA')", "5"},
    {"trava livre", "SELECT CAST(CAMPOINTEGER AS INTEGER) FROM PARADIV WHERE ID_DESCRICAO = 'ATUALIZANDO_BD'", "0"},
    {"filial", "SELECT CODEMPRESA || FILIALATIVA FROM FILIAIS", "01S"},
    {"empresa", "SELECT COUNT(*) FROM EMPRESA", "1"},
    {"administrador", "SELECT USUARIO || '/' || ALFA || '/' || ATIVO || '/' || EXIBETELABOASVINDAS FROM CADUSUA", "ADMIN/97386/S/S"},
    {"etapa base", SCRIPTS_ORDENADOS, etapas.constData()},
    {"contas por filial", "SELECT CONTASPORFILIAL FROM PARACTB", "S"},
    {"moeda padrão", "SELECT CODMOEDA || ' ' || DESCRICAO FROM IDENMOE", "01 REAL"},
    {"início do caixa", "SELECT CODEMPRESA || SALDOINICIAL FROM SALDOST WHERE DATASALDO = CAST('YESTERDAY' AS DATE)", "01S"},
    {"período do caixa", "SELECT CODEMPRESA FROM PERICXA WHERE DATAINI = CAST('YESTERDAY' AS DATE)", "01"},
    {"tipos de lançamento bancário", "SELECT LIST(CODIGO || TIPO) FROM (SELECT * FROM TIPOLAN ORDER BY CODIGO)", "001D,002C"},
    {"conta de estorno do caixa", "SELECT P.CONTAESTCP || C.DC FROM PARACXA P JOIN PCONTAS C ON C.CONTACX = P.CONTAESTCP",
     "9901001C"},
    {"rateio por centro de custo", "SELECT USARATEIOCXACENTROCUSTO FROM PARANF", "N"},
    {"banco próprio, sem integração offline", "SELECT COUNT(*) || CLIENTESERVIDOR || INTEGPAGAR FROM PARAWEB "
     "GROUP BY CLIENTESERVIDOR, INTEGPAGAR", "1SERVIDORS"},
    {"cada confirmação gravada no disco", "SELECT MON$FORCED_WRITES FROM MON$DATABASE", "1"},
    // The reference rows the update steps write, here as on any database.
    {"tipos de documento fatura e nota", "SELECT LIST(TRIM(TIPODOCTO)) FROM (SELECT TIPODOCTO FROM TIPODOC WHERE "
     "TIPODOCTO IN ('FT', 'NF') ORDER BY 1)", "FT,NF"},
    {"consumo de água do SPED", "SELECT COUNT(*) FROM SPEDAGUACCONSUMO", "26"},
    {"tipo de movimentação", "SELECT COUNT(*) FROM TIPOMOVIMENTACAO WHERE CODIGO = '97'", "1"},
    {"histórico em branco", "SELECT DESCRICAO FROM HISTCTB WHERE CODIGOHIS = '00000'", "BRANCO"},
    {"eventos da NF-e do SV e do AN", "SELECT COUNT(*) FROM PARANFEWS WHERE TIPOWS = '8' AND UFWS IN ('SV', 'AN')", "6"},
    {"códigos ANP", "SELECT COUNT(*) FROM PRODUTOANP", "175"},
    {"contatos na listagem de clientes", "SELECT COUNT(*) FROM VARCOREL WHERE NOMEFORM = 'FFILTROCL' AND TABELA = "
     "'CLIENTECONTATOS'", "9"},
    {"estoque mensal", "SELECT COUNT(*) FROM ESTOQUEMENSALWS", "6"},
    {"equipamentos do DIFAL", "SELECT COUNT(*) FROM EQUIPREDUCAOBASEDIFAL", "2"},
    {"fórmulas do DIFAL", "SELECT COUNT(*) FROM FORMULASDIFAL", "5"},
    {"NFC-e do CE", "SELECT COUNT(*) FROM PARANFCEWS WHERE UFWS = 'CE'", "18"},
    {"evento da NFC-e de GO", "SELECT COUNT(*) FROM PARANFCEWS WHERE UFWS = 'GO' AND TIPOWS = '4' AND VERSAOXML = '1.00'",
     "2"},
    {"chaves de parâmetros", "SELECT COUNT(*) FROM PARADIV WHERE ID_DESCRICAO IN ('PRIMEIRASINCRONIZACAOJAVA', "
     "'VALIDACABSOAOFATURAR', 'UTILIZASERIEELETRONICA', 'LINKSENHATEMPBOSS', 'VALORPTBONUS', 'MOSTRAPROFISSIONAL', "
     "'LINKTABELACONTASREFERENCIAIS', 'GERARSPEDFISCALNFCE', 'DATA_NFE_4.0', 'DATA_NT_1.5', "
     "'UF_GERAVEICULOTRANSPORTE', 'EXIBEPRECOLISTAVENDA', 'SOMARDVVPRECOCUSTO', 'UTILIZAINTEGRACAOB2B')", "14"},
  };
  for (const auto& caso : casos) EXPECT_EQ(consulta(&c, caso.sql), caso.esperado) << caso.descricao;
  // The password is stored encoded, so it is decoded before the comparison. The length 8 is the
  // limit the creation sets for it, and the trim removes any padding.
  EXPECT_EQ(FDecodificaSenha(consulta(&c, "SELECT SENHA FROM CADUSUA WHERE USUARIO = 'ADMIN'"), 8).trimmed(), "s3nh@");
  EXPECT_EQ(teste::diferencasDoDicionario(&c), QStringList{});

  // The seed is written once.
  TCriacaoBanco::PSemeiaPrimeiroAcesso(&c, "outra");
  // The seeding was called again with another password. A second user row would show in this
  // count, and an overwritten password in the next check.
  EXPECT_EQ(consulta(&c, "SELECT COUNT(*) FROM CADUSUA"), "1");
  EXPECT_EQ(FDecodificaSenha(consulta(&c, "SELECT SENHA FROM CADUSUA"), 8).trimmed(), "s3nh@");
  // Lets go of the file before the temporary folder is deleted.
  c.desconectar();
}

TEST(CriacaoBanco, RecusasNaoDeixamArquivo)
{
  QTemporaryDir pasta;
  const QString caminho = pasta.path() + "/NOVO.FDB";
  // An empty password, and one of nine characters, one over the limit of eight.
  const struct {
    const char* senha;
    // Only the start of the message is compared, so text may follow it.
    const char* inicio;
  } casos[] = {{"", "A senha inicial do usuário ADMIN não foi configurada."},
               {"123456789", "A senha inicial do usuário ADMIN deve ter no máximo 8 caracteres."}};
  for (const auto& c : casos) {
    try {
      // Both cases use the same path, so the second also relies on the first having left no file
      // there.
      TCriacaoBanco::PCriaBanco(caminho, "SYSDBA", "masterkey", c.senha);
      ADD_FAILURE() << "aceitou a senha " << c.senha;
    } catch (const EErro& e) {
      EXPECT_TRUE(e.mensagem().startsWith(QString::fromUtf8(c.inicio))) << e.mensagem().toStdString();
    }
    EXPECT_FALSE(QFile::exists(caminho));
  }

  QFile existente(caminho);
  ASSERT_TRUE(existente.open(QIODevice::WriteOnly));
  existente.write("não é banco");
  existente.close();
  // The password is valid this time, so the refusal comes from the file already at the path.
  EXPECT_THROW(TCriacaoBanco::PCriaBanco(caminho, "SYSDBA", "masterkey", "abc"), EErro);
  QFile depois(caminho);
  ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(depois.readAll()), "não é banco") << "um arquivo existente nunca é tocado";
}

TEST(CriacaoBanco, SenhaInicialVemDaConfiguracao)
{
  // The variable belongs to the whole process, so it is removed again below before other tests can
  // read it.
  qputenv("ORVALIS_SENHA_INICIAL_ADMIN", "abc");
  EXPECT_EQ(FSenhaInicialAdmin(), "ABC") << "em maiúsculas, como a tela de login digita";
  qunsetenv("ORVALIS_SENHA_INICIAL_ADMIN");
  // Without the variable the result is empty, which PCriaBanco refuses as a password not
  // configured.
  EXPECT_EQ(FSenhaInicialAdmin(), "");
}

// A creation stopped at any stage — an error, a crash, a power cut — leaves
// nothing at the database's path, and the next start builds it whole.
TEST(CriacaoBanco, InterrompidaNaoDeixaBancoPelaMetade)
{
  QTemporaryDir pasta;
  const QString caminho = pasta.path() + "/NOVO.FDB";
  // The database is built under this second path and takes its final name only when complete. That
  // is why a stop midway leaves nothing at caminho.
  const QString temporario = TCriacaoBanco::FCaminhoTemporario(caminho);
  const QString sobra = pasta.path() + "/SOBRA.FDB";
  // These must be the stage names the hook receives. A name that is not reported would let the
  // creation finish, and the expected exception would be missing.
  for (const char* etapa :
       {"arquivo", "dominios", "tabelas", "atualizacao anterior", "atualizacao", "primeiro acesso", "desconectado"}) {
    // The hook is shared by all creations and holds references to this test's variables, so it is
    // replaced on each pass and cleared after the loop.
    TCriacaoBanco::setGanchoEtapa([&](const QString& e) {
      if (e != QLatin1String(etapa)) return;
      // What a crash at this point leaves behind: the half-built file.
      QFile::remove(sobra);
      // QFile::copy does not overwrite, hence the removal before it. The copy is taken before the
      // throw because the failing creation deletes its temporary file.
      QFile::copy(temporario, sobra);
      throw EErro(QStringLiteral("interrompida"));
    });
    EXPECT_THROW(TCriacaoBanco::PCriaBanco(caminho, "SYSDBA", "masterkey", "abc"), EErro) << etapa;
    EXPECT_FALSE(QFile::exists(caminho)) << etapa;
    EXPECT_FALSE(QFile::exists(temporario)) << etapa << ": uma falha apaga o que construiu";
  }
  // From here on the creation runs through, and no reference to the loop's variables is left
  // behind.
  TCriacaoBanco::setGanchoEtapa({});

  // The half-built file of the last interrupted run is still beside the path,
  // as after a kill: it is thrown away and the creation starts again.
  ASSERT_TRUE(QFile::rename(sobra, temporario));
  // The copy from the last stage now stands at the temporary path. The creation must discard it,
  // not stumble over it or carry on from it.
  TCriacaoBanco::PCriaBanco(caminho, "SYSDBA", "masterkey", "abc");
  ASSERT_TRUE(QFile::exists(caminho));
  EXPECT_FALSE(QFile::exists(temporario));
  TConexaoBanco c(TTipoConexao::DbExpress, "CnVerificaInterrompida");
  c.setCaminhoBanco(caminho);
  c.setUsuario("SYSDBA");
  // The same check that refuses an incomplete database accepts this one.
  EXPECT_NO_THROW(TCriacaoBanco::PVerificaPrimeiroAcesso(&c, caminho));
  EXPECT_EQ(consulta(&c, "SELECT USUARIO FROM CADUSUA"), "ADMIN");
  c.desconectar();
}

TEST(CriacaoBanco, BancoIncompletoDizOQueFazer)
{
  QTemporaryDir pasta;
  const QString vazio = pasta.path() + "/VAZIO.FDB";
  fb::OpcoesAnexo o;
  o.banco = vazio;
  o.usuario = "SYSDBA";
  o.senha = "masterkey";
  // Made directly through the Firebird layer, this database has a character set but none of the
  // program's tables.
  fb::Anexo::criarBanco(o, QStringLiteral("WIN1252"));
  {
    TConexaoBanco c(TTipoConexao::DbExpress, "CnVerificaVazio");
    c.setCaminhoBanco(vazio);
    c.setUsuario("SYSDBA");
    try {
      TCriacaoBanco::PVerificaPrimeiroAcesso(&c, vazio);
      ADD_FAILURE() << "um banco sem tabelas foi aceito";
    } catch (const EErro& e) {
      // The whole message is compared, including the order of the tables. With tables missing,
      // they are what is listed, not the absent rows.
      EXPECT_EQ(e.mensagem(),
                "O banco de dados " + vazio +
                  " está incompleto: faltam a tabela FILIAIS, a tabela EMPRESA, a tabela PARACAD, a tabela CADUSUA."
                  "\rEle pode ter sido deixado por uma criação interrompida. Se ainda não há movimento nele, feche o "
                  "programa, apague ou renomeie o arquivo e abra o programa de novo para que ele seja criado; caso "
                  "contrário, restaure a última cópia de segurança.");
    }
    c.desconectar();
  }

  // The tables are there but the first-login rows are not.
  const QString semUsuario = teste::novoBanco(pasta.path());
  TConexaoBanco c(TTipoConexao::DbExpress, "CnVerificaSemUsuario");
  c.setCaminhoBanco(semUsuario);
  c.setUsuario("SYSDBA");
  // The new database passes first, so the later refusal can come only from the two deletions.
  EXPECT_NO_THROW(TCriacaoBanco::PVerificaPrimeiroAcesso(&c, semUsuario));
  {
    TConsulta q(&c);
    q.setSQL("DELETE FROM CADUSUA");
    q.ExecSQL();
    q.setSQL("DELETE FROM EMPRESA");
    q.ExecSQL();
  }
  try {
    TCriacaoBanco::PVerificaPrimeiroAcesso(&c, semUsuario);
    ADD_FAILURE() << "um banco sem usuário foi aceito";
  } catch (const EErro& e) {
    // Compared up to the carriage return, where the advice begins. With the tables present, the
    // message names the missing rows: the company's data and a user.
    EXPECT_TRUE(e.mensagem().startsWith("O banco de dados " + semUsuario +
                                        " está incompleto: faltam os dados da empresa (EMPRESA), um usuário (CADUSUA).\r"))
      << e.mensagem().toStdString();
  }
  c.desconectar();
}
