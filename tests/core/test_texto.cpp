// Text routines of the helper module, the code page table and the text class
// functions of TFuncoes.
#include "core/base/UExcecao.h"
#include "core/base/UWin1252.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UTexto.h"
#include <gtest/gtest.h>

namespace {

struct Caso {
  QString entrada;
  int largura;
  QString esperado;
};

// Failure messages go to a standard stream, which takes a std::string but not a QString.
std::string s(const QString& t) { return t.toStdString(); }

} // namespace

TEST(Win1252, TabelaIdaEVoltaDeTodosOsBytes)
{
  QByteArray todos;
  // Every byte value must decode to exactly one character and encode back to itself, so no two
  // bytes may share a character.
  for (int b = 0; b < 256; ++b) todos.append(char(b));
  const QString texto = win1252::decodificar(todos);
  EXPECT_EQ(texto.size(), 256);
  EXPECT_EQ(win1252::codificar(texto), todos);
  EXPECT_EQ(win1252::decodificar(QByteArray("\x80\x8A\x9F\xE9", 4)), QString::fromUtf8("€ŠŸé"));
  EXPECT_EQ(win1252::codigo(QChar(0x20AC)), 0x80);
  EXPECT_EQ(win1252::codigo(QChar(0x0081)), 0x81); // undefined byte round-trips
}

TEST(Win1252, CaracteresForaDoConjunto)
{
  // The emoji takes two UTF-16 units in the QString but counts as one character: it becomes a
  // single "?" when encoded. Ω occurs twice and gives two "?", yet it is listed once among the
  // characters that do not fit.
  const QString t = QString::fromUtf8("a€Ωb😀Ω");
  EXPECT_FALSE(win1252::representavel(t));
  EXPECT_TRUE(win1252::representavel(QString::fromUtf8("ação €")));
  EXPECT_EQ(win1252::naoRepresentaveis(t), QString::fromUtf8("Ω😀"));
  EXPECT_EQ(win1252::codificar(t), QByteArray("a\x80?b??"));
}

TEST(Win1252, MaiusculasEMinusculasDoConjunto)
{
  // ß and µ have no capital inside the code page and stay as they are, where full Unicode rules
  // would give "SS" and a Greek letter. ÿ does have one, Ÿ, and changes.
  EXPECT_EQ(win1252::maiusculas(QString::fromUtf8("ação ÿ š œ ß µ")), QString::fromUtf8("AÇÃO Ÿ Š Œ ß µ"));
  EXPECT_EQ(win1252::minusculas(QString::fromUtf8("ÇÃO Ÿ Ž")), QString::fromUtf8("ção ÿ ž"));
}

TEST(Texto, ApararTiraControlesMasNaoEspacoRigido)
{
  EXPECT_EQ(aparaTexto(QString("\t\r\n x y \x01")), "x y");
  // The no-break space counts as text here, although QString::trimmed would remove it. Replacing
  // one by the other would change results.
  EXPECT_EQ(aparaTexto(QString(QChar(0xA0)) + "x"), QString(QChar(0xA0)) + "x");
}

TEST(Texto, ZeroEsquerda)
{
  // The text is trimmed first, then filled with zeros or cut from the left: " 12 " at 5 gives
  // "00012" and "12345" at 3 keeps "345". Width 0 leaves nothing, and letters are padded or kept
  // like digits.
  const Caso casos[] = {{" 12 ", 5, "00012"}, {"12345", 3, "345"}, {"", 3, "000"}, {"7", 0, ""}, {"abc", 3, "abc"}};
  for (const Caso& c : casos) {
    EXPECT_EQ(FZeroEsquerda(c.entrada, c.largura), c.esperado) << s(c.entrada);
    EXPECT_EQ(TFuncoesTexto::FZeroEsquerda(c.entrada, c.largura), c.esperado) << s(c.entrada);
  }
  EXPECT_EQ(TFuncoesTexto::FZeroEsquerda("1234567", 5), "34567");
}

TEST(Texto, AlinhamentoEPreenchimento)
{
  EXPECT_EQ(FAlinhaEsquerda("ab", 4), "ab  ");
  EXPECT_EQ(FAlinhaEsquerda(" abcdef", 4), "abc "); // first four, trimmed, padded
  EXPECT_EQ(TFuncoesTexto::FEsquerda("ab", 4), "ab  ");
  EXPECT_EQ(FAlinhaDireita("abcdef", 3), "def");
  EXPECT_EQ(FAlinhaDireita("ab", 4), "  ab");
  // Width 0 returns the text whole, unlike FZeroEsquerda, which empties it.
  EXPECT_EQ(FAlinhaDireita("abc", 0), "abc");
  EXPECT_EQ(TFuncoesTexto::FAlinhaDireita("abcdef", 3), "def");
  // With an odd number of blanks the extra one goes to the left: three are missing, two go before
  // and one after. A text that is too long keeps its first characters.
  EXPECT_EQ(FCentraliza("ab", 5), "  ab ");
  EXPECT_EQ(FCentraliza("ab", 6), "  ab  ");
  EXPECT_EQ(FCentraliza("abcdef", 3), "abc");
  EXPECT_EQ(FCentraliza("", 3), "   ");
  EXPECT_EQ(FEspacoEsquerda(5, "ab"), "   ab");
  // Text longer than the width is treated differently by each routine: FEspacoEsquerda and
  // FPreencheTexto return it whole, while FPreencheEsquerda keeps only the last characters.
  EXPECT_EQ(FEspacoEsquerda(1, "ab"), "ab");
  EXPECT_EQ(FPreencheEsquerda("ab", 4, '*'), "**ab");
  EXPECT_EQ(FPreencheEsquerda("abcdef", 4, '*'), "cdef");
  EXPECT_EQ(FPreencheTexto("ab", "-", 5, true), "---ab");
  EXPECT_EQ(FPreencheTexto("ab", "xy", 4, false), "abxyxy"); // one copy per missing character
  EXPECT_EQ(FPreencheTexto("abcdef", "-", 4, true), "abcdef");
  EXPECT_EQ(FDireita("abcdef", 2), "ef");
  EXPECT_EQ(FDireita("ab", 5), "ab");
  // Negative counts behave like zero and give an empty text.
  EXPECT_EQ(FDireita("ab", -1), "");
  EXPECT_EQ(FEspacos(3), "   ");
  EXPECT_EQ(FEspacos(-2), "");
  EXPECT_EQ(TFuncoesTexto::FEspacos(0), "");
  EXPECT_EQ(FReplica("ab", 3), "ababab");
  EXPECT_EQ(FReplica("ab", 0), "");
}

TEST(Texto, Contem)
{
  EXPECT_TRUE(FContem("b", "abc"));
  EXPECT_FALSE(FContem("B", "abc"));
  EXPECT_TRUE(FContem("", "abc"));
  // An empty search text is found in any non-empty text but not in an empty one. FExisteTexto
  // differs: it does not find an empty text even in "x".
  EXPECT_FALSE(FContem("", ""));
  EXPECT_FALSE(FContem("a", ""));
  EXPECT_TRUE(TFuncoesTexto::FContem("", "x"));
  EXPECT_FALSE(TFuncoesTexto::FExisteTexto("", "x"));
  EXPECT_TRUE(TFuncoesTexto::FExisteTexto("x", "axb"));
}

TEST(Texto, SubstituiTexto)
{
  struct C {
    QString texto, procurado, substituto;
    bool fixa;
    QString esperado;
  };
  const C casos[] = {
    {"a-b-c", "-", "", false, "abc"},
    {"ABCDE", "BC", "X", true, "AX DE"},     // same length, blank after the shorter replacement
    {"ABCDE", "B", "XY", true, "AXYDE"},     // the longer replacement overwrites the C
    {"a--b--c", "--", "-", false, "a-b-c"},  // every occurrence goes
    {"a---b", "--", "-", false, "a-b"},      // occurrences formed by the replacement go too
    {"x.y.z", ".", ",", true, "x,y,z"},      // only the last keeps the width, the rest plain
    {"A-B-C", "-", "", true, "AB C"},        // fixed width: the last becomes a blank, the others vanish
    {"abc", "", "x", false, "abc"},
    {"abc", "z", "x", false, "abc"},
    {"", "a", "b", false, ""},
  };
  for (const C& c : casos) {
    EXPECT_EQ(FSubstituiTexto(c.texto, c.procurado, c.substituto, c.fixa), c.esperado) << s(c.texto);
    // The class version takes the fixed-width flag before the replacement, the reverse of the free
    // function, so the arguments cannot be copied from one call to the other.
    EXPECT_EQ(TFuncoesTexto::FSubstituiTexto(c.texto, c.procurado, c.fixa, c.substituto), c.esperado);
  }
}

// A replacement that holds the searched text would be replaced again without
// end; every occurrence of the input is replaced once instead.
TEST(Texto, SubstituiTextoTerminaQuandoOSubstitutoContemOProcurado)
{
  EXPECT_EQ(FSubstituiTexto("O'Brien's", "'", "''", false), "O''Brien''s");
  EXPECT_EQ(FSubstituiTexto("a-a", "a", "ab", false), "ab-ab");
  EXPECT_EQ(FSubstituiTexto("xx", "x", "x", false), "xx");
  // Fixed width also holds here: the three letters are written from the C onwards over "CDE", and
  // the length stays 5.
  EXPECT_EQ(FSubstituiTexto("ABCDE", "C", "CCC", true), "ABCCC");
}

TEST(Texto, Filtros)
{
  // The superscript one is not accepted as a digit, only 0 to 9 are.
  EXPECT_EQ(FSomenteNumeros("a1b2-3 ¹"), "123");
  EXPECT_EQ(TFuncoesTexto::FSomenteNumeros("(11) 3333-4444"), "1133334444");
  EXPECT_EQ(FSomenteNumerosVirgula(" R$ 1.234,56 "), "1234,56");
  // Accented letters are dropped rather than converted: ç and ã vanish from "Ação" and leave "Ao".
  EXPECT_EQ(FSomenteLetras(QString::fromUtf8("Ação 1-b")), "Aob");
  EXPECT_EQ(FExtraiDigitos("  12.345-678  "), "12345678");
  EXPECT_EQ(FExtraiDigitos("abc"), "");
  // Besides the digits, the backtick, "a" and "i" pass, while the point, the hyphen and "j" are
  // dropped.
  EXPECT_EQ(FDigitosConta("1.2`ai-j"), "12`ai");
  // An empty text passes because it holds no character to refuse; callers that need a number must
  // test for it separately.
  EXPECT_TRUE(FApenasDigitos(""));
  EXPECT_TRUE(FApenasDigitos("0123"));
  EXPECT_FALSE(FApenasDigitos("12 "));
  EXPECT_TRUE(FVazio(" \t "));
  EXPECT_FALSE(FVazio(" a "));
}

TEST(Texto, TestesDeCaractere)
{
  EXPECT_TRUE(FEhInteiro("123"));
  // The limits are those of a signed 32-bit integer: the lowest value is accepted, one above the
  // highest is refused.
  EXPECT_TRUE(FEhInteiro("-2147483648"));
  EXPECT_FALSE(FEhInteiro("2147483648"));
  EXPECT_FALSE(FEhInteiro("1,5"));
  EXPECT_FALSE(FEhInteiro(""));
  EXPECT_EQ(FCodigoAscii("A"), 65);
  EXPECT_EQ(FCodigoAscii(QString::fromUtf8("€")), 128); // code page byte, not Unicode
  EXPECT_EQ(FCodigoAscii(QString::fromUtf8("é")), 233);
  EXPECT_EQ(FCodigoAscii(""), 0);
  EXPECT_EQ(FValorDigito('7'), 7);
  EXPECT_EQ(FCaractereDigito(7), QChar('7'));
  // The value is added to the code of "0", which is 48: 7 gives 55, the character "7", and 80
  // gives 128, the euro sign in this code page.
  EXPECT_EQ(FCaractereDigito(80), QChar(0x20AC)); // code 128
}

TEST(Texto, PrimeirasMaiusculas)
{
  EXPECT_EQ(FPrimeirasMaiusculas("  JOÃO DA SILVA  "), QString::fromUtf8("João Da Silva"));
  EXPECT_EQ(FPrimeirasMaiusculas("maria  de souza"), "Maria  de Souza"); // two blanks keep lower case
  EXPECT_EQ(FPrimeirasMaiusculas(QString::fromUtf8("ÉRICA")), QString::fromUtf8("Érica"));
  EXPECT_EQ(FPrimeirasMaiusculas(""), "");
}

TEST(TFuncoesTexto, RemoveEspacosEAcentos)
{
  EXPECT_EQ(TFuncoesTexto::FRemoveEspacosDuplos("  a   b  c "), "a b c");
  // The & and the ; are removed without leaving a blank, so the two blanks that surrounded the &
  // remain side by side. The outer ones are trimmed.
  EXPECT_EQ(TFuncoesTexto::FRemoveAcentos(QString::fromUtf8(" São Paulo & Cia; Açaí ")), "Sao Paulo  Cia Acai");
  EXPECT_EQ(TFuncoesTexto::FRemoveAcentos(QString::fromUtf8("ŸÑ€~^`")), "YNC");
  EXPECT_EQ(TFuncoesTexto::FRemoveAcentos(QString::fromUtf8("1º andar, n° 2")), "1 andar, n 2");
}

TEST(TFuncoesTexto, TrocaCaracteresEspeciais)
{
  // A carriage return becomes a backslash between two blanks, which keeps the line break visible
  // in a single-line text.
  EXPECT_EQ(TFuncoesTexto::FTrocaCaracteresEspeciais(QString::fromUtf8("Ação\rÊxito ñ"), false), "Acao \\ Exito n");
  EXPECT_EQ(TFuncoesTexto::FTrocaCaracteresEspeciais(QString::fromUtf8("î&ª~x"), false), QString::fromUtf8("î&ª~x"));
  // The flag also drops the symbols &, ª and ~ and the letters ß and Ý, which stay when it is
  // false. î is left alone in both cases.
  EXPECT_EQ(TFuncoesTexto::FTrocaCaracteresEspeciais(QString::fromUtf8("î&ª~xßÝ"), true), QString::fromUtf8("îx"));
}

TEST(TFuncoesTexto, NormalizaTexto)
{
  // UTF-8 read as this code page
  auto lido = [](const char* utf8) { return win1252::decodificar(QByteArray(utf8)); };
  // The bytes C3 B3 of ó arrive as the two characters "Ã³" and must come out as one "o". The
  // literal is split because the "c" of "cio" is a hexadecimal digit and would be taken into the
  // \xB3 escape.
  EXPECT_EQ(TFuncoesTexto::FNormalizaTexto(lido("S\xC3\xB3") + "cio"), "Socio");
  EXPECT_EQ(TFuncoesTexto::FNormalizaTexto(lido("a\xC3\xA7o")), "aco");
  EXPECT_EQ(TFuncoesTexto::FNormalizaTexto(lido("\xC3\xA0 vista")), "a vista");
  EXPECT_EQ(TFuncoesTexto::FNormalizaTexto(lido("caf\xC3\xA9")), "cafe");
  // code page 850 read as this code page
  EXPECT_EQ(TFuncoesTexto::FNormalizaTexto(QString::fromUtf8("usu") + win1252::caractere(160) + "rio"), "usuario");
  // Byte 147 is ô in code page 850 but an opening quotation mark in this one; likewise 160 is á
  // there and a no-break space here.
  EXPECT_EQ(TFuncoesTexto::FNormalizaTexto(QString::fromUtf8("P") + win1252::caractere(147) + "r"), "Por");
  EXPECT_EQ(TFuncoesTexto::FNormalizaTexto(QString::fromUtf8("informação nº 1ª  #5 $")), "informacao n 1  5");
}

// The UTF-8 forms of ç and ã end in the bytes of "§" and "£", which the
// symbol replacements blank; they must still come out as c and a, and an
// upper-case Ã before a blank is a real letter, not a broken à.
TEST(TFuncoesTexto, NormalizaTextoPreservaFormasDeCedilhaETil)
{
  auto lido = [](const char* utf8) { return win1252::decodificar(QByteArray(utf8)); };
  EXPECT_EQ(TFuncoesTexto::FNormalizaTexto(lido("a\xC3\xA7o e ma\xC3\xA3")), "aco e maa");
  // A broken à is Ã followed by a no-break space (bytes C3 A0). Here an ordinary blank follows,
  // and that difference alone tells the two apart.
  EXPECT_EQ(TFuncoesTexto::FNormalizaTexto(QString::fromUtf8("MAÇÃ VERDE")), "MACA VERDE");
}
