// The CNAB 400 and 240 layouts read from the public return files of
// tests/dados/cnab: the header of each file, the number of details, and the
// first and last title field by field, the values written out from the
// files' columns; the header refused before any title when a field taken as
// an integer is not one; the BNB reason scan; a short record.
#include "receivables/bankreturn/ULeitoresCnab.h"
#include "receivables/bankreturn/UProcessaRetorno.h"
#include "receivables/bankreturn/UTituloRetorno.h"
#include <gtest/gtest.h>

#ifndef ORV_DADOS_TESTE_EXTERNOS
// Applies when the build gives no path of its own. It is relative, so the tests must then run from
// the directory that holds tests/dados. Any replacement must be a string literal too, because it
// is glued to "/cnab/" at compile time.
#define ORV_DADOS_TESTE_EXTERNOS "tests/dados"
#endif

namespace {

// Loads one file by its bare name. The check is an EXPECT because a function that returns a value
// cannot use ASSERT; after a failed load the test goes on with whatever the object holds, and the
// message shows the path tried.
TArquivoRetorno arquivo(const char* nome)
{
  TArquivoRetorno a;
  const QString caminho = QStringLiteral(ORV_DADOS_TESTE_EXTERNOS "/cnab/") + QString::fromLatin1(nome);
  EXPECT_TRUE(TArquivoRetorno::FCarrega(caminho, a)) << caminho.toStdString();
  return a;
}

// The details of a file as the layout sees them, with their segment U.
QList<QPair<QString, QString>> detalhes(const TArquivoRetorno& a, const TLayoutRetorno& l)
{
  QList<QPair<QString, QString>> r;
  for (int i = 0; i < a.Quantidade(); ++i) {
    const QString s = a.Linha(i);
    // Campo counts columns from 1 with both ends included, so 14, 14 is the character at index 13.
    // CNAB 240 details are found by the segment letter there, CNAB 400 ones by the layout's record
    // prefix.
    if (l.cnab240 ? TArquivoRetorno::Campo(s, 14, 14) == "T" : s.startsWith(l.tipoDetalhe)) {
      r.append({s, l.cnab240 ? a.Linha(i + 1) : QString()});
      // Pairing is by position: the line right after a T was taken as its U, and this step keeps
      // it from being examined as a detail itself.
      if (l.cnab240) ++i;
    }
  }
  return r;
}

// Flattens a title into one string so that a single comparison covers sixteen fields: eight texts,
// then eight amounts. Texts are not trimmed, so the padding of the file's columns is part of what
// is compared. Changing the order here means rewriting every expected string below.
QString resumo(const TTituloRetorno& t)
{
  return QStringList{t.CodOcorrencia, t.Motivos, t.NossoNumero, t.SeuNumero, t.UsoEmpresa, t.CpfCnpjPagador,
                     t.DtVencimento, t.DtOcorrencia, QString::number(t.VlrTarifa, 'f', 2),
                     QString::number(t.VlrTitulo, 'f', 2), QString::number(t.VlrJuros, 'f', 2),
                     QString::number(t.VlrDesconto, 'f', 2), QString::number(t.VlrAbatimento, 'f', 2),
                     QString::number(t.VlrIOF, 'f', 2), QString::number(t.VlrPago, 'f', 2),
                     QString::number(t.VlrLiquido, 'f', 2)}
    .join('|');
}

struct CasoArquivo {
  const char* arquivo;
  const char* layout;
  QString cabecalho;  // bank|name|agency|account|date
  // Counts what detalhes() returns: for CNAB 240 a T and its U make one.
  int detalhes;
  // An empty ultimo skips the check of the last title.
  QString primeiro, ultimo;  // resumo()
  // The credit date comes back through a separate argument of the detail reader, so it is not part
  // of resumo().
  QString creditoPrimeiro;
};

} // namespace

TEST(LeitoresCnab, ArquivosPublicos)
{
  // Values are the text as cut from the columns, not tidied: the Sicoob header really yields the
  // date 00/10/8500, and a blank credit date in the Sicredi file yields slashes between spaces.
  // The last two amounts, VlrPago and VlrLiquido, relate differently by bank. In CNAB240.RET they
  // are 344.00 and 342.97, the second being less the 1.03 fee; in the Santander 400 file they are
  // 37.90 and 40.00, the first being less the 2.10 fee.
  const QList<CasoArquivo> casos = {
    {"CNAB400ITAU.RET", "0341", "0341|BANCO ITAU S.A.|0730|03511|21/05/13", 52,
     "06|        |000000114|          |          ||00/00/00|20/05/13|2.10|40.00|0.00|0.00|0.00|0.00|40.00|40.00",
     "09|        |277145922|0000002068|          ||10/05/13|20/05/13|2.10|40.00|0.00|0.00|0.00|0.00|4.20|40.00", "21/05/13"},
    {"CNAB400.RET", "0341", "0341|BANCO ITAU S.A.|0730|03511|21/05/13", 52,
     "06|        |000000114|          |          ||00/00/00|20/05/13|2.10|40.00|0.00|0.00|0.00|0.00|40.00|40.00",
     "09|        |277145922|0000002068|          ||10/05/13|20/05/13|2.10|40.00|0.00|0.00|0.00|0.00|4.20|40.00", "21/05/13"},
    {"CNAB400SANTANDER.RET", "0033", "0033|BANCO SANTANDER|0730|0252105|20/05/13", 52,
     "06|         |00000011|          |                         ||00/00/00|20/05/13|2.10|40.00|0.00|0.00|0.00|0.00|"
     "37.90|40.00",
     "09|         |27714592|0000002068|                         ||10/05/13|20/05/13|2.10|40.00|0.00|0.00|0.00|0.00|"
     "2.10|40.00",
     "21/05/13"},
    {"CNAB400BRADESCO.RET", "0237", "0237|BRADESCO       |  000|4540691|15/05/15", 6,
     "02|0000000000|000000000303|0030      |||25/05/15|15/05/15|1.60|1450.00|0.00|0.00|0.00|0.00|1450.00|1450.00",
     "10|0000000000|509800000028|1053      |||06/05/15|15/05/15|0.00|200.00|0.00|0.00|0.00|0.00|0.00|200.00",
     "15/05/15"},
    {"CBR64310.RET", "0001/7", "0001|BANCO DO BRASIL|3325|1622420|20/01/09", 26,
     "06|00|16224200000000003|          |                         ||00/00/00|20/01/09|5.00|90.64|0.00|0.00|0.00|"
     "0.00|90.64|90.64",
     "06|00|16224200000000055|          |                         ||00/00/00|20/01/09|5.00|567.38|0.00|0.00|0.00|"
     "0.00|567.38|567.38",
     ""},
    {"CNAB400UNICRED.RET", "0001", "0001|BANCO DO BRASIL|4205|925442|07/08/13", 1,
     "06|00|           0|          |0000000000000000000000116||13/05/15|15/05/15|1.60|444.00|0.00|0.00|0.00|0.00|"
     "444.00|444.00",
     "06|00|           0|          |0000000000000000000000116||13/05/15|15/05/15|1.60|444.00|0.00|0.00|0.00|0.00|"
     "444.00|444.00",
     "18/05/15"},
    {"CNAB400BANCOBRASILIA.RET", "0070", "0070|BRB||999888|26/07/2012", 1,
     "05||107851907015|             |             |00000000000000|26/07/2012|26/07/2012|0.00|264.92|0.00|0.00|0.00|"
     "0.00|264.92|264.92",
     "05||107851907015|             |             |00000000000000|26/07/2012|26/07/2012|0.00|264.92|0.00|0.00|0.00|"
     "0.00|264.92|264.92",
     "26/07/2012"},
    {"CNAB400BANCONORDESTE.RET", "0004", "0004|B.DO NORDESTE  |0217|0005691|19/11/14", 1,
     "06|19|0000011|          |                         ||19/11/14|19/11/14|2.60|175.00|0.00|0.00|0.00|0.00|175.00|"
     "175.00",
     "06|19|0000011|          |                         ||19/11/14|19/11/14|2.60|175.00|0.00|0.00|0.00|0.00|175.00|"
     "175.00",
     ""},
    {"CNAB240.RET", "0001/240", "0001|BANCO DO BRASIL               |1234|1999957|29/12/2011", 35,
     "17|03        |14499570000020673   |               ||000000000000000|00/00/0000|29/12/2011|1.03|344.00|0.09|"
     "0.01|0.02|0.03|344.00|342.97",
     {}, "02/01/2012"},
    {"CNAB240SANTANDER.RET", "0033/240", "0033|BANCO SANTANDER (BRASIL) S/A  |31638|7401949|01/04/2016", 2,
     "02|0000000000|0000000001406|0000001406     |                         |000009073504630|01/04/2016|01/04/2016|"
     "3.92|10.00|0.00|0.00|0.00|0.00|10.00|10.00",
     {}, "01/04/2016"},
    {"CNAB240SICOOB.RET", "0756/240", "0756|                       2110820|3039|48981|00/10/8500", 3,
     "06|0000|00000083|000000000000001||003997783000118|13/08/2015|10/08/2015|1.70|2.00|0.00|0.00|0.00|0.00|2.00|"
     "2.00",
     {}, "10/08/2015"},
    {"CNAB240SICREDI.CRT", "0748/240", "0748|SICREDI                       |390|4146|07/04/2017", 2,
     "02|A4        |172000595|0000000000     ||000044952927838|13/04/2017|06/04/2017|0.00|9.95|0.00|0.00|0.00|0.00|"
     "0.00|0.00",
     {}, "  /  /    "},
  };
  for (const CasoArquivo& c : casos) {
    SCOPED_TRACE(c.arquivo);
    const TArquivoRetorno a = arquivo(c.arquivo);
    const TLayoutRetorno* l = FLayoutRetorno(QString::fromLatin1(c.layout));
    // ASSERT, because the layout is dereferenced next. It ends the whole test, so the files after
    // this one are not read.
    ASSERT_NE(nullptr, l);
    TTituloRetorno t;
    PLeCabecalhoRetorno(*l, a.Linha(0), t);
    EXPECT_EQ(c.cabecalho,
              QStringList({t.CodBancoArquivo, t.NomeBancoArquivo, t.AgenciaArquivo, t.ContaConvenio, t.DataArquivo})
                .join('|'));
    const auto d = detalhes(a, *l);
    // Must stay an ASSERT placed before d.first() and d.last(): the expected counts are at least
    // 1, so passing it proves the list is not empty.
    ASSERT_EQ(c.detalhes, d.size());
    QString credito;
    t.PLimpaTitulo();
    PLeDetalheRetorno(*l, d.first().first, d.first().second, t, &credito);
    EXPECT_EQ(c.primeiro, resumo(t));
    EXPECT_EQ(c.creditoPrimeiro, credito);
    if (!c.ultimo.isEmpty()) {
      // The same object is reused, so it is cleared first; otherwise a value of the first title
      // could show up in the summary of the last.
      t.PLimpaTitulo();
      PLeDetalheRetorno(*l, d.last().first, d.last().second, t);
      EXPECT_EQ(c.ultimo, resumo(t));
    }
  }
}

TEST(LeitoresCnab, TabelasDeCadaBanco)
{
  // List equality also compares order, so a new layout key has to be added here at its place in
  // text order: "0001/240" comes before "0001/7".
  EXPECT_EQ((QStringList{"0001", "0001/240", "0001/7", "0004", "0021", "0021/240", "0033", "0033/240", "0070", "0237",
                         "0341", "0389", "0389/240", "0399", "0399/240", "0422", "0422/240", "0748", "0748/240",
                         "0756", "0756/240"}),
            FChavesLayoutsRetorno());
  for (const QString& k : FChavesLayoutsRetorno()) {
    const TLayoutRetorno* l = FLayoutRetorno(k);
    // The first four characters of a key are the bank code; what follows the slash tells apart
    // layouts of one bank, as "0001/7" and "0001/240" both belong to "0001".
    EXPECT_EQ(k.left(4), l->codBanco) << k.toStdString();
    // The rules of one bank never share a code.
    QStringList todos = l->confirmado + l->rejeitado + l->liquidado + l->cartorio + l->protestado + l->baixado;
    const int n = todos.size();
    // A code present in two lists, or twice in one, makes the list shrink: ten codes with one
    // repeated become nine, and the sizes differ.
    todos.removeDuplicates();
    EXPECT_EQ(n, todos.size()) << k.toStdString();
  }
  // An unknown bank gives a null pointer, not some default layout, so callers have to test the
  // result.
  EXPECT_EQ(nullptr, FLayoutRetorno("0041"));
}

// A header field taken as an integer that is not one refuses the file,
// naming the field, and leaves the run's fields as they were.
TEST(LeitoresCnab, CabecalhoComCampoNaoNumerico)
{
  const TLayoutRetorno* l = FLayoutRetorno("0756/240");
  QString h = arquivo("CNAB240SICOOB.RET").Linha(0);
  // Index 52 with length 5 is columns 53 to 57, the agency that reads as 3039 in the unaltered
  // file. The letter in the middle is what makes it no integer.
  h.replace(52, 5, "03A39");
  TTituloRetorno t;
  // A marker value: if the reader assigned the agency before refusing the header, it would be
  // lost.
  t.AgenciaArquivo = "ANTES";
  try {
    PLeCabecalhoRetorno(*l, h, t);
    FAIL() << "aceitou";
  } catch (const ERetornoBancario& e) {
    EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8("agência (colunas 53 a 57)"))) << e.mensagem().toStdString();
  }
  EXPECT_EQ("ANTES", t.AgenciaArquivo);
  // The bank code sits in valid columns, yet it must be empty too: the integers have to be checked
  // before any field is assigned.
  EXPECT_EQ("", t.CodBancoArquivo);
}

TEST(LeitoresCnab, RegrasDosBancos)
{
  // BNB: the first "1" of 280-356 gives the reason by its position.
  QString d(400, QLatin1Char('0'));
  // Index 283 is column 284, the fifth from 280, hence "05". The second "1", at column 291, would
  // give "12" and shows that the search stops at the first.
  d[283] = QLatin1Char('1');
  d[290] = QLatin1Char('1');
  EXPECT_EQ("05", FMotivoBNB(d));
  EXPECT_EQ("", FMotivoBNB(QString(400, QLatin1Char('0'))));
  // The only "1" here is in column 1, outside the range, and the record ends long before column
  // 280.
  EXPECT_EQ("", FMotivoBNB("1"));
  // Banestes: the account without its leading zeros; the agency emptied.
  QString h(400, QLatin1Char(' '));
  h.replace(26, 11, "00000123456");
  h.replace(76, 3, "021");
  TTituloRetorno t;
  // Preset so that the check below tells an agency that was emptied from one that was merely left
  // alone.
  t.AgenciaArquivo = "9";
  PLeCabecalhoRetorno(*FLayoutRetorno("0021"), h, t);
  EXPECT_EQ("123456", t.ContaConvenio);
  EXPECT_EQ("", t.AgenciaArquivo);
  // Safra 240: zeros in 59-64 take the number of 59-70, six digits.
  QString s(240, QLatin1Char(' '));
  s.replace(0, 3, "422");
  s.replace(58, 12, "000000123456");
  PLeCabecalhoRetorno(*FLayoutRetorno("0422/240"), s, t);
  EXPECT_EQ("123456", t.ContaConvenio);
  // A short record gives empty fields and zero amounts.
  t.PLimpaTitulo();
  PLeDetalheRetorno(*FLayoutRetorno("0237"), "1021", {}, t);
  // Eight empty texts joined give the eight bars before the first amount.
  EXPECT_EQ("||||||||0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00", resumo(t));
  // The company-field keys.
  QString cli, tipo, doc;
  // The 25 characters split by position: eight for the client, two for the type, fifteen for the
  // document, whose trailing spaces are dropped.
  PChavesCampoEmpresa("00000007DPNF123          ", cli, tipo, doc);
  EXPECT_EQ("00000007|DP|NF123", cli + "|" + tipo + "|" + doc);
}

// CNAB 240: the company-use field that BB and Sicoob take as empty, the
// header's integers without their leading zeros, and a segment T without
// its segment U (the last line of a file) read with zero amounts.
TEST(LeitoresCnab, CamposDoCnab240PorBanco)
{
  struct TCaso {
    const char* nome;
    const char* layout;
    // Has to be exactly 25 characters long, since it replaces 25 and the record must stay at 240.
    QString uso;       // columns 106-130 of the segment T
    QString esperado;  // UsoEmpresa
  };
  const QString cliente = QStringLiteral("00000007DP");
  // The rules differ in what they look at. BB empties the field when the fifteen document
  // characters are zeros or blanks, even with a client in front; Sicoob only when the whole field
  // is, so the same client plus zeros is kept. Mercantil keeps even 25 zeros.
  const QList<TCaso> casos = {
    {"BB, documento em zeros", "0001/240", cliente + QString(15, '0'), ""},
    {"BB, documento em branco", "0001/240", cliente + QString(15, ' '), ""},
    {"BB, documento preenchido", "0001/240", cliente + QStringLiteral("NF123").leftJustified(15),
     cliente + QStringLiteral("NF123").leftJustified(15)},
    {"Sicoob, campo em zeros", "0756/240", QString(25, '0'), ""},
    {"Sicoob, campo em branco", "0756/240", QString(25, ' '), ""},
    {"Sicoob, campo com o cliente e zeros", "0756/240", cliente + QString(15, '0'), cliente + QString(15, '0')},
    {"Mercantil, em zeros como lido", "0389/240", QString(25, '0'), QString(25, '0')},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    QString t(240, ' ');
    t.replace(13, 1, "T");
    t.replace(105, 25, c.uso);
    TTituloRetorno titulo;
    PLeDetalheRetorno(*FLayoutRetorno(c.layout), t, QString(240, ' '), titulo);
    EXPECT_EQ(c.esperado, titulo.UsoEmpresa);
  }

  // Sicoob's header: agency 00123 and account 000000012345 as integers.
  QString h(240, ' ');
  h.replace(0, 3, "756");
  h.replace(52, 5, "00123");
  h.replace(58, 12, "000000012345");
  TTituloRetorno t;
  PLeCabecalhoRetorno(*FLayoutRetorno("0756/240"), h, t);
  EXPECT_EQ("0756|123|12345", t.CodBancoArquivo + "|" + t.AgenciaArquivo + "|" + t.ContaConvenio);

  // The last segment T of a file: its U is empty.
  QString ultimo(240, ' ');
  // Puts the segment letter in column 14 and the occurrence code in columns 16 and 17.
  ultimo.replace(13, 4, "T 06");
  // Columns 199 to 213 hold the fee in cents: 150 is read as 1.50. It lies in the T, so it
  // survives the lack of a U.
  ultimo.replace(198, 15, "000000000000150");
  // Starts non-empty to prove that the reader overwrites it even when there is no segment U to
  // take a credit date from.
  QString credito = "x";
  PLeDetalheRetorno(*FLayoutRetorno("0001/240"), ultimo, QString(), t, &credito);
  EXPECT_EQ("06", t.CodOcorrencia);
  EXPECT_EQ("", t.DtOcorrencia);
  EXPECT_EQ("", credito);
  EXPECT_DOUBLE_EQ(1.5, t.VlrTarifa);
  EXPECT_EQ(0, t.VlrPago + t.VlrLiquido + t.VlrJuros + t.VlrDesconto + t.VlrAbatimento + t.VlrIOF);
}
