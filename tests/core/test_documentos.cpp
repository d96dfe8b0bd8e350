// CPF, CNPJ, state registrations, phones, return CFOPs, GTIN bar codes,
// e-mail addresses, series and the other code checks.
#include "core/base/UExcecao.h"
#include "core/funcoes/UCredenciais.h"
#include "core/funcoes/UDocumentos.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UParesCredencial.h"
#include <gtest/gtest.h>

// One table goes through both the free function and the TFuncoesTexto member, so the two have to
// give the same answers. Apart from trailing blanks, "F" asks for 11 digits and "J" for 14, and
// punctuation is refused, not removed.
TEST(Documentos, CpfECnpj)
{
  struct C {
    const char* numero;
    const char* tipo;
    bool valido;
  };
  // For 111444777, weights 10 down to 2 give 162, remainder 8 by 11, so the first digit is 11 - 8
  // = 3. With that 3 appended, weights 11 down to 2 give 204, remainder 6, so the second is 5. The
  // ending 36 therefore breaks the second digit and 25 the first. Numbers made of one repeated
  // digit are refused although their digits fit.
  const C casos[] = {
    {"11144477735", "F", true},      {"52998224725", "F", true},     {"52998224725", "", true},
    {"11144477736", "F", false},     {"11144477725", "F", false},    {"11111111111", "F", false}, // check digits fit
    {"111.444.777-35", "F", false},  {"1114447773", "F", false},     {"1114447773a5", "F", false},
    {"", "F", false},                {"11222333000181", "J", true},  {"11444777000161", "J", true},
    {"11222333000182", "J", false},  {"11222333000191", "J", false}, {"11.222.333/0001-81", "J", false},
    {"00000000000000", "J", false},  {"11222333000181", "F", false}, {"11144477735", "J", false},
    {"11222333000181", "j", false},  // only a capital J means a company
    // As a CHAR column holds them: the padding is not part of the number.
    {"00000000000 ", "F", false},    {"11111111111   ", "F", false}, {"00000000000000  ", "J", false},
    {"11144477735 ", "F", true},     {"11222333000181  ", "J", true}, {"   ", "F", false},
  };
  for (const C& c : casos) {
    EXPECT_EQ(FValidaCpfCnpj(c.numero, c.tipo), c.valido) << c.numero << " " << c.tipo;
    EXPECT_EQ(TFuncoesTexto::FValidaCpfCnpj(c.numero, c.tipo), c.valido) << c.numero;
  }
}

TEST(Documentos, DigitoModulo11)
{
  // Weights run from 2 to 9 starting at the right and then repeat. Here the sum is 102, remainder
  // 3, so the digit is 11 - 3 = 8. The next line appends that 8 and gets 120, remainder 10, digit
  // 1, which together form the 81 ending the CNPJ used above.
  EXPECT_EQ(FDigitoModulo11("112223330001"), "8");
  EXPECT_EQ(FDigitoModulo11("1122233300018"), "1");
  // A zero sum would give 11 - 0 = 11, which is not one digit, so the answer is "0". Empty text
  // ends the same way, without an exception.
  EXPECT_EQ(FDigitoModulo11("0"), "0");
  EXPECT_EQ(FDigitoModulo11(""), "0");
  EXPECT_THROW(FDigitoModulo11("12a4"), EConversao);
}

// Registration numbers as the states publish them in their examples, with
// punctuation (removed by the check).
TEST(Documentos, InscricaoEstadualDosVinteESeteEstados)
{
  struct C {
    const char* uf;
    const char* numero;
  };
  // Several states appear with more than one length: BA with 8 and 9 digits, PE with 9 and 14, RN
  // with 9 and 10. The rule therefore depends on the length as well as on the state, and a change
  // for one form must leave the other working.
  const C validos[] = {
    {"AC", "01.004.823/001-12"}, {"AL", "240000048"},         {"AP", "030123459"},        {"AP", "030170011"},
    {"AM", "999999990"},         {"BA", "123456-63"},         {"BA", "612345-57"},        {"BA", "100000306"},
    {"CE", "06000001-5"},        {"DF", "07.300001.001-09"},  {"ES", "999999990"},        {"GO", "10.987.654-7"},
    {"MA", "120000385"},         {"MG", "062.307.904/0081"},  {"MT", "0013000001-9"},     {"MS", "280000006"},
    {"PA", "15-999999-5"},       {"PB", "06000001-5"},        {"PR", "123.45678-50"},     {"PE", "0321418-40"},
    {"PE", "18.1.001.0000004-9"}, {"PI", "19.301.656-7"},     {"RJ", "99.999.99-3"},      {"RN", "20.040.040-1"},
    {"RN", "20.0.040.040-0"},    {"RS", "224/3658792"},       {"RO", "101.62521-3"},      {"RO", "0000000062521-3"},
    {"RR", "24006628-1"},        {"SC", "251.040.852"},       {"SP", "110.042.490.114"},  {"SP", "P-01100424.3/002"},
    {"SE", "27123456-3"},        {"TO", "29.01.022783-6"},    {"TO", "290102278"},        {"CE", "19"},
  };
  for (const C& c : validos) {
    EXPECT_TRUE(FValidaInscricaoEstadual(c.numero, c.uf)) << c.uf << " " << c.numero;
    // the same number with its last digit changed is refused (the rural
    // producer of SP checks its ninth digit, not the last)
    QString errado = QString::fromLatin1(c.numero);
    // Index 11 counts the punctuation: in "P-01100424.3/002" it is the 3 after the dot, the ninth
    // digit. A second rural sample with other punctuation would need another index.
    const int i = QString(c.numero).startsWith('P') ? 11 : int(errado.size()) - 1;
    // The remainder by 10 turns a 9 into 0, so the changed character is still a digit: 030123459
    // becomes 030123450. The refusal then comes from the check digit and not from a stray
    // character.
    errado[i] = QChar('0' + (errado.at(i).digitValue() + 1) % 10);
    EXPECT_FALSE(FValidaInscricaoEstadual(errado, c.uf)) << c.uf << " " << errado.toStdString();
  }
}

TEST(Documentos, InscricaoEstadualRegrasGerais)
{
  EXPECT_TRUE(FValidaInscricaoEstadual("ISENTO", "SP"));
  EXPECT_TRUE(FValidaInscricaoEstadual("ISEN-TO", "MG")); // punctuation goes first
  EXPECT_FALSE(FValidaInscricaoEstadual("isento", "SP"));
  EXPECT_FALSE(FValidaInscricaoEstadual("", "SP"));
  // With the punctuation removed nothing is left, so this ends like the empty number above.
  EXPECT_FALSE(FValidaInscricaoEstadual("./-", "SP"));
  EXPECT_TRUE(FValidaInscricaoEstadual("123", "XX")); // state outside the table
  // In small letters the state is not found in the table, so 123 passes unchecked just as for
  // "XX". Callers have to pass capitals to get a real check.
  EXPECT_TRUE(FValidaInscricaoEstadual("123", "sp")); // compared exactly, in capitals
  EXPECT_FALSE(FValidaInscricaoEstadual("25104085A", "SC"));
  EXPECT_FALSE(FValidaInscricaoEstadual("P0110", "SP"));        // rural producer too short
  // The number begins with 24, as the valid RR sample does, so the check digit decides. Weights 1
  // to 8 give 42, remainder 6 by 9, and not the final 8. The RR sample 24006628-1 gives 154,
  // remainder 1, which fits.
  EXPECT_FALSE(FValidaInscricaoEstadual("240000048", "RR"));    // wrong rule for the state
  EXPECT_FALSE(FValidaInscricaoEstadual("250000048", "AL"));    // AL begins with 24
  // Weights 2, 9, 8, 7, 6, 5, 4, 3, 2 give 153, remainder 10 by 11, so the digit 1 is right and
  // the refusal comes from the leading 000 alone.
  EXPECT_FALSE(FValidaInscricaoEstadual("0003658791", "RS"));   // RS: digits 1-3 above 0 (check digit fits)
  EXPECT_TRUE(FValidaInscricaoEstadual("110944020", "GO"));     // 11094402: either 0 or 1
  EXPECT_TRUE(FValidaInscricaoEstadual("110944021", "GO"));
  EXPECT_TRUE(FValidaInscricaoEstadual("00130000019555", "MT")); // digits after the 11th not examined
  // This is the valid 29.01.022783-6 with 04 in place of 01.
  EXPECT_FALSE(FValidaInscricaoEstadual("29040227836", "TO"));  // digits 3-4 must be 01, 02, 03 or 99
}

TEST(Documentos, Telefones)
{
  struct C {
    const char* entrada;
    const char* esperado;
  };
  // The number of digits and the prefix choose the layout. "011 3333 4444" and "0800 123 4567"
  // both have 11 digits and begin with 0, yet the first loses its 0 and gains an area code while
  // the second stays unformatted. In the last case the cut at 16 characters falls just before
  // "ramal", so the 22 does not join the number.
  const C casos[] = {
    {"(11) 3333-4444", "(11)3333-4444"}, {"11933334444", "(11)93333-4444"},  {"3333-4444", "3333-4444"},
    {"933334444", "93333-4444"},         {"011 3333 4444", "(11)3333-4444"}, {"0800 123 4567", "08001234567"},
    {"0300-789-0000", "03007890000"},    {"1234", "1234"},                   {"", ""},
    {"(11) 93333-4444 ramal 22", "(11)93333-4444"}, // only the first 16 characters count
  };
  for (const C& c : casos) EXPECT_EQ(FFormataTelefone(c.entrada).toStdString(), c.esperado) << c.entrada;
}

// The list used to be searched as one text, so "120" or "|" passed as return
// CFOPs; only whole codes count.
TEST(Documentos, CfopDevolucaoSoCodigosInteiros)
{
  for (const char* cfop : {"1202", "2919", "5202", "6918", "7556", "3553"}) EXPECT_TRUE(FCfopDevolucao(cfop)) << cfop;
  // "5202|5208" and "02|1" are pieces that a search in a joined list could find. 5102 is a whole
  // code but not a return, and " 5202" shows that blanks are not trimmed.
  for (const char* cfop : {"120", "|", "5202|5208", "", "5102", "02|1", " 5202"}) EXPECT_FALSE(FCfopDevolucao(cfop)) << cfop;
}

TEST(Documentos, Gtin)
{
  // The lengths covered are 8, 12, 13 and 14. For 789100031550 followed by 7, weights 1 and 3 in
  // turn from the left give 73, and 7 brings it to the next multiple of 10.
  for (const char* c : {"7891000315507", "4006381333931", "96385074", "036000291452", "10012345678902"})
    EXPECT_TRUE(TFuncoesTexto::FValidaGtin(c)) << c;
  // 789100031550 lost its last digit but still has a valid length, 12, so its final 0 is read as
  // the check digit. The sum of the others is 83, which asks for 7, and the number is refused.
  for (const char* c : {"7891000315508", "4006381333930", "96385075", "036000291451", "10012345678903", "789100031550",
                        "78910003155071", "789100031550A", "", "123456789"})
    EXPECT_FALSE(TFuncoesTexto::FValidaGtin(c)) << c;
}

TEST(Documentos, PrefixoGtin)
{
  // This check looks at the prefix and leaves the check digit alone: 12345678 passes although its
  // digit would have to be 0. Blanks around the number are accepted here.
  for (const char* c : {"7891000315507", "96385074", "036000291452", "12345678", "0000112345678", "9912345678901",
                        " 7891000315507 ", "4712345678901", "9771234567003"})
    EXPECT_TRUE(TFuncoesTexto::FValidaPrefixoGtin(c)) << c;
  // The refused prefixes sit close to accepted ones: 140 against 123, 472 against 471, and 00000
  // against 00001. Length and characters count too, as the seven digits and the inner A show.
  for (const char* c : {"1401234567890", "14012345", "0000012345678", "00000000", "4721234567890", "1234567",
                        "78910003155A7", ""})
    EXPECT_FALSE(TFuncoesTexto::FValidaPrefixoGtin(c)) << c;
}

TEST(Documentos, Email)
{
  for (const char* e : {"fulano@empresa.com.br", "x@abc.de", "a.b-c_d+e@dominio.com"})
    EXPECT_TRUE(TFuncoesTexto::FValidaEmail(e)) << e;
  for (const char* e : {"a@b.co", "fulano@@empresa.com", "fulano@empresa.com@x.com", "ful ano@empresa.com", "@empresa.com",
                        "fulano@empresacom", "fulano@empresa.c", "fulano", "", "josé@empresa.com"})
    EXPECT_FALSE(TFuncoesTexto::FValidaEmail(QString::fromUtf8(e))) << e;
}

TEST(Documentos, CodigosECaracteres)
{
  EXPECT_TRUE(TFuncoesTexto::FSomenteLetrasNumeros("ABC123", false));
  // The characters from ` to i have codes 96 to 105 and pass; j, code 106, does not. Capitals and
  // digits pass as usual.
  EXPECT_TRUE(TFuncoesTexto::FSomenteLetrasNumeros("abcdefghi`", false));
  EXPECT_FALSE(TFuncoesTexto::FSomenteLetrasNumeros("j", false));
  EXPECT_FALSE(TFuncoesTexto::FSomenteLetrasNumeros("AB-1", false));
  // The flag admits the hyphen but not the blank tested next.
  EXPECT_TRUE(TFuncoesTexto::FSomenteLetrasNumeros("AB-1", true));
  EXPECT_FALSE(TFuncoesTexto::FSomenteLetrasNumeros("AB 1", true));
  // Empty text holds no forbidden character, so it passes; a caller that needs a value has to test
  // for that separately.
  EXPECT_TRUE(TFuncoesTexto::FSomenteLetrasNumeros("", false));

  EXPECT_FALSE(TFuncoesTexto::FContemCaracterEspecial("&"));
  EXPECT_TRUE(TFuncoesTexto::FContemCaracterEspecial("a;b"));
  EXPECT_TRUE(TFuncoesTexto::FContemCaracterEspecial(QString::fromUtf8("meio ½")));
  EXPECT_FALSE(TFuncoesTexto::FContemCaracterEspecial(QString::fromUtf8("ação")));

  // The last argument is the width to which the code is filled with zeros, which is why "0" is
  // judged as 00000000.
  EXPECT_FALSE(TFuncoesTexto::FValidaCodigoNumerico("12345678", "1", 8));
  EXPECT_FALSE(TFuncoesTexto::FValidaCodigoNumerico("0", "1", 8));        // 00000000
  EXPECT_FALSE(TFuncoesTexto::FValidaCodigoNumerico("1234", "1234", 8)); // equals the invoice number
  EXPECT_TRUE(TFuncoesTexto::FValidaCodigoNumerico("87654321", "123", 8));
  EXPECT_FALSE(TFuncoesTexto::FValidaCodigoNumerico("1111", "5", 4));    // occurs in the list

  // The flag tells which of the two codes is read. The 0101 case is false although "60" stands
  // beside it, and 060 counts once the flag is false. The leading digit may be present or not:
  // 0202 and 500, 060 and 10.
  EXPECT_TRUE(TFuncoesTexto::FCstComSubstituicao("0202", "", true));
  EXPECT_TRUE(TFuncoesTexto::FCstComSubstituicao("500", "", true));
  EXPECT_FALSE(TFuncoesTexto::FCstComSubstituicao("0101", "60", true));
  EXPECT_TRUE(TFuncoesTexto::FCstComSubstituicao("", "060", false));
  EXPECT_TRUE(TFuncoesTexto::FCstComSubstituicao("", "10", false));
  EXPECT_FALSE(TFuncoesTexto::FCstComSubstituicao("", "00", false));
}

TEST(Documentos, FormataCpfCnpj)
{
  EXPECT_EQ(TFuncoesTexto::FFormataCpfCnpj("11144477735"), "111.444.777-35");
  EXPECT_EQ(TFuncoesTexto::FFormataCpfCnpj("11222333000181"), "11.222.333/0001-81");
  // An incomplete number keeps the CPF mask, with underscores for the missing digits.
  EXPECT_EQ(TFuncoesTexto::FFormataCpfCnpj("123"), "123.___.___-__");
}

TEST(Documentos, ConverteSerie)
{
  struct C {
    const char* serie;
    bool paraBanco;
    bool reduz;
    const char* esperado;
  };
  // A letter and a digit stand for 900 + 10 x letter position + digit: A0 is 910 and B5 is 900 +
  // 20 + 5 = 925. The reduced form drops the 900, giving 10. An empty series becomes "000" on
  // reading but stays empty on the way to the database.
  const C casos[] = {
    {"910", true, false, "A0"}, {"920", true, false, "B0"}, {"A0", false, false, "910"}, {"A0", false, true, "10"},
    {"B5", false, false, "925"}, {"1", true, false, "01"},  {"1", false, false, "01"},   {"001", false, false, "01"},
    {"55", false, false, "55"}, {"100", false, false, "100"}, {"100", true, false, "100"}, {"", false, false, "000"},
    {"", true, false, ""},      {"X", false, false, "X"},   {" 1234 ", false, false, " 1234 "}, {"ZZ", false, false, "000"},
  };
  for (const C& c : casos)
    EXPECT_EQ(TFuncoesTexto::FConverteSerie(c.serie, c.paraBanco, c.reduz).toStdString(), c.esperado)
      << c.serie << " " << c.paraBanco << c.reduz;
}

TEST(Documentos, AreaLivreComercio)
{
  // The last flag widens the list of places: Oiapoque counts with it and not without it. It does
  // not admit Santos.
  EXPECT_FALSE(TFuncoesTexto::FAreaLivreComercio("AP", "Oiapoque", false));
  EXPECT_TRUE(TFuncoesTexto::FAreaLivreComercio("AP", "Oiapoque", true));
  // State and city may come as full names in small letters, and the city also as its numeric code,
  // so the comparison has to bring these forms together.
  EXPECT_TRUE(TFuncoesTexto::FAreaLivreComercio(QString::fromUtf8("amapá"), QString::fromUtf8("Macapá"), false));
  EXPECT_TRUE(TFuncoesTexto::FAreaLivreComercio("AP", "1600303", false));
  EXPECT_TRUE(TFuncoesTexto::FAreaLivreComercio("AP", "santana", false));
  EXPECT_TRUE(TFuncoesTexto::FAreaLivreComercio("AM", "Manaus", false));
  EXPECT_TRUE(TFuncoesTexto::FAreaLivreComercio(QString::fromUtf8("Rondônia"), "", false));
  EXPECT_FALSE(TFuncoesTexto::FAreaLivreComercio("SP", "Santos", true));
}

// The pair steps must give the codes of the credential scrambler, step by step.
TEST(Documentos, ParesDaCredencialConferemComOCodificador)
{
  for (const QString& t : {QString("SYSDBA"), QString("masterkey"), QString::fromUtf8("sênha")}) {
    // Latin-1 gives one byte per character, so t.size() is also the byte count and the filling
    // reaches exactly 12. The texts must not be longer than that. The zero bytes are coded too, as
    // the scrambler does for width 12.
    const QByteArray bytes = t.toLatin1() + QByteArray(12 - t.size(), '\0');
    quint16 estado = paresCredencial::kEstadoInicial;
    QString codigo;
    for (int p = 1; p <= bytes.size(); ++p) {
      // Positions count from 1 because PMisturaChave receives p, hence the - 1 here. The unsigned
      // type keeps accented letters from turning negative.
      const quint8 c = quint8(bytes.at(p - 1));
      const QString par = FCodificaPar(c, estado);
      EXPECT_EQ(FDecodificaPar(par, estado), c);
      codigo += par;
      // Coding and decoding both need the state from before this step. It then takes in the plain
      // byte and is mixed with the position, so changing the order would alter the pairs that
      // follow.
      estado ^= c;
      PMisturaChave(estado, p);
    }
    EXPECT_EQ(codigo, FCodificaCredencial(t, 12)) << t.toStdString();
  }
  // A stands at 10 and Z at 35, the last place. Small letters are not in the alphabet and give 0,
  // and index 36 gives a null character.
  EXPECT_EQ(FIndiceAlfabeto('Z'), 35);
  EXPECT_EQ(FIndiceAlfabeto('a'), 0);
  EXPECT_EQ(FCaractereAlfabeto(10), QChar('A'));
  EXPECT_TRUE(FCaractereAlfabeto(36).isNull());
  // A pair cut to one character decodes to 0 instead of failing.
  EXPECT_EQ(FDecodificaPar("A", 0), 0);
}
