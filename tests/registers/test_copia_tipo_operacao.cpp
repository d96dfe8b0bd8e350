// Operation types kept in step with a secondary database: the decision when
// the window is created, the copy after every stored inclusion or alteration
// and on "E&xportar", the deletion there after a deletion here, their
// warnings (the local change stands), and the standard product types the
// update seeds.
#include "UApoioTipoOperacao.h"
#include "UBancoTeste.h"
#include "registers/tiposoperacao/UCadTipoOP.h"
#include "registers/tiposoperacao/UCopiaTipoOP.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizacaoBaseDados.h"
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPair>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The fixed first line of the warning, closed by a carriage return. What follows is the cause, and
// the tests cut this prefix off by its length to look at it.
const QString kTxAvisoCopia =
  QStringLiteral("Ocorreu um erro durante a cópia do Tipo de Operação para o banco de dados secundário:\r");
const QString kTxAvisoExclusao =
  QStringLiteral("Ocorreu um erro durante a exclusão do Tipo de Operação no banco de dados secundário:\r");

// A second database (a copy of the test template) whose CDOPERC lacks the
// column GRAVACUSTO and has one of its own, EXTRA_REMOTO (default 'PADRAO').
class TxCopiaTipoOP : public TesteTipoOperacao {
protected:
  // Changes the second database through the fixture's own connection and leaves CnOrvalis alone. A
  // test can thus run without a secondary or alter it further before txUsaSecundario. The one type
  // inserted here, 900, is why remote row counts start at 1.
  void SetUp() override
  {
    TesteTipoOperacao::SetUp();
    registraCfops({QStringLiteral("5102")});
    m_pastaSecundaria = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/orv-secundario-XXXXXX");
    // A fatal failure in SetUp keeps the test body from running, so no test works with a missing
    // folder.
    ASSERT_TRUE(m_pastaSecundaria->isValid());
    m_secundario = teste::novoBanco(m_pastaSecundaria->path());
    txExecutaRemoto("INSERT INTO CFOP (CFOP) VALUES ('5102')");
    // An older installation: nor the stock movement procedure that reads it.
    txExecutaRemoto("DROP PROCEDURE PGRAVA_MVGERAL");
    // Works only after the procedure above is dropped: Firebird refuses to drop a column that a
    // procedure still depends on.
    txExecutaRemoto("ALTER TABLE CDOPERC DROP GRAVACUSTO");
    txExecutaRemoto("ALTER TABLE CDOPERC ADD EXTRA_REMOTO VARCHAR(10) DEFAULT 'PADRAO'");
    txExecutaRemoto("INSERT INTO CDOPERC (CODOPER, NOP, DESCRICAO, TPOPERACAO, GERAREC, ATIVO) "
                           "VALUES ('900', '5102/    ', 'SO NO SECUNDARIO', '2', 'N', 'S')");
  }
  void TearDown() override
  {
    // The fixture's connection is closed first and the folder removed last, because the database
    // file lies in that folder.
    m_conexaoSecundaria.reset();
    TesteTipoOperacao::TearDown();
    m_pastaSecundaria.reset();
  }

  // Points CnOrvalis at the second database, as a configured installation does.
  void txUsaSecundario()
  {
    TConexaoBanco* cn = TConexoesPrograma::get()->CnOrvalis();
    // Disconnected before the path changes, so that the next connection opens the new file. Call
    // this before abreTipos: the window decides about the secondary when it is created.
    cn->desconectar();
    cn->setCaminhoBanco(m_secundario);
  }
  TConexaoBanco* secundario()
  {
    // Created on first use and then kept. Being separate from CnOrvalis, it sees only what the
    // copy has committed, so a change left in an open transaction would not pass the tests.
    if (!m_conexaoSecundaria) {
      m_conexaoSecundaria = std::make_unique<TConexaoBanco>(TTipoConexao::DbExpress, QStringLiteral("CnTxSecundario"));
      m_conexaoSecundaria->setCaminhoBanco(m_secundario);
      m_conexaoSecundaria->setUsuario(QStringLiteral("SYSDBA"));
      m_conexaoSecundaria->setSenha(QStringLiteral("masterkey"));
    }
    return m_conexaoSecundaria.get();
  }
  // A column of the secondary row of a code ("<sem linha>" without one).
  QString txRemoto(const QString& codigo, const QString& coluna)
  {
    TConsulta q(secundario());
    // A column name cannot be a bound parameter and is put into the text. The code is bound, which
    // lets the helper look up a code containing a quote.
    q.setSQL(QStringLiteral("SELECT %1 FROM CDOPERC WHERE CODOPER = :C").arg(coluna));
    q.ParamByName(QStringLiteral("C")).setAsString(codigo);
    q.Open();
    // A missing row and a null column give different marks, so a test can tell a deleted type from
    // an empty value.
    if (q.IsEmpty()) return QStringLiteral("<sem linha>");
    return q.Fields(0).IsNull() ? QStringLiteral("<null>") : q.Fields(0).AsString().trimmed();
  }
  int txLinhasRemotas()
  {
    TConsulta q(secundario());
    q.setSQL(QStringLiteral("SELECT COUNT(*) FROM CDOPERC"));
    q.Open();
    return q.Fields(0).AsInteger();
  }
  void txExecutaRemoto(const QString& sql)
  {
    TConsulta q(secundario());
    q.setSQL(sql);
    q.ExecSQL();
  }
  // Drops the procedures, triggers and views that read the object on the
  // second database, theirs first, as an installation without it would lack
  // them.
  void txExcluiDependentes(const QString& objeto, QStringList& excluidos)
  {
    // The names are collected first and the query ends with the inner block, before the recursion
    // and the drops run their own statements on the same connection.
    QList<QPair<QString, int>> dependentes;
    {
      TConsulta q(secundario());
      // In Firebird's dependency table 1 is a view, 2 a trigger and 5 a procedure, which the DROP
      // below relies on. The system names are padded with blanks, hence the TRIM.
      q.setSQL(QStringLiteral("SELECT DISTINCT TRIM(RDB$DEPENDENT_NAME), RDB$DEPENDENT_TYPE FROM RDB$DEPENDENCIES "
                              "WHERE RDB$DEPENDED_ON_NAME = :NOME AND RDB$DEPENDENT_TYPE IN (1, 2, 5)"));
      q.ParamByName("NOME").setAsString(objeto);
      q.Open();
      for (q.First(); !q.Eof(); q.Next()) dependentes.append({q.Fields(0).AsString(), q.Fields(1).AsInteger()});
    }
    for (const auto& d : dependentes) {
      // A recursive procedure depends on itself, and one object may be reached by several paths.
      // Noting each name before going deeper keeps it from being dropped twice and ends the
      // recursion on a cycle.
      if (d.first == objeto || excluidos.contains(d.first)) continue;
      excluidos << d.first;
      txExcluiDependentes(d.first, excluidos);
      txExecutaRemoto((d.second == 1 ? "DROP VIEW " : d.second == 2 ? "DROP TRIGGER " : "DROP PROCEDURE ") + d.first);
    }
  }
  TCopiaTipoOP* txCopia() const { return j()->findChild<TCopiaTipoOP*>(QStringLiteral("CopiaTipoOP")); }

  // Inclusão of the proposed code, stored with Ok.
  QString txInclui(const QString& descricao)
  {
    bt("BtInc")->click();
    // Read while the inclusion is still on screen, before Ok ends it.
    const QString codigo = j()->CodOper->text();
    j()->Descricao->setText(descricao);
    j()->NOP->setText(QStringLiteral("5102"));
    bt("BtOk")->click();
    return codigo;
  }
  void txAltera(const QString& codigo, const QString& descricao)
  {
    consulta(codigo);
    mensagens->responder(true);  // wants to give the password: full alteration
    bt("BtAlt")->click();
    j()->Descricao->setText(descricao);
    // Drops the messages from the start of the alteration, so that afterwards the caller finds
    // only what Ok produced.
    novasMensagens();
    bt("BtOk")->click();
  }
  // Unlike txAltera, this keeps the messages: the two questions of a deletion stay in the list,
  // and callers have to count them in.
  void txExclui(const QString& codigo)
  {
    consulta(codigo);
    excluiMostrado();
  }

  QString m_secundario;

private:
  std::unique_ptr<QTemporaryDir> m_pastaSecundaria;
  std::unique_ptr<TConexaoBanco> m_conexaoSecundaria;
};

TEST_F(TxCopiaTipoOP, InclusaoAlteracaoEExclusaoAcompanhamNoSecundario)
{
  txUsaSecundario();
  abreTipos();
  EXPECT_FALSE(j()->btExportar->isHidden());
  ASSERT_NE(txCopia(), nullptr);
  EXPECT_EQ(txCopia()->conexaoRemota(), TConexoesPrograma::get()->CnOrvalis());

  // Inclusion: inserted there, the column only the secondary has at its default.
  const QString codigo = txInclui(QStringLiteral("COPIADO"));
  // The secondary already has 900, yet the proposed code is 001: only the local types count for
  // it.
  ASSERT_EQ(codigo, "001");
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC WHERE CODOPER = '001'"), 1);
  EXPECT_EQ(txRemoto(codigo, "DESCRICAO"), "COPIADO");
  // The local value is trimmed because txRemoto trims too; NOP is padded with blanks.
  EXPECT_EQ(txRemoto(codigo, "NOP"), valor("SELECT NOP FROM CDOPERC WHERE CODOPER = '001'").toString().trimmed());
  EXPECT_EQ(txRemoto(codigo, "TPOPERACAO"), valor("SELECT TPOPERACAO FROM CDOPERC WHERE CODOPER = '001'").toString());
  EXPECT_EQ(txRemoto(codigo, "EXTRA_REMOTO"), "PADRAO");
  // 900, which was there from the start, and the copied 001.
  EXPECT_EQ(txLinhasRemotas(), 2);

  // Alteration: the same row updated; its own column keeps what it holds.
  txExecutaRemoto("UPDATE CDOPERC SET EXTRA_REMOTO = 'MANUAL' WHERE CODOPER = '001'");
  txAltera(codigo, QStringLiteral("ALTERADO"));
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(valor("SELECT DESCRICAO FROM CDOPERC WHERE CODOPER = '001'").toString().trimmed(), "ALTERADO");
  EXPECT_EQ(txRemoto(codigo, "DESCRICAO"), "ALTERADO");
  EXPECT_EQ(txRemoto(codigo, "EXTRA_REMOTO"), "MANUAL");
  EXPECT_EQ(txLinhasRemotas(), 2);

  // "E&xportar" copies the type on screen again (a change made there is overwritten).
  txExecutaRemoto("UPDATE CDOPERC SET DESCRICAO = 'MEXIDO LA' WHERE CODOPER = '001'");
  consulta(codigo);
  ASSERT_TRUE(j()->btExportar->isEnabled());
  j()->btExportar->click();
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(txRemoto(codigo, "DESCRICAO"), "ALTERADO");
  bt("BtCancelar")->click();

  // Deletion: deleted there too; the type only the secondary has stays.
  txExclui(codigo);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC WHERE CODOPER = '001'"), 0);
  EXPECT_EQ(txRemoto(codigo, "DESCRICAO"), "<sem linha>");
  // The remote deletion is limited to the deleted code and does not bring the two tables into
  // line.
  EXPECT_EQ(txRemoto("900", "DESCRICAO"), "SO NO SECUNDARIO");
  EXPECT_FALSE(TConexoesPrograma::get()->CnOrvalis()->emTransacao());
}

TEST_F(TxCopiaTipoOP, ExclusaoDeTipoQueOSecundarioNaoTemNaoAvisa)
{
  // Inserted by SQL and not through the window, so no copy of it ever reaches the secondary.
  executar("INSERT INTO CDOPERC (CODOPER, NOP, DESCRICAO, TPOPERACAO, GERAREC, ATIVO) "
           "VALUES ('005', '5102/    ', 'SO AQUI', '2', 'N', 'S')");
  txUsaSecundario();
  abreTipos();
  txExclui("005");
  const QStringList vistas = novasMensagens();
  // Deleting a row that is not there counts as done. A warning would make a third message.
  EXPECT_EQ(vistas.size(), 2) << vistas.join('|').toStdString();  // the two questions only
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC"), 0);
  EXPECT_EQ(txLinhasRemotas(), 1);
}

TEST_F(TxCopiaTipoOP, SecundarioSemATabelaAvisaEOTipoFicaGravado)
{
  QStringList excluidos;
  // Views, triggers and procedures that use the table have to go first, or Firebird refuses the
  // DROP TABLE.
  txExcluiDependentes(QStringLiteral("CDOPERC"), excluidos);
  txExecutaRemoto("DROP TABLE CDOPERC");
  // Closes the fixture's own connection before CnOrvalis opens the same database.
  secundario()->desconectar();
  txUsaSecundario();
  abreTipos();
  const QString codigo = txInclui(QStringLiteral("SO LOCAL"));
  const QStringList vistas = novasMensagens();
  ASSERT_EQ(vistas.size(), 1) << vistas.join('|').toStdString();
  EXPECT_TRUE(vistas[0].startsWith(kTxAvisoCopia)) << vistas[0].toStdString();
  // The cause is the database's own text, so it is only checked for the name of the missing table.
  EXPECT_TRUE(vistas[0].mid(kTxAvisoCopia.size()).contains(QStringLiteral("CDOPERC"))) << vistas[0].toStdString();
  EXPECT_EQ(mensagens->caixas().last().tipo, TTipoMensagem::Alerta);
  // The local type is stored, with its integration row; the window is idle again.
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC WHERE CODOPER = '001'"), 1);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM MVINTEG WHERE ACAO = 'I' AND CHAVE = '001'"), 1);
  EXPECT_FALSE(j()->EmOperacao());
  EXPECT_FALSE(TConexoesPrograma::get()->CnOrvalis()->emTransacao());

  // The deletion fails there as well, with its own warning; the local one stands.
  txExclui(codigo);
  const QStringList exclusao = novasMensagens();
  ASSERT_FALSE(exclusao.isEmpty());
  // The two questions come before the warning, so the last message is the one to look at.
  EXPECT_TRUE(exclusao.last().startsWith(kTxAvisoExclusao)) << exclusao.last().toStdString();
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC WHERE CODOPER = '001'"), 0);
  EXPECT_FALSE(TConexoesPrograma::get()->CnOrvalis()->emTransacao());
}

// The failures the copy and the remote deletion check themselves.
struct TxCasoFalha {
  // Becomes part of the test's name, where gtest allows only letters, digits and underscores.
  const char* nome;
  bool copia;            // else the remote deletion
  const char* codigo;
  const char* mensagem;  // after the warning's first line
};
// Lets gtest print the case name instead of the raw bytes of the struct. It has to stand in the
// same namespace as the struct to be found.
void PrintTo(const TxCasoFalha& c, std::ostream* os) { *os << c.nome; }

class TxFalhasCopia : public TxCopiaTipoOP, public ::testing::WithParamInterface<TxCasoFalha> {};

TEST_P(TxFalhasCopia, AvisaEDesfazNoSecundario)
{
  const TxCasoFalha& c = GetParam();
  // Code 001 exists on both sides with different descriptions. A copy made by mistake would turn
  // REMOTO into LOCAL, and a wrong deletion would lower the remote count from 2 to 1.
  executar("INSERT INTO CDOPERC (CODOPER, NOP, DESCRICAO, TPOPERACAO, GERAREC, ATIVO) "
           "VALUES ('001', '5102/    ', 'LOCAL', '2', 'N', 'S')");
  txExecutaRemoto("INSERT INTO CDOPERC (CODOPER, NOP, DESCRICAO, TPOPERACAO, GERAREC, ATIVO) "
                         "VALUES ('001', '5102/    ', 'REMOTO', '2', 'N', 'S')");
  txUsaSecundario();
  abreTipos();
  novasMensagens();
  if (c.copia)
    PCopiaCdOperc(*j(), QString::fromLatin1(c.codigo));
  else
    PApagaCdOpercRemoto(*j(), QString::fromLatin1(c.codigo));
  // The complete list is compared, so a second warning or another cause fails the case.
  EXPECT_EQ(novasMensagens(),
            QStringList{(c.copia ? kTxAvisoCopia : kTxAvisoExclusao) + QString::fromUtf8(c.mensagem)});
  EXPECT_FALSE(TConexoesPrograma::get()->CnOrvalis()->emTransacao());
  EXPECT_EQ(txRemoto("001", "DESCRICAO"), "REMOTO");
  EXPECT_EQ(txLinhasRemotas(), 2);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CDOPERC"), 1);
}

// Both operations refuse an empty code. The copy needs the type to exist here, which 777 does not.
// The remote deletion needs it to be gone here, and 001 is still stored.
INSTANTIATE_TEST_SUITE_P(
  Casos, TxFalhasCopia,
  ::testing::Values(TxCasoFalha{"copia_sem_codigo", true, "", "Código da operação não pode ficar em branco!"},
                    TxCasoFalha{"copia_de_codigo_ausente", true, "777", "Código de operação não encontrado!"},
                    TxCasoFalha{"exclusao_sem_codigo", false, "", "Código da operação não pode ficar em branco!"},
                    TxCasoFalha{"exclusao_de_codigo_ainda_local", false, "001",
                                "Código de operação original não foi apagado!"}),
  [](const ::testing::TestParamInfo<TxCasoFalha>& i) { return std::string(i.param.nome); });

TEST_F(TxCopiaTipoOP, CodigoComAspaViajaComoValor)
{
  // Bound as a parameter, because the quote in X'Y would end a literal in the SQL text.
  TConsulta local(conexao());
  local.setSQL(QStringLiteral("INSERT INTO CDOPERC (CODOPER, NOP, DESCRICAO, TPOPERACAO, GERAREC, ATIVO) "
                              "VALUES (:C, '5102/    ', 'ASPA', '2', 'N', 'S')"));
  local.ParamByName(QStringLiteral("C")).setAsString(QStringLiteral("X'Y"));
  local.ExecSQL();
  txUsaSecundario();
  abreTipos();
  novasMensagens();
  PCopiaCdOperc(*j(), QStringLiteral("X'Y"));
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(txRemoto(QStringLiteral("X'Y"), "DESCRICAO"), "ASPA");
  EXPECT_EQ(txLinhasRemotas(), 2);

  // In a literal the quote is doubled. The local row has to go first, since the remote deletion
  // refuses a code that still exists here.
  executar("DELETE FROM CDOPERC WHERE CODOPER = 'X''Y'");
  // The row was deleted by SQL behind the window, so the window's table is read again before the
  // remote deletion.
  j()->tabela()->Refresh();
  PApagaCdOpercRemoto(*j(), QStringLiteral("X'Y"));
  EXPECT_EQ(novasMensagens(), QStringList());
  EXPECT_EQ(txRemoto(QStringLiteral("X'Y"), "DESCRICAO"), "<sem linha>");
  EXPECT_EQ(txRemoto("900", "DESCRICAO"), "SO NO SECUNDARIO");
}

TEST_F(TxCopiaTipoOP, SemSecundarioOBotaoFicaOcultoENadaECopiado)
{
  // CnOrvalis on the same database as DbOrvalis: no secondary database.
  abreTipos();
  EXPECT_TRUE(j()->btExportar->isHidden());
  ASSERT_NE(txCopia(), nullptr);
  // The object exists without a secondary too; a null remote connection is what marks that there
  // is none.
  EXPECT_EQ(txCopia()->conexaoRemota(), nullptr);
  const QString codigo = txInclui(QStringLiteral("SO LOCAL"));
  EXPECT_EQ(novasMensagens(), QStringList());
  consulta(codigo);
  EXPECT_TRUE(j()->btExportar->isHidden());
  bt("BtCancelar")->click();
  txAltera(codigo, QStringLiteral("ALTERADO"));
  EXPECT_EQ(novasMensagens(), QStringList());
  txExclui(codigo);
  EXPECT_EQ(novasMensagens().size(), 2);
  // Inclusion, alteration and deletion have all run, and the second database still holds just its
  // own 900.
  EXPECT_EQ(txLinhasRemotas(), 1);
  EXPECT_EQ(txRemoto(codigo, "DESCRICAO"), "<sem linha>");
}

// The server name that decides it: the classic database's own, else the
// alias "Orvalis" of aliases.ini in the program folder.
TEST_F(TxCopiaTipoOP, NomeDoServidorPeloParametroOuPeloAlias)
{
  const QString arquivo = teste::pastaPrograma() + QStringLiteral("aliases.ini");
  // Has to come before the object that removes the file: an aliases.ini already in the folder
  // would otherwise be overwritten and then deleted.
  ASSERT_FALSE(QFile::exists(arquivo));
  struct TxRemoveAlias {
    QString caminho;
    // Runs on every way out of the test, including a failed ASSERT, so that no alias is left
    // behind for other tests.
    ~TxRemoveAlias() { QFile::remove(caminho); }
  } remove{arquivo};
  TConexaoBanco bde(TTipoConexao::Bde, QStringLiteral("DbTxServidor"));
  // With neither a parameter nor the file, the name is empty.
  EXPECT_EQ(TCopiaTipoOP::FNomeServidor(&bde), QString());
  {
    // The inner block closes the file, so its content is written out before the name is read.
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Orvalis]\nSERVER NAME=/dados/ALIAS.FDB\n");
  }
  EXPECT_EQ(TCopiaTipoOP::FNomeServidor(&bde), "/dados/ALIAS.FDB");
  // A parameter of blanks counts as not set and the alias still applies. The real value below
  // takes precedence over it.
  bde.setParametro(QStringLiteral("SERVER NAME"), QStringLiteral("   "));
  EXPECT_EQ(TCopiaTipoOP::FNomeServidor(&bde), "/dados/ALIAS.FDB");
  bde.setParametro(QStringLiteral("SERVER NAME"), QStringLiteral("/dados/PROPRIO.FDB"));
  EXPECT_EQ(TCopiaTipoOP::FNomeServidor(&bde), "/dados/PROPRIO.FDB");
}

// ------------------------------------------------------------------ product types

class TxTiposProduto : public TesteComBanco {
protected:
  void txAtualiza()
  {
    // The update reports failures through a callback, so they are gathered here and the test fails
    // with their texts.
    QStringList erros;
    TAtualizacaoBaseDados::PAtualizaBase(
      conexao(), false, {}, [&erros](const QString& t, const QString& d) { erros << t + " | " + d; }, {});
    EXPECT_EQ(erros, QStringList());
  }
  QString txTipos()
  {
    // Joins all types into one "code=description" text. The inner query sorts them first, so that
    // the result can be compared as a whole.
    return valor("SELECT LIST(C, ';') FROM (SELECT CODTIPOPRODUTO || '=' || DESCRICAO AS C FROM TIPODEPRODUTO "
                 "ORDER BY CODTIPOPRODUTO)")
      .toString();
  }
};

TEST_F(TxTiposProduto, AtualizacaoIncluiSoOsQueFaltamSemDuplicar)
{
  const QString padrao = QString::fromUtf8(
    "00=Mercadoria para Revenda;01=Matéria-Prima;02=Embalagem;03=Produto em Processo;04=Produto Acabado;"
    "05=Subproduto;06=Produto Intermediário;07=Material de Uso e Consumo;08=Ativo Imobilizado;09=Serviços;"
    "10=Outros insumos;99=Outras");
  // A new database has them from its first update.
  EXPECT_EQ(txTipos(), padrao);

  // Three changes tell the cases apart: two standard codes are missing, one has a description of
  // its own, and 50 is a code the standard list does not have.
  executar("DELETE FROM TIPODEPRODUTO WHERE CODTIPOPRODUTO IN ('03', '99')");
  executar("UPDATE TIPODEPRODUTO SET DESCRICAO = 'REVENDA' WHERE CODTIPOPRODUTO = '00'");
  executar("INSERT INTO TIPODEPRODUTO (CODTIPOPRODUTO, DESCRICAO) VALUES ('50', 'PROPRIO')");
  txAtualiza();
  QString esperado = padrao;
  esperado.replace(QStringLiteral("00=Mercadoria para Revenda"), QStringLiteral("00=REVENDA"));
  // 03 and 99 are expected back with their standard texts, 00 keeps REVENDA, and 50 sorts between
  // 10 and 99.
  esperado.replace(QStringLiteral(";99=Outras"), QStringLiteral(";50=PROPRIO;99=Outras"));
  EXPECT_EQ(txTipos(), esperado);
  // A second run finds every code present and must change nothing.
  txAtualiza();
  EXPECT_EQ(txTipos(), esperado);
  // The 12 standard types and the added 50.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM TIPODEPRODUTO").toInt(), 13);
}

} // namespace
