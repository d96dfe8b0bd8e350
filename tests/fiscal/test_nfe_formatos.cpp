// The NF-e element writers, value formats, masks and the access key.
#include "fiscal/nfe/UClassGerarXmlNfe.h"
#include "core/base/UExcecao.h"
#include <gtest/gtest.h>
#include <QLocale>
#include <deque>
#include <libxml/xmlsave.h>

namespace {

using G = TClassGerarXmlNfe;

// A document with the NFe root in the NF-e namespace.
struct TDoc {
  xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
  xmlNodePtr raiz;
  TDoc()
  {
    raiz = xmlNewDocNode(doc, nullptr, BAD_CAST "NFe", nullptr);
    xmlDocSetRootElement(doc, raiz);
    // xmlNewNs only declares the namespace on the root; xmlSetNs is what makes the root itself
    // belong to it.
    xmlSetNs(raiz, xmlNewNs(raiz, BAD_CAST "http://www.portalfiscal.inf.br/nfe", nullptr));
  }
  ~TDoc() { xmlFreeDoc(doc); }
  QString texto() const
  {
    xmlChar* b = nullptr;
    int n = 0;
    // libxml2 allocates the buffer, so the text is copied into r before xmlFree releases it.
    xmlDocDumpMemory(doc, &b, &n);
    const QString r = QString::fromUtf8(reinterpret_cast<const char*>(b), n);
    xmlFree(b);
    return r;
  }
  // The children of the root as "name=text;".
  QString filhos() const
  {
    // A root without children gives "", which the table below uses for "nothing written". The
    // content is read back unescaped, so "A & B <C>" compares as plain text.
    QString r;
    for (xmlNodePtr c = raiz->children; c; c = c->next) {
      xmlChar* t = xmlNodeGetContent(c);
      r += QString::fromUtf8(reinterpret_cast<const char*>(c->name)) + u'=' + QString::fromUtf8(reinterpret_cast<const char*>(t)) + u';';
      xmlFree(t);
    }
    return r;
  }
};

// A random source offering the codes in order.
std::function<quint32()> sorteioRoteirizado(std::deque<quint32> codigos)
{
  // std::function needs a copyable callable, and its copies share this one queue, so a copied
  // source goes on where the other stopped.
  auto fila = std::make_shared<std::deque<quint32>>(std::move(codigos));
  return [fila] {
    // front() on an empty deque is undefined, so the script must hold at least as many codes as
    // the test draws.
    const quint32 v = fila->front();
    fila->pop_front();
    return v;
  };
}

} // namespace

TEST(NFeEscrita, AdicionarTagSegueAsRegrasDeVazioEZero)
{
  struct Caso {
    const char* nome;
    QString valor;
    bool manterZero, manterBranco;
    QString esperado; // what is written, or "" for nothing
  };
  // The outcome depends on the tag as well as on the flags: with both set, "0.000" is dropped for
  // qCom and kept for cEAN, and "" is dropped for xNome and kept for IE. With manterZero off,
  // "0.00" goes for vFrete, while "0" and "0,00" stay for vDesc. Three spaces under xCpl give an
  // empty tag or none, by manterBranco.
  const Caso casos[] = {
    {"qCom", "0.000", true, true, ""},
    {"cEAN", "0.000", true, true, "cEAN=0.000;"},
    {"cEANTrib", "", true, true, "cEANTrib=;"},
    {"IE", "", true, true, "IE=;"},
    {"IE", "", true, false, ""},
    {"CNPJ", "", true, false, ""},
    {"xNome", "", true, true, ""},
    {"vFrete", "0.00", false, true, ""},
    {"vProd", "0.00", true, true, "vProd=0.00;"},
    {"vDesc", "0", false, true, "vDesc=0;"},
    {"vDesc", "0,00", false, true, "vDesc=0,00;"},
    {"nNF", " 12 ", true, true, "nNF=12;"},
    {"xCpl", "   ", true, true, "xCpl=;"},
    {"xCpl", "   ", true, false, ""},
    {"xCpl", "\t a \r\n", true, true, "xCpl=a;"},
    {"xNome", "A & B <C>", true, true, "xNome=A & B <C>;"},
  };
  for (const Caso& c : casos) {
    // A new document for each row, so filhos() shows only what this one call wrote.
    TDoc d;
    G::PAdicionarTag(d.doc, d.raiz, QString::fromLatin1(c.nome), c.valor, c.manterZero, c.manterBranco);
    EXPECT_EQ(d.filhos(), c.esperado) << c.nome << " [" << c.valor.toStdString() << "]";
  }
}

TEST(NFeEscrita, FilhosNoEspacoDaNFeSemXmlnsVazio)
{
  TDoc d;
  TSessaoNFe s;
  xmlNodePtr inf = G::FCriarInfNFe(s, d.doc, d.raiz, QStringLiteral("4318"));
  // ide gets its child while still detached from the tree, so cUF is written before any ancestor
  // carries the namespace.
  xmlNodePtr ide = G::FCriarElemento(d.doc, QStringLiteral("ide"));
  G::PAdicionarTag(d.doc, ide, QStringLiteral("cUF"), QStringLiteral("43"));
  G::PAnexarNo(inf, ide);
  const QString xml = d.texto();
  EXPECT_FALSE(xml.contains(QLatin1String("xmlns=\"\""))) << xml.toStdString();
  EXPECT_TRUE(xml.contains(QLatin1String("<infNFe Id=\"NFe4318\" versao=\"4.00\"><ide><cUF>43</cUF></ide></infNFe>")))
    << xml.toStdString();
  // One declaration in the whole text means the descendants rely on the root's.
  EXPECT_EQ(xml.count(QLatin1String("xmlns=")), 1);
}

TEST(NFeFormatos, ValorXMLArredondaMetadeParaLongeDoZeroSemDependerDoIdioma)
{
  struct Caso {
    int casas;
    double valor;
    const char* esperado;
  };
  // 1.005, 2.675 and 0.995 are stored as doubles slightly below the tie, yet must round up as the
  // decimal text suggests; 0.125 is an exact tie, which rounding half to even would turn into
  // 0.12. A negative value that rounds to zero loses its sign: -0.001 gives "0.00".
  const Caso casos[] = {
    {2, 0.125, "0.13"}, {2, -0.125, "-0.13"}, {2, 1.005, "1.01"}, {0, 2.5, "3"},  {0, 18, "18"},
    {2, -0.5, "-0.50"}, {2, 2.675, "2.68"},   {4, 1.23456, "1.2346"}, {10, 0.1, "0.1000000000"},
    {2, 1234567.891, "1234567.89"}, {2, -0.001, "0.00"}, {3, 0, "0.000"}, {2, 0.995, "1.00"},
  };
  // The default locale belongs to the whole process, so the current one is kept here and put back
  // after the loop. pt_BR writes a decimal comma, which must not reach the result.
  const QLocale anterior;
  for (const char* idioma : {"C", "pt_BR"}) {
    QLocale::setDefault(QLocale(QString::fromLatin1(idioma)));
    for (const Caso& c : casos) EXPECT_EQ(G::FValorXML(c.casas, c.valor), QString::fromLatin1(c.esperado)) << c.valor << " " << idioma;
  }
  QLocale::setDefault(anterior);
  // Truncation drops the third decimal, where FValorXML would round 1.239 to "1.24".
  EXPECT_DOUBLE_EQ(G::FTruncarDecimais(2, 1.239), 1.23);
  EXPECT_DOUBLE_EQ(G::FTruncarDecimais(2, 5), 5);
}

TEST(NFeFormatos, TextosCodigosEMascaras)
{
  // The ampersand goes but the blanks on both sides of it stay, hence the two spaces.
  EXPECT_EQ(G::FTextoSemAcentos(QStringLiteral("  Ação & Cia  ")), QStringLiteral("Acao  Cia"));
  // The semicolon and both kinds of quote are removed, the euro sign becomes a C like the cedilla
  // before it, and the angle brackets stay.
  EXPECT_EQ(G::FTextoSemAcentos(QStringLiteral("Pão;\"Ç\"'€ ü<b>")), QStringLiteral("PaoCC u<b>"));
  EXPECT_EQ(G::FTextoSemAcentos(QStringLiteral("Ø½°ª“x”£")), QStringLiteral("x"));
  // Inside the text a tab survives, while the control character 31 is dropped.
  EXPECT_EQ(G::FTextoSemAcentos(QStringLiteral("a") + QChar(31) + QStringLiteral("b") + QChar(9) + u'c'),
            QStringLiteral("ab\tc"));
  // Trimmed of blanks and control characters; a no-break space is no blank.
  EXPECT_EQ(G::FTextoSemAcentos(QChar(1) + QStringLiteral("\tPão ") + QChar(0xA0) + QChar(2)),
            QStringLiteral("Pao ") + QChar(0xA0));

  struct Uf {
    const char* uf;
    int codigo;
  };
  // The match is case-sensitive, and 0 is the answer for a text that is no known state;
  // FGerarChaveAcesso refuses that 0 further down.
  for (const Uf& u : {Uf{"SP", 35}, Uf{"RS", 43}, Uf{"RO", 11}, Uf{"DF", 53}, Uf{"MT", 51}, Uf{"sp", 0}, Uf{"EX", 0}, Uf{"", 0}})
    EXPECT_EQ(G::FCodigoUF(QString::fromLatin1(u.uf)), u.codigo) << u.uf;

  EXPECT_EQ(G::FRemoverZerosEsquerda(QStringLiteral("00120")), QStringLiteral("120"));
  // Letters before the first non-zero digit go too, so a text without such a digit ends up empty.
  EXPECT_EQ(G::FRemoverZerosEsquerda(QStringLiteral("A01")), QStringLiteral("1"));
  EXPECT_EQ(G::FRemoverZerosEsquerda(QStringLiteral("0")), QString());
  EXPECT_EQ(G::FRemoverZerosEsquerda(QStringLiteral("ISENTO")), QString());
  EXPECT_EQ(G::FApenasDigitos(QStringLiteral("06.929.383/0001-63")), QStringLiteral("06929383000163"));
  EXPECT_EQ(G::FDataXML(QDate(2024, 3, 5)), QStringLiteral("2024-03-05"));
  // Thirteen digits come back as the last eleven; eight digits pass unchanged.
  EXPECT_EQ(G::FTelefoneXML(QStringLiteral("5551909090901")), QStringLiteral("51909090901"));
  EXPECT_EQ(G::FTelefoneXML(QStringLiteral("90909090")), QStringLiteral("90909090"));

  for (const char* c : {"1651", "1658", "1664", "2653", "3651", "5651", "5667", "6660", "7651", "7654", "7667"})
    EXPECT_TRUE(G::FCfopCombustivel(QString::fromLatin1(c))) << c;
  // 1654 is refused although 7654 is accepted, so the first digit matters. 16510 begins with an
  // accepted code, which shows that the whole text is compared.
  for (const char* c : {"1654", "1665", "5668", "7652", "5102", "", "16510"})
    EXPECT_FALSE(G::FCfopCombustivel(QString::fromLatin1(c))) << c;

  EXPECT_EQ(G::FMascaraChaveAcesso(QStringLiteral("43180906929383000163550010000000261000010301")),
            QStringLiteral("4318 0906 9293 8300 0163 5500 1000 0000 2610 0001 0301"));
  EXPECT_EQ(G::FMascaraDadosContingencia(QStringLiteral("123456789012345678901234567890123456")),
            QStringLiteral("1234 5678 9012 3456 7890 1234 5678 9012 3456"));
  EXPECT_EQ(G::FMascaraCNPJ(QStringLiteral("06929383000163")), QStringLiteral("06.929.383/0001-63"));
  // An empty number stays empty instead of turning into bare punctuation.
  EXPECT_EQ(G::FMascaraCNPJ(QString()), QString());
  EXPECT_EQ(G::FMascaraCPF(QStringLiteral("12345678909")), QStringLiteral("123.456.789-09"));
}

TEST(NFeChave, DigitoVerificadorModulo11)
{
  struct Caso {
    const char* digitos;
    const char* dv;
  };
  // Weights 2 to 9 run from the right and start again at 2; the digit is 11 minus the remainder of
  // the sum by 11. For "12": 2*2 + 1*3 = 7, so 4. Results of 10 and 11 become 0: "6" sums to 12,
  // remainder 1, and "0" has remainder 0. Blanks and control characters at the ends are ignored.
  // The last literal is split because a hex escape would swallow the digits after it.
  for (const Caso& c : {Caso{"1", "9"}, Caso{"12", "4"}, Caso{"123456789", "7"},
                        Caso{"4318090692938300016355001000000026100001030", "1"}, Caso{"0", "0"}, Caso{"6", "0"},
                        Caso{" 12 ", "4"}, Caso{"\x01" "12" "\t\x02", "4"}})
    EXPECT_EQ(G::FDigitoVerificador(QString::fromLatin1(c.digitos)), QString::fromLatin1(c.dv)) << c.digitos;
  EXPECT_THROW(G::FDigitoVerificador(QStringLiteral("12A4")), EConversao);
}

TEST(NFeChave, ChaveDaAmostraRefeitaDasPartes)
{
  // The scripted source offers a forbidden sequence and the note number first.
  TSessaoNFe s;
  // The first two draws are rejected, so 1030 enters the key, padded to 00001030.
  s.sorteio = sorteioRoteirizado({12345678, 26, 1030});
  const QString chave = G::FGerarChaveAcesso(s, 43, QStringLiteral("06.929.383/0001-63"), QDate(2018, 9, 25),
                                             QStringLiteral("1"), QStringLiteral("00000026"), QStringLiteral("1"));
  // The parts in order: state 43, year and month 1809, the 14 digits of the CNPJ, model 55, series
  // 001, number 000000026, emission type 1, code 00001030 and the check digit 1.
  EXPECT_EQ(chave, QStringLiteral("43180906929383000163550010000000261000010301"));

  // Series and number padded; a second key of the same note differs in cNF and so in its digit.
  TSessaoNFe s2;
  // Both keys draw from this one session, so the first takes 4711 and the second 4712.
  s2.sorteio = sorteioRoteirizado({4711, 4712});
  const QString a = G::FGerarChaveAcesso(s2, 35, QStringLiteral("06929383000163"), QDate(2024, 1, 2), QStringLiteral("1"),
                                         QStringLiteral("123"), QStringLiteral("1"));
  const QString b = G::FGerarChaveAcesso(s2, 35, QStringLiteral("06929383000163"), QDate(2024, 1, 2), QStringLiteral("1"),
                                         QStringLiteral("123"), QStringLiteral("1"));
  // Index 22 is where the series starts: three digits of it, then nine of the number.
  EXPECT_EQ(a.mid(22, 12), QStringLiteral("001000000123"));
  EXPECT_EQ(a.size(), 44);
  EXPECT_NE(a.mid(35, 8), b.mid(35, 8));

  // The default source: the cryptographic generator, always 8 digits within range.
  TSessaoNFe s3;
  // Repeated because the code is random: a small draw that lost its leading zeros would shorten
  // the key.
  for (int i = 0; i < 50; ++i) {
    const QString k = G::FGerarChaveAcesso(s3, 35, QStringLiteral("06929383000163"), QDate(2024, 1, 2), QStringLiteral("1"),
                                           QStringLiteral("123"), QStringLiteral("1"));
    ASSERT_EQ(k.size(), 44);
    EXPECT_EQ(G::FDigitoVerificador(k.left(43)), k.right(1));
  }
}

TEST(NFeChave, EstadoOuCnpjQueNaoFormamChaveSaoRecusados)
{
  TSessaoNFe s;
  s.sorteio = sorteioRoteirizado({1030, 1030});
  // A state code of 0, then a CNPJ one digit short and one digit long; either length would shift
  // the fields that follow it.
  for (const auto& [uf, cnpj] : QList<QPair<int, QString>>{{0, "06929383000163"}, {43, "0692938300016"}, {43, "069293830001631"}}) {
    try {
      G::FGerarChaveAcesso(s, uf, cnpj, QDate(2018, 9, 25), QStringLiteral("1"), QStringLiteral("26"), QStringLiteral("1"));
      // Reached only when the call returns a key. The try block stands in for EXPECT_THROW because
      // the message has to be read as well.
      ADD_FAILURE() << "aceitou " << uf << " " << cnpj.toStdString();
    } catch (const EErro& e) {
      EXPECT_TRUE(e.mensagem().contains(cnpj)) << e.mensagem().toStdString();
      EXPECT_TRUE(e.mensagem().contains(QString::number(uf))) << e.mensagem().toStdString();
    }
  }
}

TEST(NFeChave, TipoDeEmissaoMesECnpjCorrigidos)
{
  const QString amostra = QStringLiteral("43180906929383000163550010000000261000010301");
  const QString seis = G::FAlteraChaveAcesso(amostra, QStringLiteral("6"));
  ASSERT_EQ(seis.size(), 44);
  // Only index 34, the emission type, may differ. The loop stops before index 43, since the check
  // digit is worked out again and may change with it.
  for (int i = 0; i < 43; ++i)
    if (i != 34) EXPECT_EQ(seis[i], amostra[i]) << i;
  EXPECT_EQ(seis[34], u'6');
  EXPECT_EQ(seis.right(1), G::FDigitoVerificador(seis.left(43)));
  EXPECT_EQ(G::FAlteraChaveAcesso(amostra, QStringLiteral("1")), amostra);

  // A key passing both tests is kept; the CNPJ is compared by its digits.
  EXPECT_EQ(G::FVerificaChaveAcesso(amostra, QStringLiteral("06.929.383/0001-63"), QDate(2018, 9, 25)), amostra);
  // Another month and another CNPJ, corrected together.
  const QString corrigida = G::FVerificaChaveAcesso(amostra, QStringLiteral("11.222.333/0001-81"), QDate(2019, 1, 3));
  // The state stays, year and month sit at indexes 2 to 5 and the CNPJ at 6 to 19; the 23
  // characters from index 20 on, random code included, are carried over.
  EXPECT_EQ(corrigida.left(43), QStringLiteral("431901") + QStringLiteral("11222333000181") +
                                  amostra.mid(20, 23));
  EXPECT_EQ(corrigida.right(1), G::FDigitoVerificador(corrigida.left(43)));
  // The letter lies in the random code, outside the replaced position, and still throws because
  // the check digit needs the other 43 characters to be digits.
  EXPECT_THROW(G::FAlteraChaveAcesso(QStringLiteral("43180906929383000163550010000000261000A10301"), QStringLiteral("1")),
               EConversao);
}

TEST(NFeFormatos, DataHoraDeTextos)
{
  // Day comes before month, seconds are optional, and an empty time means midnight.
  EXPECT_EQ(G::FDataHoraTexto(QStringLiteral("25/09/2018"), QStringLiteral("15:14")), QDateTime(QDate(2018, 9, 25), QTime(15, 14)));
  EXPECT_EQ(G::FDataHoraTexto(QStringLiteral("25/09/2018"), QString()), QDateTime(QDate(2018, 9, 25), QTime(0, 0)));
  EXPECT_EQ(G::FDataHoraTexto(QStringLiteral("31/12/2024"), QStringLiteral("23:59:58")),
            QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)));
  // An empty date is an error, unlike an empty time. A day the calendar lacks and a time out of
  // range throw too, rather than rolling over.
  for (const auto& [d, h] : QList<QPair<QString, QString>>{{"", "10:00"}, {"31/02/2024", ""}, {"25/09/2018", "25:99"}, {"25/09/2018", "ab"}})
    EXPECT_THROW(G::FDataHoraTexto(d, h), EConversao) << d.toStdString() << " " << h.toStdString();
}
