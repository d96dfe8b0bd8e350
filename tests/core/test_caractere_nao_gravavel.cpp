// Texts the database cannot hold and a database file another program holds:
// the user is told which character and why, not the engine's own words.
#include "UBancoTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTraducaoErro.h"

// A character outside the database's set must be refused with a message that names it, whether the
// text goes to a short column or to a long one. The fixture adds a table with both kinds. The last
// two tests need no database: they hand texts straight to the functions that build the messages.
class CaractereNaoGravavel : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    executar("CREATE TABLE TNOMES (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), OBS BLOB SUB_TYPE 1)");
  }
};

TEST_F(CaractereNaoGravavel, GravacaoNomeiaOPrimeiroCaractereForaDoConjunto)
{
  // The euro sign and the curly quotes belong to WIN1252 and are stored. In "Łódź" both Ł and ź
  // are outside it, and only the first is named. The emoji takes two UTF-16 units in a QString,
  // yet the message must show it whole.
  struct Caso {
    const char* nome;
    const char* caractere; // empty: the text is stored as typed
  } casos[] = {
    {"Łódź", "Ł"},
    {"São Paulo – 10€ “ok”", ""},
    {"Café ☕", "☕"},
    {"Emoji 😀 no fim", "😀"},
  };
  int id = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TConsulta ins(conexao());
    ins.setSQL("INSERT INTO TNOMES (ID, NOME) VALUES (:ID, :NOME)");
    // Each row gets its own key, so a refusal cannot come from a duplicate ID.
    ins.ParamByName("ID").setAsInteger(++id);
    ins.ParamByName("NOME").setAsString(QString::fromUtf8(c.nome));
    if (*c.caractere == '\0') {
      EXPECT_NO_THROW(ins.ExecSQL());
      TConsulta q(conexao());
      q.setSQL("SELECT NOME FROM TNOMES WHERE ID = :ID");
      q.ParamByName("ID").setAsInteger(id);
      q.Open();
      // Reading the text back shows it was stored unchanged, not with substitutes for the special
      // characters.
      EXPECT_EQ(q.FieldByName("NOME").AsString(), QString::fromUtf8(c.nome));
      continue;
    }
    const QString esperado =
      QStringLiteral("O caractere \"%1\" não pode ser gravado no banco de dados.").arg(QString::fromUtf8(c.caractere));
    try {
      ins.ExecSQL();
      // Reached only if the insert went through. ADD_FAILURE does not stop the test, so the
      // remaining texts are still tried.
      ADD_FAILURE() << "gravou um texto que o banco não comporta";
    } catch (const EBancoDados& e) {
      EXPECT_EQ(e.mensagem(), esperado);
      // The register windows pass database errors through the translation.
      EXPECT_EQ(FTraduzErroBanco(e), esperado);
    }
  }
}

TEST_F(CaractereNaoGravavel, TextoLongoTambemNomeia)
{
  TConsulta ins(conexao());
  ins.setSQL("INSERT INTO TNOMES (ID, OBS) VALUES (1, :OBS)");
  // Here the refused character is in the middle of the text, and the value is bound as a memo for
  // the blob column.
  ins.ParamByName("OBS").setAsMemo(QString::fromUtf8("Entrega em Łódź"));
  try {
    ins.ExecSQL();
    ADD_FAILURE() << "gravou um texto que o banco não comporta";
  } catch (const EBancoDados& e) {
    EXPECT_EQ(e.mensagem(), QString::fromUtf8("O caractere \"Ł\" não pode ser gravado no banco de dados."));
  }
}

TEST(TraducaoErroBancoEmUso, BancoEmbutidoAbertoPorOutroPrograma)
{
  // the engine's words when a second program attaches the same file
  const QString r = FTraduzErroBanco(QStringLiteral("I/O error during \"lock\" operation for file \"/dados/ORVALIS.FDB\"\n"
                                                    "-Database already opened with engine instance, incompatible with current"));
  EXPECT_TRUE(r.startsWith("O banco de dados está em uso por outro programa neste computador.")) << r.toStdString();
  EXPECT_TRUE(r.contains("servidor Firebird")) << r.toStdString();
}

TEST(TraducaoErroBancoEmUso, CaracteresForaDoConjuntoDoBanco)
{
  // An empty answer means that every text in the list can be stored.
  EXPECT_EQ(FMensagemCaractereNaoGravavel({"abc", "Ação € Š ÿ"}), QString());
  // The list is searched past its first text: "ok" passes and the Ł inside the second is named.
  EXPECT_EQ(FMensagemCaractereNaoGravavel({"ok", "x\u0141y"}),
            QString::fromUtf8("O caractere \"Ł\" não pode ser gravado no banco de dados."));
  // the C1 controls are not WIN1252 characters
  EXPECT_FALSE(FMensagemCaractereNaoGravavel({QString(QChar(0x81))}).isEmpty());
}
