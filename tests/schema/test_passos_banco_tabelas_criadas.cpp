// The tables the general steps 9.07d to 11.04a and the report tool's step
// make on a database that lacks them: every column in the order it is made,
// with its domain, null rule and default, and the table's key; a second run
// of the same steps changes none of it.
#include "UPassosAnterioresTeste.h"

namespace {

struct TTabelaCriada {
  int passo;          // entry of the older list that makes the table
  const char* tabela;
  QStringList colunas; // "NAME DOMAIN [NN] [=default]", in the order of the table
  const char* chave;   // "NAME:COLUMNS"
};

} // namespace

using PassosBancoTabelasCriadas = PassosAnterioresTeste;

// Each table is taken out first, so the step makes it from its first column.
// A column the data dictionary also holds keeps the dictionary's domain
// (OPERADOR.NOME, RELACIONAREFANT's references, FORNECCONTATOS.EMAIL,
// CONFIGETIQUETACAMPOS.CAMPO): a step never narrows or retypes it; the
// batch payments' number gets the dictionary's default.
TEST_F(PassosBancoTabelasCriadas, ColunasEChavesDasTabelasNovas)
{
  const QList<TTabelaCriada> tabelas = {
    {68, "LIQLOTEPAGAR",
     {"CODEMPRESA CHAR2 NN", "ORDEMLIQPAGAR INTEIRO NN =0", "NUMORDBAN1 VARCHAR12", "NUMORDBAN2 VARCHAR12",
      "NUMORDCXA VARCHAR12"},
     "PK_LIQLOTEPAGAR:CODEMPRESA,ORDEMLIQPAGAR"},
    {72, "GREL_AGRUP_FILTROS",
     {"CODAGRUP INTEIRO NN", "ABREVQUERY CHAR20 NN", "CODFILTRO INTEIRO NN", "RAMO INTEIRO", "PREDEF INTEIRO",
      "TIPORELACAO VARCHAR2", "CAMPOTABELA VARCHAR50", "TIPOFILTRO INTEIRO", "TIPOPARAM1 INTEIRO",
      "PARAMETRO1 VARCHAR50", "TIPOPARAM2 INTEIRO", "PARAMETRO2 VARCHAR50", "DESCRICAO VARCHAR250"},
     "PK_GREL_AGRUP_FILTROS:CODAGRUP,ABREVQUERY,CODFILTRO"},
    {75, "OPERADOR",
     {"CODOPERADOR INTEIRO NN =0", "USUARIO VARCHAR10 NN", "NOME VARCHAR40 NN", "ATIVO VARCHAR1 NN =S"},
     "PK_OPERADOR:CODOPERADOR"},
    {75, "RELACIONAREFANT", {"REFERENCIAATUAL VARCHAR20 NN", "REFERENCIAANTIGA VARCHAR20 NN", "TIPOREFERENCIA VARCHAR1"}, ""},
    {76, "FORNECCONTATOS",
     {"CODFORNEC CHAR6 NN", "CONTATO VARCHAR40 NN", "DEPARTAMENTO VARCHAR30", "TELEFONE VARCHAR20", "EMAIL VARCHAR60",
      "FAX VARCHAR20"},
     "PK_FORNECCONTATO:CODFORNEC,CONTATO"},
    {76, "LIQINTEGRADA",
     {"CODLIQINTEGRADA INTEIRO NN", "TIPOINTEG VARCHAR1 NN", "NUMORD VARCHAR12 NN", "CODEMPRESA VARCHAR2 NN",
      "CODCLIENTE VARCHAR8 NN", "DATAPAGAMENTO DATA NN", "VALORPAGO NUMERICO NN", "CODFORMA VARCHAR2"},
     "PK_LIQINTEGRADA:CODLIQINTEGRADA,TIPOINTEG,NUMORD"},
    {77, "CLIENTEOFTALMOLOGICO",
     {"CODCLIENTE CHAR8 NN",         "LONGEODESF NUMERICO =0",    "LONGEODCIL NUMERICO =0",
      "LONGEODEIXO NUMERICO =0",     "LONGEODDNP NUMERICO =0",    "LONGEODALTCO NUMERICO =0",
      "LONGEOEESF NUMERICO =0",      "LONGEOECIL NUMERICO =0",    "LONGEOEEIXO NUMERICO =0",
      "LONGEOEDNP NUMERICO =0",      "LONGEOEALTCO NUMERICO =0",  "LONGELENTES VARCHAR100",
      "LONGELENTESCOR VARCHAR50",    "LONGELENTESFABRIC VARCHAR5", "PERTOODESF NUMERICO =0",
      "PERTOODCIL NUMERICO =0",      "PERTOODEIXO NUMERICO =0",   "PERTOODDNP NUMERICO =0",
      "PERTOODALTCO NUMERICO =0",    "PERTOOEESF NUMERICO =0",    "PERTOOECIL NUMERICO =0",
      "PERTOOEEIXO NUMERICO =0",     "PERTOOEDNP NUMERICO =0",    "PERTOOEALTCO NUMERICO =0",
      "PERTOLENTES VARCHAR100",      "PERTOLENTESCOR VARCHAR50",  "PERTOLENTESFABRIC VARCHAR5",
      "PERTODE VARCHAR50",           "PERTOPARA VARCHAR50",       "PERTOENTRA VARCHAR50",
      "PERTOSAI VARCHAR50",          "PRISMA NUMERICO =0",        "TIPOPRISMA INTEIRO",
      "DATACONS DATA",               "MEDICO VARCHAR60",          "VALOR NUMERICO =0",
      "ARMACAO VARCHAR100",          "OBSERVACAO VARCHAR250"},
     "PK_CLIENTEOFTMO:CODCLIENTE"},
    {78, "CONFIGETIQUETACAMPOS",
     {"CODETIQ CHAR3 NN", "CAMPO CHAR50 NN", "MASCARA VARCHAR20", "ALINHAMENTO VARCHAR1", "TAMANHOFONTE INTEIRO",
      "ROTULO VARCHAR20"},
     "PK_CONFIGETIQUETACAMPOS:CODETIQ,CAMPO"},
  };
  for (const TTabelaCriada& t : tabelas) {
    const QString nome = QString::fromLatin1(t.tabela);
    ASSERT_EQ(falhaDe("DROP TABLE " + nome), QString()) << t.tabela;
  }
  for (int rodada = 1; rodada <= 2; ++rodada) {
    for (int p : {68, 72, 75, 76, 77, 78}) pendente(p);
    roda({68, 72, 75, 76, 77, 78});
    EXPECT_TRUE(erros.isEmpty()) << rodada << ": " << erros.join('\n').toStdString();
    erros.clear();
    for (const TTabelaCriada& t : tabelas) {
      const QString nome = QString::fromLatin1(t.tabela);
      EXPECT_EQ(colunas(nome), t.colunas) << rodada << ": " << t.tabela << " (" << t.passo << ")";
      EXPECT_EQ(chave(nome), QString::fromLatin1(t.chave)) << rodada << ": " << t.tabela;
    }
    // One operator per user; the foreign key to the users waits for an
    // update that makes foreign keys.
    EXPECT_EQ(valor("SELECT COALESCE(I.RDB$UNIQUE_FLAG, 0) || ':' || TRIM(S.RDB$FIELD_NAME) FROM RDB$INDICES I JOIN "
                    "RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME WHERE I.RDB$INDEX_NAME = "
                    "'OPERADOR_IDX1' AND I.RDB$RELATION_NAME = 'OPERADOR'"),
              "1:USUARIO");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME IN "
                    "('FK_OPERADOR_USUARIO', 'FK_FORNECCONTATO')"),
              "0");
  }
}
