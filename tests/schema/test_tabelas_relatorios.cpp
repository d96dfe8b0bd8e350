// The report tool's tables (entry 72 of the older list): the 24 tables with
// their keys and the report-design dictionary its five parts write, on a
// database created from nothing and on one whose run was cut short.
#include "UPassosAnterioresTeste.h"
#include "schema/steps/UTabelasRelatorios.h"

class TabelasRelatorios : public PassosAnterioresTeste {
protected:
  QString contagens()
  {
    QStringList r;
    for (const auto& p : FPartesDicionarioRelatorios())
      r << valor(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(p.tabela));
    return r.join(',');
  }
  bool parteGravada(const char* nome)
  {
    return valor(QStringLiteral("SELECT COUNT(*) FROM SCRIPTS WHERE SCRIPT = '") + QString::fromLatin1(nome) + "'") ==
           "1";
  }
  void tudoPendente()
  {
    pendente(72);
    for (const auto& p : FPartesDicionarioRelatorios())
      sql(QStringLiteral("DELETE FROM SCRIPTS WHERE SCRIPT = '") + QString::fromLatin1(p.nome) + "'");
  }
};

// A database created from nothing holds the whole dictionary, stored as
// kept: quotes of conditions and captions, NULLs, keys differing only by an
// accent; a run cut short is completed and leaves the rows it found alone;
// one more run changes nothing.
TEST_F(TabelasRelatorios, DicionarioCompletoEConcluidoNaRodadaSeguinte)
{
  EXPECT_TRUE(gravado(72));
  for (const auto& p : FPartesDicionarioRelatorios()) EXPECT_TRUE(parteGravada(p.nome)) << p.nome;
  EXPECT_EQ(contagens(), "59,10,55,988,155");
  // The step's 24 tables, each with its key (the users' query grants are a later table).
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND "
                  "RDB$RELATION_NAME STARTING WITH 'GREL_' AND RDB$RELATION_NAME <> 'GREL_QUERY_USUARIOS'"),
            "24");
  EXPECT_EQ(chave("GREL_QUERY_CAMPOS").section(':', 1), "CODQUERY,CODCAMPO");
  EXPECT_EQ(chave("GREL_AUTO_CAMPOS").section(':', 1), "TABELA,CAMPO,TABELARELAC,CAMPORELAC");
  EXPECT_EQ(chave("GREL_AGRUP_FILTROS").section(':', 1), "CODAGRUP,ABREVQUERY,CODFILTRO");
  EXPECT_EQ(valor("SELECT CONDICAO FROM GREL_AUTO_FILTROS WHERE CODFILTRO = 3"), "$TAB.TIPOPEDIDO=\"51\"");
  EXPECT_EQ(valor("SELECT CONDICAO || '|' || TABELARELAC || '|' || RELACAO FROM GREL_AUTO_FILTROS WHERE CODFILTRO = 1"),
            "$TBR.TPOPERACAO in (\"1\",\"2\",\"3\",\"4\")|CDOPERC|CODOPER=CODOPER");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM GREL_AUTO_FILTROS WHERE TABELARELAC IS NULL AND RELACAO IS NULL"), "9");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM GREL_AUTO_RELACAO WHERE DESCRICAO IS NULL"), "55");
  EXPECT_EQ(valor("SELECT (SELECT COUNT(*) FROM GREL_TABELAS WHERE AJUDA IS NOT NULL) + (SELECT COUNT(*) FROM "
                  "GREL_CAMPOS WHERE AJUDA IS NOT NULL) + (SELECT COUNT(*) FROM GREL_AUTO_CAMPOS WHERE AJUDA IS NOT "
                  "NULL) + (SELECT COUNT(*) FROM GREL_AUTO_FILTROS WHERE AJUDA IS NOT NULL) FROM RDB$DATABASE"),
            "0");
  const QString autoriza = valor("SELECT DESCRICAO FROM GREL_CAMPOS WHERE TABELA = '*' AND CAMPO = 'AUTORIZADIRETA'");
  EXPECT_EQ(autoriza.count('"'), 1) << autoriza.toStdString();
  EXPECT_EQ(valor("SELECT LIST(DESCRICAO, '|') FROM (SELECT DESCRICAO FROM GREL_CAMPOS WHERE CAMPO = 'NOME' ORDER BY "
                  "TABELA)"),
            "Nome|Nome Cliente");
  EXPECT_EQ(valor(QString::fromUtf8("SELECT COUNT(*) FROM GREL_CAMPOS WHERE TABELA = '*' AND CAMPO IN ('USUARIO', "
                                    "'USUÁRIO') AND DESCRICAO = 'Usuário'")),
            "2");
  EXPECT_EQ(valor("SELECT DESCRICAO FROM GREL_CAMPOS WHERE TABELA = '*' AND CAMPO = 'VENCPARC24'"),
            QString::fromUtf8("Vencimento 24ª Parcela"));
  EXPECT_EQ(valor("SELECT DESCRICAO FROM GREL_TABELAS WHERE TABELA = 'PEDIDOC'"), QString::fromUtf8("Pedidos (Cabeçalho)"));
  EXPECT_EQ(valor("SELECT RELACAO FROM GREL_AUTO_CAMPOS WHERE CAMPO = 'CODREQUISITANTE'"),
            "CODREQUISITANTES=CODREQUISITANTE");

  // Cut short: part of the captions gone, one edited by a user, the filters
  // written while their part was not yet recorded.
  sql("DELETE FROM GREL_CAMPOS WHERE CAMPO STARTING WITH 'V';"
      "UPDATE GREL_TABELAS SET DESCRICAO = 'Cidades do Brasil' WHERE TABELA = 'CIDADES';"
      "DELETE FROM GREL_AUTO_RELACAO;"
      "DELETE FROM GREL_TABELAS WHERE TABELA <> 'CIDADES'");
  tudoPendente();
  sql("INSERT INTO SCRIPTS (SCRIPT) VALUES ('PREENCHENDO TABELA AUTO_FILTROS')");
  sql("DELETE FROM GREL_AUTO_FILTROS WHERE CODFILTRO = 10");
  roda({72});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(72));
  // A recorded part is not run again; the others are completed.
  EXPECT_EQ(contagens(), "59,9,55,988,155");
  EXPECT_EQ(valor("SELECT DESCRICAO FROM GREL_TABELAS WHERE TABELA = 'CIDADES'"), "Cidades do Brasil");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM GREL_AUTO_RELACAO WHERE DESCRICAO IS NULL"), "55");

  // Run again from the start, it writes only the filter left out.
  const QString campos = valor("SELECT SUM(HASH(TABELA || CAMPO || DESCRICAO)) FROM GREL_CAMPOS");
  tudoPendente();
  roda({72});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(contagens(), "59,10,55,988,155");
  EXPECT_EQ(valor("SELECT SUM(HASH(TABELA || CAMPO || DESCRICAO)) FROM GREL_CAMPOS"), campos);
  EXPECT_EQ(valor("SELECT DESCRICAO FROM GREL_TABELAS WHERE TABELA = 'CIDADES'"), "Cidades do Brasil");
}

// A row the database refuses: its part keeps the rows written before it,
// writes none after it, reports the row's insertion and shows "Erro :" with
// the cause; the part and the step stay pending and the other parts are
// recorded. Once the cause is gone the next run writes the rest.
TEST_F(TabelasRelatorios, LinhaRecusadaGuardaAsAnterioresEFicaPendente)
{
  sql("DELETE FROM GREL_TABELAS");
  sql("CREATE EXCEPTION E_TESTE_RECUSA 'tabela recusada'");
  sql("CREATE TRIGGER GREL_TABELAS_TESTE FOR GREL_TABELAS BEFORE INSERT AS BEGIN IF (NEW.TABELA = 'CIDADES') THEN "
      "EXCEPTION E_TESTE_RECUSA; END",
      "^");
  tudoPendente();
  const int caixasAntes = int(roteiro->caixas().size());
  roda({72});
  EXPECT_FALSE(gravado(72));
  EXPECT_FALSE(parteGravada("PREENCHENDO TABELA TABELAS"));
  for (const char* p : {"PREENCHENDO TABELA AUTO_CAMPOS", "PREENCHENDO TABELA AUTO_FILTROS",
                        "PREENCHENDO TABELA AUTO_RELACAO", "PREENCHENDO TABELA CAMPOS"})
    EXPECT_TRUE(parteGravada(p)) << p;
  EXPECT_EQ(contagens(), "59,10,55,988,17") << "the 17 tables before CIDADES";
  EXPECT_EQ(valor("SELECT COUNT(*) FROM GREL_TABELAS WHERE TABELA IN ('CIDADES', 'CLASCLI')"), "0");
  ASSERT_EQ(erros.size(), 1);
  EXPECT_TRUE(erros[0].startsWith("fbAtualizaDados/INSERT TAB:GREL_TABELAS | Exceção: ")) << erros[0].toStdString();
  ASSERT_EQ(roteiro->caixas().size(), caixasAntes + 1);
  EXPECT_EQ(roteiro->caixas().last().tipo, TTipoMensagem::Informacao);
  EXPECT_TRUE(roteiro->ultimoTexto().startsWith("Erro :")) << roteiro->ultimoTexto().toStdString();
  EXPECT_TRUE(roteiro->ultimoTexto().contains("tabela recusada")) << roteiro->ultimoTexto().toStdString();

  sql("DROP TRIGGER GREL_TABELAS_TESTE");
  erros.clear();
  roda({72});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(72));
  EXPECT_TRUE(parteGravada("PREENCHENDO TABELA TABELAS"));
  EXPECT_EQ(contagens(), "59,10,55,988,155");
  EXPECT_EQ(roteiro->caixas().size(), caixasAntes + 1);

  // Told not to record itself, a part writes its rows and leaves SCRIPTS alone.
  sql("DELETE FROM GREL_TABELAS WHERE TABELA = 'CIDADES';DELETE FROM SCRIPTS WHERE SCRIPT = 'PREENCHENDO TABELA TABELAS'");
  PPreencheTabelas(*motor({}), QStringLiteral("PREENCHENDO TABELA TABELAS"), false);
  EXPECT_EQ(contagens(), "59,10,55,988,155");
  EXPECT_FALSE(parteGravada("PREENCHENDO TABELA TABELAS"));
}
