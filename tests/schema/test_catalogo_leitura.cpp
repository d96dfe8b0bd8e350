// How the update reads the catalogue cheaply without reading anything else:
// descriptions come whole and exact (short, empty, padded, accented, and
// longer than a row column holds), and the test for secret columns made on
// names in hand agrees with the server's condition.
#include "UEsquemaTeste.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UConsultasSomenteLeitura.h"
#include "schema/UCatalogoBanco.h"

// Both tests take the server as the reference for code that works in memory. The first writes
// descriptions with COMMENT ON, loads a TCatalogoBanco from the same connection and compares it
// with what was written, then with a plain read of the system table. The second puts each name
// through the SQL condition and the local function and asks for the same answer.
class LeituraCatalogo : public EsquemaTeste {};

TEST_F(LeituraCatalogo, DescricoesLidasComoOServidorAsGuarda)
{
  struct Caso {
    const char* nome;
    QString descricao; // null: none written
  };
  // The repeated piece is 16 characters and ends in a blank, so 200 of them also show whether a
  // long text loses its last character.
  const QString longa = QString(QStringLiteral("Descrição longa ")).repeated(200); // 3200 characters
  const Caso casos[] = {{"DC_CURTA", QStringLiteral("Código do cliente")},
                        {"DC_BRANCOS", QStringLiteral("com brancos ao fim   ")},
                        {"DC_LONGA", longa},
                        {"DC_ASPAS", QStringLiteral("o 'nome' e ção")},
                        {"DC_NENHUMA", QString()}};
  sql("CREATE TABLE DC_TAB (" + [&] {
    QStringList c;
    for (const Caso& k : casos) c << QString::fromLatin1(k.nome) + " INTEGER";
    return c.join(", ");
  }() + ")");
  for (const Caso& k : casos) {
    // A column skipped here keeps a NULL description, which the catalogue has to report through
    // temDescricao.
    if (k.descricao.isNull()) continue;
    TConsulta q(cn());
    q.setParamCheck(false);
    // Quotes are doubled for the SQL literal, on a copy because replace changes the string in
    // place: o 'nome' is sent as o ''nome''.
    q.setSQL("COMMENT ON COLUMN DC_TAB." + QString::fromLatin1(k.nome) + " IS '" +
             QString(k.descricao).replace('\'', QStringLiteral("''")) + "'");
    q.ExecSQL();
  }
  {
    TConsulta q(cn());
    q.setParamCheck(false);
    q.setSQL("COMMENT ON TABLE DC_TAB IS '" + longa + "'");
    q.ExecSQL();
  }

  TCatalogoBanco catalogo(cn());
  // The load must come after the COMMENT statements, since the checks below read what it brought
  // into memory.
  catalogo.carrega();
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    const TCatalogoBanco::TCampo* c = catalogo.campo("DC_TAB", QString::fromLatin1(k.nome));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->temDescricao, !k.descricao.isNull());
    // A null QString equals an empty one, so this line alone can't tell NULL from empty; the
    // temDescricao check does.
    EXPECT_EQ(c->descricao, k.descricao.isNull() ? QString() : k.descricao);
  }
  const TCatalogoBanco::TTabela* t = catalogo.tabela("DC_TAB");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->temDescricao);
  EXPECT_EQ(t->descricao, longa);

  // Every description of the database as its blob gives it.
  TConsulta q(cn());
  q.setSQL(QStringLiteral("SELECT RDB$RELATION_NAME, RDB$FIELD_NAME, RDB$DESCRIPTION FROM RDB$RELATION_FIELDS"));
  q.Open();
  int comparadas = 0;
  for (q.First(); !q.Eof(); q.Next()) {
    // System names can come padded with blanks, hence the trimming before the lookup.
    const TCatalogoBanco::TCampo* c = catalogo.campo(q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->temDescricao, !q.Fields(2).IsNull());
    EXPECT_EQ(c->descricao, q.Fields(2).AsString());
    ++comparadas;
  }
  // Without a minimum, a query that returned no rows would pass the loop unnoticed.
  EXPECT_GT(comparadas, 1000);
}

TEST_F(LeituraCatalogo, ColunaSecretaComoOServidorDecide)
{
  const char* const nomes[] = {"SENHA",      "SENHAADMIN",      "senhaminuscula", "PEDESENHA",   "TIPOSENHA",
                               "TOKEN_API",  "meutoken",        "CLIENTSECRET",   "Password",    "PASSWD2",
                               "CERTIFICADO", "API_KEY_X",      "apikey",         "CHAVEAPI",    "CHAVE_PRIVADA",
                               "CHAVEPRIVADA", "CHAVE_SMART_TEF", "DIGITAL1",      "NOME",        "SENH",
                               "ID_DESCRICAO", "CAMPOSTRING"};
  for (const bool chave : {false, true})
    for (const char* nome : nomes) {
      SCOPED_TRACE(std::string(nome) + (chave ? " (chave)" : ""));
      const QString literal = QStringLiteral("CAST('%1' AS VARCHAR(63) CHARACTER SET UNICODE_FSS)").arg(nome);
      // RDB$DATABASE has a single row, so the count is 1 when the condition holds and 0 otherwise.
      const bool servidor =
        valor("SELECT COUNT(*) FROM RDB$DATABASE WHERE " + FCondicaoSecreta(literal, chave)) == QLatin1String("1");
      EXPECT_EQ(FAtendeCondicaoSecreta(QString::fromLatin1(nome), chave), servidor);
    }
}
