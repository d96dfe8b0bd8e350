// PAF-ECF J1 and J2 registers of an issued invoice: the text and digest of a
// register, the number mask and the partial totalizers, the build from an
// invoice with its mirrors, the rebuild, and that a failed build leaves
// nothing, also with another workstation building the same invoice.
#include "UBancoTeste.h"
#include "UFalhaEmCadaComando.h"
#include "UNotaSaidaAmostra.h"
#include "UOutraEstacao.h"
#include "commerce/ecf/UEcfRegistrosDao.h"
#include "commerce/ecf/URegistrosECFBO.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/sessao/USessao.h"
#include "params/UParametrosBO.h"
#include "parties/clientes/UClientesPedidoParties.h"
#include <QCryptographicHash>
#include <QLocale>
#include <QRegularExpression>
#include <atomic>
#include <thread>

namespace {

// These are the four tables a build writes, two of registers and two of mirrors. The failure tests
// expect zero rows in each of them, so a further table written by the build has to be listed here
// or its leftovers would go unnoticed.
const QStringList kTabelasEcf = {QStringLiteral("ECF_REGISTROJ1"), QStringLiteral("ECF_REGISTROJ2"),
                                 QStringLiteral("ESPELHOECF_REGISTROJ1"), QStringLiteral("ESPELHOECF_REGISTROJ2")};
// The 44 digits that remain of the example invoice's key once its "NFe" prefix, hyphen and dot are
// gone, which is the form the rows keep. The digested text uses the key with its punctuation
// instead.
const QString kChaveExemplo = QStringLiteral("35260306929383000163550010000001011000001010");

// The digest of a text written independently of the program: MD5 of its
// single-byte bytes, every line ended by CR LF.
QString md5Independente(const QStringList& linhas)
{
  QByteArray bytes;
  for (const QString& l : linhas) bytes += l.toLatin1() + "\r\n";
  // toHex gives lower-case digits while the mirrors hold upper-case ones, so the conversion is
  // needed for the strings to compare equal.
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
}

class RegistrosECF : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    // The parameter instance is dropped before PARATLM and PARAFAT are updated below, so that the
    // test does not go on with values read earlier. TearDown drops it again for the sake of the
    // next test.
    TParametrosBO::DestroyInstancia();
    // The logged branch is "01" while the example invoice belongs to "03". Keeping them apart
    // shows which settings follow the session and which follow the invoice.
    TSessao::get()->setFilialLogada(QStringLiteral("01"));
    PInstalaClientesPedido();
    // The 3 and the 2 set here come back in the item registers as CASASDECQUANT:3 and
    // CASASDECVALOR:2. They are part of the digested text, so changing them changes the expected
    // digests.
    executar("update PARATLM set DECIMAISQTDEDIGNF = 3");
    executar("update PARAFAT set DECIMAISPRECODIGNF = 2");
  }
  void TearDown() override
  {
    TParametrosBO::DestroyInstancia();
    TesteComBanco::TearDown();
  }

  TRegistrosECFBO* bo() { return TRegistrosECFBO::getInstancia(); }

  // Branch "03", customer "00000077", invoice "00000101" series "1" of
  // 05/03/2026: total 100, header discount 4, other expenses 5, and two items
  // (3 x 33.33 with 0.99 off and a discount of 6 in the header's sense; 1.5 x
  // 3.33 at 17% ICMS), with its NF-e complement.
  void criaNotaExemplo(const QString& codcliente = QStringLiteral("00000077"), bool comComplemento = true,
                       const QString& serie = QStringLiteral("1"))
  {
    // The branch's CNPJ is stored with punctuation so that the tests can tell the text as read
    // from the digits kept in the rows. The two series settings, '7' and '8', are what invoices of
    // series "U" and "D" are registered under.
    executar("update or insert into FILIAIS (CODEMPRESA, CGC, REGIMETRIBUTARIO, SERIESINTEGRA, SERIESINTEGRAD) "
             "values ('03', '06.929.383/0001-63', 'N', '7', '8') matching (CODEMPRESA)");
    executar("update or insert into CLIENTE (CODCLIENTE, NOME, CGCCPF, ESTADO, PESSOA_FJ) values ('00000077', "
             "'CLIENTE EXEMPLO LTDA', '58.716.523/0001-19', 'SP', 'J') matching (CODCLIENTE)");
    // Only this product has a second description. The register joins both without a separator,
    // giving PARAFUSOSEXTAVADO.
    executar("update or insert into PRODUTO (CODPROD, DESCRICAO, DESCRICAO2, UNIDADESAIDA, TIPOPROD, PRINCIPALFORNEC) values "
             "('000501', 'PARAFUSO', 'SEXTAVADO', 'UN', 'P', '') matching (CODPROD)");
    executar("update or insert into PRODUTO (CODPROD, DESCRICAO, UNIDADESAIDA, TIPOPROD, PRINCIPALFORNEC) values "
             "('000502', 'ARRUELA', 'KG', 'P', '') matching (CODPROD)");
    // Branch, customer and products above are written by "update or insert", but the invoice is a
    // plain insert. A test therefore calls this once and afterwards changes the invoice with
    // updates.
    executar(QStringLiteral("insert into NFSAIDC (CODEMPRESA, NUMNF, SERIE, MODELO, TIPOPEDIDO, CODPEDIDO, DT_EMISSAO, "
                            "CODCLIENTE, CANCELADO, TOTALNF, DESCONTOVLR, OUTRASDESPESAS) values ('03', '00000101', "
                            "'%1', '55', '55', '00000101', '05.03.2026', '%2', 'N', 100, 4, 5)")
               .arg(serie, codcliente));
    // Net value of the item: 3 x 33.33 = 99.99, less 0.99 = 99.00. The 6 does not lower the item;
    // it joins the header's 4 to make the register's discount of 10.
    item(serie, 1, "000501", 3, 33.33, 0.99, 6, "5102", "060", 0);
    // 1.5 x 3.33 = 4.995, chosen because it has a third decimal that rounding to the cent would
    // lose. Situation "000" with a rate of 17 leads to the totalizer T1700.
    item(serie, 2, "000502", 1.5, 3.33, 0, 0, "5102", "000", 17);
    if (comComplemento)
      executar(QStringLiteral("insert into COMPLNFE (CODEMPRESA, NUMNF, SERIE, STATUS, CHAVEACESSO) values ('03', "
                              "'00000101', '%1', 'A', 'NFe3526-03.06929383000163550010000001011000001010')")
                 .arg(serie));
  }
  // Adds one item to the example invoice. The sequence also serves as ID_ITEM, and the unit is
  // fixed at 'UNID', one letter more than the register keeps, so that the cut to "UNI" is
  // exercised.
  void item(const QString& serie, int sequencia, const char* codprod, double quantidade, double preco,
            double totdescitem, double descontovlr, const char* cfop, const char* codtribut, double aliquota)
  {
    // The strings for %1 and %2 are given in one call, and the next call fills both places of %3.
    // Plain %4 to %10 write numbers with a decimal point whatever the default locale, which the
    // SQL needs.
    executar(QStringLiteral("insert into NFSAIDI (CODEMPRESA, NUMNF, SERIE, CODPROD, CODGRADE, SEQUENCIA, ID_ITEM, "
                            "TIPOPEDIDO, CODPEDIDO, QUANTIDADE, UNIDADESAIDA, PRECOUNIT, TOTDESCITEM, DESCRATEADO, "
                            "DESCONTOVLR, CFOP, CODTRIBUT, ALIQICM) values ('03', '00000101', '%1', '%2', '0000', %3, "
                            "%3, '55', '00000101', %4, 'UNID', %5, %6, 0, %7, '%8', '%9', %10)")
               .arg(serie, QLatin1String(codprod))
               .arg(sequencia)
               .arg(quantidade, 0, 'f', 4)
               .arg(preco, 0, 'f', 4)
               .arg(totdescitem, 0, 'f', 4)
               .arg(descontovlr, 0, 'f', 4)
               .arg(QLatin1String(cfop), QLatin1String(codtribut))
               .arg(aliquota, 0, 'f', 2));
  }

  QString texto(const QString& sql) { return valor(sql).toString(); }
  int contagem(const QString& tabela) { return valor("select count(*) from " + tabela).toInt(); }

  // Every stored register has exactly one mirror, a digest of 32 upper-case
  // hexadecimal digits under the register's Id.
  void verificaEspelhos()
  {
    // The left join keeps a register that has no mirror, whose missing MD5 then fails the pattern.
    // This checks the form of a digest, not that it matches the register's text; the tests that
    // need that compare the digest itself.
    for (const char* par : {"ECF_REGISTROJ1 r left join ESPELHOECF_REGISTROJ1 e on e.ID = r.ID",
                            "ECF_REGISTROJ2 r left join ESPELHOECF_REGISTROJ2 e on e.ID = r.ID"}) {
      TConsulta q(conexao());
      q.setSQL(QStringLiteral("select r.ID, e.MD5 from ") + QLatin1String(par));
      for (q.Open(); !q.Eof(); q.Next())
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(q.Fields(1).AsString()).hasMatch())
          << par << " " << q.Fields(0).AsInteger();
    }
    // The joins start from the registers and cannot see a mirror left under an Id that no register
    // has. Equal counts rule that out.
    EXPECT_EQ(contagem("ESPELHOECF_REGISTROJ1"), contagem("ECF_REGISTROJ1"));
    EXPECT_EQ(contagem("ESPELHOECF_REGISTROJ2"), contagem("ECF_REGISTROJ2"));
  }
};

// The expected strings must not depend on the machine's language, so the test sets a default
// locale whose separators are the reverse of the Brazilian ones. Code that followed the default
// would give "1,234.5" for the first case.
TEST(RegistrosECFTexto, MascaraDeValoresEDataComSeparadoresBrasileirosEmQualquerIdioma)
{
  // A default-constructed QLocale is a copy of the current default, kept so that it can be put
  // back at the end.
  const QLocale anterior;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  // The mask shows at most five decimals, drops trailing zeros and also the zero before the comma,
  // so 0.25 is ",25". Zero gives an empty text, and so does a value that rounds to zero, without a
  // stray minus sign. Rounding comes before grouping: 999.999999 becomes 1000 and then "1.000".
  const struct {
    double valor;
    const char* texto;
  } casos[] = {{1234.5, "1.234,5"}, {0.25, ",25"},         {100, "100"},       {0, ""},
               {-3.5, "-3,5"},     {1.123456, "1,12346"},  {4.995, "4,995"},   {1234567.891, "1.234.567,891"},
               {0.000001, ""},     {-0.000001, ""},        {999.999999, "1.000"}, {-1234.5, "-1.234,5"}};
  for (const auto& c : casos)
    EXPECT_EQ(TRegistrosECFBO::FFormataValor(c.valor), QString::fromLatin1(c.texto)) << c.valor;
  EXPECT_EQ(TRegistrosECFBO::FFormataData(QDateTime(QDate(2026, 3, 5), QTime(17, 45))), "05/03/2026");
  // The default locale belongs to the whole process, so leaving it changed would reach the tests
  // that run later. The checks above are EXPECT, not ASSERT, so a failed one still gets here.
  QLocale::setDefault(anterior);
}

// Maps a tax situation or a rate to the totalizer code of an item register. The situation may have
// three digits or be a four-digit CSOSN.
TEST(RegistrosECFTexto, TotalizadoresParciais)
{
  // Codes are compared whole: "060" gives F1, while "60" and "060 " with a trailing blank fall to
  // N1 like an empty or unlisted code.
  const struct {
    const char* codigo;
    const char* totalizador;
  } casos[] = {{"0400", "I1"}, {"0500", "F1"}, {"040", "I1"}, {"060", "F1"}, {"000", "N1"},
               {"0102", "N1"}, {"", "N1"},     {"60", "N1"},  {"060 ", "N1"}};
  for (const auto& c : casos)
    EXPECT_EQ(TRegistrosECFBO::FTotalizadorParcial(QLatin1String(c.codigo)), QLatin1String(c.totalizador)) << c.codigo;
  // The rate is written with two digits and two decimals and no separator, so 7 becomes 0700 and
  // 12.5 becomes 1250. The first argument chooses the letter, S when true and T when false.
  EXPECT_EQ(TRegistrosECFBO::FTotalizadorAliquota(false, 17), "T1700");
  EXPECT_EQ(TRegistrosECFBO::FTotalizadorAliquota(false, 7), "T0700");
  EXPECT_EQ(TRegistrosECFBO::FTotalizadorAliquota(false, 12.5), "T1250");
  EXPECT_EQ(TRegistrosECFBO::FTotalizadorAliquota(true, 17), "S1700");
}

TEST_F(RegistrosECF, TabelasGeradoresEGatilhosDeUmBancoNovo)
{
  for (const char* g : {"G_REGISTROJ1", "G_REGISTROJ2"})
    EXPECT_EQ(valor(QStringLiteral("select count(*) from RDB$GENERATORS where RDB$GENERATOR_NAME = '%1'")
                      .arg(QLatin1String(g)))
                .toInt(),
              1)
      << g;
  // The trigger numbers every insert, also one that gives an Id.
  executar("insert into ECF_REGISTROJ1 (ID, CODEMPRESA, NUMNOTAFISCAL, SERIENOTAFISCAL) values (5, '01', '1', '1')");
  executar("insert into ECF_REGISTROJ2 (ID, CODEMPRESA, NUMNOTAFISCAL, SERIENOTAFISCAL, ITEM) values (5, '01', '1', '1', '001')");
  // The Id given in the insert is replaced, so code that saves a register cannot choose its Id and
  // has to look it up afterwards by branch, number, series and item.
  EXPECT_NE(valor("select ID from ECF_REGISTROJ1").toInt(), 5);
  EXPECT_NE(valor("select ID from ECF_REGISTROJ2").toInt(), 5);
  // Rows inserted directly get no mirror: the database numbers the registers, but the digests are
  // written by the program.
  EXPECT_EQ(contagem("ESPELHOECF_REGISTROJ1") + contagem("ESPELHOECF_REGISTROJ2"), 0);
}

// The example: total 100, discount 4 + 6, other expenses 5. The text of each
// register takes its values as built (CNPJ, CPF/CNPJ and key as read, with
// their punctuation), and its mirror is the MD5 of that text; the rows keep
// only the digits.
TEST_F(RegistrosECF, RegistrosDoExemploComSeusTextosEResumos)
{
  criaNotaExemplo();
  // The build receives the series as the invoice has it, "1", while the registers are stored and
  // searched under "01".
  bo()->GerarRegistrosJ1J2("03", "00000101", "1");

  const QString chaveLida = QStringLiteral("NFe3526-03.06929383000163550010000001011000001010");
  // The order of the lines is part of the digest, and a line with nothing after the colon still
  // counts. The amounts close among themselves: 105 less the discount of 10 plus the increase of 5
  // gives the net 100.
  const QStringList j1 = {"CNPJ:06.929.383/0001-63",
                          "DATAEMISSAO:05/03/2026",
                          "SUBTOTAL:105",
                          "DESCSUBTOTAL:10",
                          "INDTIPODESC:V",
                          "ACRESCSUBTOTAL:5",
                          "INDTIPOACRESC:V",
                          "VALORTOTLIQ:100",
                          "INDCANCELAMENTO:N",
                          "VALORCANCACRESC:",
                          "ORDEMDESCACRESC:D",
                          "NOMECLIENTE:CLIENTE EXEMPLO LTDA",
                          "CGCCLIENTE:58.716.523/0001-19",
                          "NUMNOTAFISCAL:00000101",
                          "SERIENOTAFISCAL:01",
                          "CHAVEACESSO:" + chaveLida,
                          "TIPODOC:2"};
  const auto r1 = TEcf_registroj1Dao(conexao()).Buscar("03", "00000101", "01");
  ASSERT_NE(r1, nullptr);
  const QString md5J1 = texto(QStringLiteral("select MD5 from ESPELHOECF_REGISTROJ1 where ID = %1").arg(r1->Id));
  EXPECT_EQ(md5J1, md5Independente(j1));
  // The literal pins the digest apart from the helper's calculation. If the program's text and the
  // list above were changed together, the line before would still pass and this one would not.
  EXPECT_EQ(md5J1, "3A80DAC3FFC1DE9E85B0198734FA352B");
  // From here the stored row is checked: the same CNPJ, CPF/CNPJ and key that were digested with
  // punctuation are kept as digits only. A digest recomputed from the row would therefore differ
  // from the mirror.
  EXPECT_EQ(r1->Cnpj, "06929383000163");
  EXPECT_EQ(r1->Cgccliente, "58716523000119");
  EXPECT_EQ(r1->Chaveacesso, kChaveExemplo);
  EXPECT_DOUBLE_EQ(r1->Subtotal, 105);
  EXPECT_DOUBLE_EQ(r1->Descsubtotal, 10);
  EXPECT_DOUBLE_EQ(r1->Acrescsubtotal, 5);
  EXPECT_EQ(r1->Ordemdescacresc, "D");

  // The item number is the sequence padded to three digits. Description and unit appear here
  // already joined and cut, unlike the CNPJ and the key, which keep their punctuation in the text.
  const QStringList j2a = {"CNPJ:06.929.383/0001-63", "DATAEMISSAO:05/03/2026",   "ITEM:001",
                           "CODPROD:000501",          "DESCRICAO:PARAFUSOSEXTAVADO", "QUANTIDADE:3",
                           "UNIDADE:UNI",             "VALORUNIT:33,33",          "DESCITEM:,99",
                           "ACRESCITEM:",             "VALORTOTLIQ:99",           "TOTALIZADORPARC:F1",
                           "CASASDECQUANT:3",         "CASASDECVALOR:2",          "NUMNOTAFISCAL:00000101",
                           "SERIENOTAFISCAL:01",      "CHAVEACESSO:" + chaveLida, "TIPODOC:2"};
  // The net value stays 4,995 in the digested text. Rounding it to the cent before the digest
  // would change the mirror.
  const QStringList j2b = {"CNPJ:06.929.383/0001-63", "DATAEMISSAO:05/03/2026",   "ITEM:002",
                           "CODPROD:000502",          "DESCRICAO:ARRUELA",        "QUANTIDADE:1,5",
                           "UNIDADE:UNI",             "VALORUNIT:3,33",           "DESCITEM:",
                           "ACRESCITEM:",             "VALORTOTLIQ:4,995",        "TOTALIZADORPARC:T1700",
                           "CASASDECQUANT:3",         "CASASDECVALOR:2",          "NUMNOTAFISCAL:00000101",
                           "SERIENOTAFISCAL:01",      "CHAVEACESSO:" + chaveLida, "TIPODOC:2"};
  TEcf_registroj2Dao j2Dao(conexao());
  const auto a = j2Dao.Buscar("03", "00000101", "01", "001");
  const auto b = j2Dao.Buscar("03", "00000101", "01", "002");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(texto(QStringLiteral("select MD5 from ESPELHOECF_REGISTROJ2 where ID = %1").arg(a->Id)), md5Independente(j2a));
  EXPECT_EQ(texto(QStringLiteral("select MD5 from ESPELHOECF_REGISTROJ2 where ID = %1").arg(b->Id)), md5Independente(j2b));
  EXPECT_EQ(a->Cnpj, "06929383000163");
  EXPECT_EQ(a->Chaveacesso, kChaveExemplo);
  EXPECT_EQ(a->Descricao, "PARAFUSOSEXTAVADO");
  EXPECT_EQ(a->Unidade, "UNI");
  EXPECT_EQ(b->Totalizadorparc, "T1700");
  // Totals to the cent, unrounded as stored.
  EXPECT_NEAR(a->Valortotliq, 99.00, 0.005);
  EXPECT_DOUBLE_EQ(b->Valortotliq, 1.5 * 3.33);
  EXPECT_DOUBLE_EQ(a->Descitem, 0.99);
  // The invoice has two items, so the search for a third gives a null pointer rather than an empty
  // register.
  EXPECT_EQ(j2Dao.Buscar("03", "00000101", "01", "003"), nullptr);
  EXPECT_EQ(contagem("ECF_REGISTROJ2"), 2);
  verificaEspelhos();
}

// A register saved on its own is digested as given, whatever the save keeps
// of it, and takes the Id the database gave it.
TEST_F(RegistrosECF, RegistroGravadoSozinhoResumeOQueFoiDado)
{
  TEcf_registroj1 j1;
  j1.Codempresa = "01";
  j1.Cnpj = "06.929.383/0001-63";
  // Twenty characters wider than the column: the text to be digested already carries the name cut
  // to 40.
  j1.Nomecliente = QString(60, QLatin1Char('N'));
  j1.Numnotafiscal = "00000007";
  j1.Serienotafiscal = "001";
  // A key of one blank separates the two treatments: the digested line keeps the blank, while the
  // stored column ends up empty.
  j1.Chaveacesso = " ";
  j1.Tipodoc = "1";
  // The copy is taken before saving, so the expected lines come from what was given even if the
  // save altered j1.
  const TEcf_registroj1 dado = j1;
  bo()->GravarRegistroJ1(j1);
  EXPECT_GT(j1.Id, 0);
  // Apart from filling in the Id, the save leaves the caller's register as it was; the digits-only
  // CNPJ goes to the database and not back into j1.
  EXPECT_EQ(j1.Cnpj, dado.Cnpj);
  EXPECT_EQ(j1.Chaveacesso, " ");
  EXPECT_EQ(j1.Id, bo()->BuscarIdRegistroJ1("01", "00000007", "001"));
  const QStringList linhas = TRegistrosECFBO::LinhasRegistroJ1(dado);
  EXPECT_TRUE(linhas.contains("CHAVEACESSO: "));
  EXPECT_TRUE(linhas.contains("NOMECLIENTE:" + QString(40, QLatin1Char('N'))));
  EXPECT_EQ(texto(QStringLiteral("select MD5 from ESPELHOECF_REGISTROJ1 where ID = %1").arg(j1.Id)),
            md5Independente(linhas));
  EXPECT_EQ(texto("select NOMECLIENTE from ECF_REGISTROJ1"), QString(40, QLatin1Char('N')));
  EXPECT_EQ(texto("select CHAVEACESSO from ECF_REGISTROJ1"), "");
  // A search without a match returns 0 instead of raising an error. Only a J1 was saved here, so
  // the J2 search gives 0 as well.
  EXPECT_EQ(bo()->BuscarIdRegistroJ1("01", "00000007", "002"), 0);
  EXPECT_EQ(bo()->BuscarIdRegistroJ2("01", "00000007", "001", "001"), 0);
}

// The data access on its own: digits of CNPJ and key, texts cut to their
// columns, a second save of the same document or item keeps its Id, and the
// mirror of an Id is overwritten.
TEST_F(RegistrosECF, GravacaoDosRegistrosEEspelhos)
{
  TEcf_registroj2 j2;
  j2.Codempresa = "01";
  j2.Cnpj = " 06.929.383/0001-63 ";
  j2.Dataemissao = QDateTime(QDate(2026, 3, 5), QTime(17, 45));
  j2.Item = "001";
  j2.Codprod = "000501";
  // Two leading blanks and 120 letters are expected back as 100 letters, so trimming has to come
  // before cutting; the other order would leave 98.
  j2.Descricao = "  " + QString(120, QLatin1Char('D'));
  j2.Unidade = "UNID";
  j2.Numnotafiscal = "00000007";
  j2.Serienotafiscal = "001";
  j2.Chaveacesso = "3526 0306 9293 8300 0163 5500 1000 0001 0110 0000 1010";
  TEcf_registroj2Dao dao(conexao());
  EXPECT_TRUE(dao.Gravar(j2));
  auto lido = dao.Buscar("01", "00000007", "001", "001");
  ASSERT_NE(lido, nullptr);
  const int id = lido->Id;
  EXPECT_EQ(lido->Cnpj, "06929383000163");
  EXPECT_EQ(lido->Chaveacesso, kChaveExemplo);
  EXPECT_EQ(lido->Descricao, QString(100, QLatin1Char('D')));
  EXPECT_EQ(lido->Unidade, "UNI");
  // Only the day is kept: the 17:45 given above is read back as midnight.
  EXPECT_EQ(lido->Dataemissao, QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
  // j2 did not receive the Id of the first save, so the second one has to recognise the row by
  // branch, number, series and item in order to update it.
  j2.Quantidade = 2;
  dao.Gravar(j2);
  lido = dao.Buscar("01", "00000007", "001", "001");
  EXPECT_EQ(lido->Id, id);
  EXPECT_DOUBLE_EQ(lido->Quantidade, 2);
  EXPECT_EQ(contagem("ECF_REGISTROJ2"), 1);
  EXPECT_EQ(dao.Buscar("01", "00000007", "001", "002"), nullptr);

  TEspelhoecf_registroj2Dao espelhos(conexao());
  EXPECT_TRUE(espelhos.Gravar({id, QStringLiteral("A").repeated(32)}));
  EXPECT_TRUE(espelhos.Gravar({id, QStringLiteral("B").repeated(32)}));
  EXPECT_EQ(contagem("ESPELHOECF_REGISTROJ2"), 1);
  EXPECT_EQ(texto("select MD5 from ESPELHOECF_REGISTROJ2"), QStringLiteral("B").repeated(32));
}

// A register that cannot be found again once saved (here another trigger
// moves it to another series) has its mirror under Id 0; the others keep theirs.
TEST_F(RegistrosECF, RegistroNaoEncontradoDepoisDeGravadoTemEspelhoNoIdZero)
{
  // Item 002 is saved under series 'X', so the search by the key it was saved with finds nothing
  // and returns Id 0. The mirror is then written under that 0 and no error is raised.
  executar("create trigger TESTE_J2_DESVIA for ECF_REGISTROJ2 before insert position 10 as "
           "begin if (new.ITEM = '002') then new.SERIENOTAFISCAL = 'X'; end");
  criaNotaExemplo();
  EXPECT_EQ(mensagemDe([&] { bo()->GerarRegistrosJ1J2("03", "00000101", "1"); }), "(nenhum erro)");
  EXPECT_EQ(contagem("ECF_REGISTROJ2"), 2);
  EXPECT_EQ(contagem("ESPELHOECF_REGISTROJ2"), 2);
  EXPECT_EQ(valor("select count(*) from ESPELHOECF_REGISTROJ2 where ID = 0").toInt(), 1);
  EXPECT_EQ(valor("select count(*) from ESPELHOECF_REGISTROJ2 e join ECF_REGISTROJ2 r on r.ID = e.ID "
                  "where r.ITEM = '001'")
              .toInt(),
            1);
  EXPECT_EQ(contagem("ESPELHOECF_REGISTROJ1"), 1);
}

// Runs the build on the shared NF-e sample, an invoice without discounts or other expenses, to
// cover the values that the example above never leaves blank.
TEST_F(RegistrosECF, NotaDaAmostraDeNfe)
{
  const teste::TNotaSaidaAmostra a = teste::criarNotaSaidaAmostra(conexao());
  bo()->GerarRegistrosJ1J2(a.codEmpresa, a.numNf, a.serie);
  const auto r = TEcf_registroj1Dao(conexao()).Buscar(a.codEmpresa, a.numNf, "01");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Tipodoc, "2");
  EXPECT_EQ(r->Chaveacesso, a.chaveAcesso);
  EXPECT_EQ(r->Chaveacesso.size(), 44);
  EXPECT_EQ(r->Cnpj, "06929383000163");
  EXPECT_EQ(r->Cgccliente, a.cnpjDestinatario);
  EXPECT_EQ(r->Nomecliente, a.nomeDestinatario.left(40));
  // With no discount both indicators hold a single blank, not an empty text and not the "V" or "D"
  // of the example.
  EXPECT_EQ(r->Indtipodesc, " ");
  EXPECT_EQ(r->Ordemdescacresc, " ");
  // Without discount and increase the subtotal is simply the invoice total.
  EXPECT_DOUBLE_EQ(r->Subtotal, a.totalNf);
  const auto i = TEcf_registroj2Dao(conexao()).Buscar(a.codEmpresa, a.numNf, "01", "001");
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(i->Codprod, a.codProd);
  EXPECT_DOUBLE_EQ(i->Valortotliq, a.quantidade * a.precoUnit);
  EXPECT_EQ(i->Chaveacesso, a.chaveAcesso);
  verificaEspelhos();
}

// Without customer and complement: name, CPF/CNPJ and key empty, Tipodoc "1";
// series "U" and "D" take the branch's settings; a long name is cut to 40.
TEST_F(RegistrosECF, SemClienteSemComplementoESeriesDaFilial)
{
  // Customer "00000000" is not registered, and the second argument leaves the complement out. The
  // build has to go through without either.
  criaNotaExemplo(QStringLiteral("00000000"), false, QStringLiteral("U"));
  bo()->GerarRegistrosJ1J2("03", "00000101", "U");
  // The branch's setting is used as it stands: "7" is not padded to "07", although the invoice
  // series "1" becomes "01".
  auto r = TEcf_registroj1Dao(conexao()).Buscar("03", "00000101", "7");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Nomecliente, "");
  EXPECT_EQ(r->Cgccliente, "");
  EXPECT_EQ(r->Chaveacesso, "");
  EXPECT_EQ(r->Tipodoc, "1");
  EXPECT_EQ(texto("select SERIENOTAFISCAL from ECF_REGISTROJ2 where ITEM = '002'"), "7");
  EXPECT_TRUE(TRegistrosECFBO::LinhasRegistroJ1(*r).contains("CHAVEACESSO:"));

  // The same invoice is moved to series "D" and given a registered customer. Its earlier registers
  // under "7" stay, so the final mirror check covers both sets.
  executar("update NFSAIDC set SERIE = 'D', CODCLIENTE = '00000077'");
  executar("update NFSAIDI set SERIE = 'D'");
  executar("update CLIENTE set NOME = '" + QString(60, QLatin1Char('N')) + "'");
  bo()->GerarRegistrosJ1J2("03", "00000101", "D");
  r = TEcf_registroj1Dao(conexao()).Buscar("03", "00000101", "8");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Nomecliente, QString(40, QLatin1Char('N')));
  EXPECT_EQ(r->Cgccliente, "58716523000119");
  verificaEspelhos();
}

// The product's reference under PARAMECF "R" (its code when it has none), and
// the totalizers of CFOP 5929 (the PDV rate, else the product's situation) and
// of a Simples branch (the item's CSOSN).
TEST_F(RegistrosECF, ReferenciaETotalizadoresDaCfop5929EDoSimples)
{
  criaNotaExemplo();
  // The setting belongs to the logged branch "01", not to the invoice's branch "03", and it still
  // takes effect.
  executar("update or insert into PARAMECF (CODEMPRESA, IMPRIMEREFERENCIA) values ('01', 'R') matching (CODEMPRESA)");
  executar("update PRODUTO set REFERENCIA = 'REF-501' where CODPROD = '000501'");
  // The product gets both a PDV rate and a situation, so the first build shows which of them comes
  // first.
  executar("update PRODUTO set ALIQICMSPDV = 7, CODTRIBUT00 = '060' where CODPROD = '000502'");
  // An item rate of 0 and CFOP 5929 send the totalizer to the product's own data.
  executar("update NFSAIDI set ALIQICM = 0, CFOP = '5929' where SEQUENCIA = 2");
  // The inner query orders by item before the list is joined, which gives one text to compare
  // after each of the builds below.
  const auto totalizadores = [&] {
    return texto("select list(CODPROD || '=' || TOTALIZADORPARC, ' ') from (select CODPROD, TOTALIZADORPARC "
                 "from ECF_REGISTROJ2 order by ITEM)");
  };
  bo()->GerarRegistrosJ1J2("03", "00000101", "1");
  EXPECT_EQ(totalizadores(), "REF-501=F1 000502=T0700");
  // With the PDV rate at zero the product's situation "060" decides, and the totalizer goes from
  // T0700 to F1. Item 1 keeps F1 from its own situation throughout.
  executar("update PRODUTO set ALIQICMSPDV = 0 where CODPROD = '000502'");
  bo()->GerarRegistrosJ1J2("03", "00000101", "1");
  EXPECT_EQ(totalizadores(), "REF-501=F1 000502=F1");
  // From here the CSOSN of the items decides: "0500" gives F1 and "0102" gives N1. The CFOP goes
  // back to 5102 so that the rule for 5929 does not interfere.
  executar("update FILIAIS set REGIMETRIBUTARIO = 'S' where CODEMPRESA = '03'");
  executar("update NFSAIDI set CODCSOSN = '0500', CFOP = '5102' where SEQUENCIA = 1");
  executar("update NFSAIDI set CODCSOSN = '0102', CFOP = '5102' where SEQUENCIA = 2");
  bo()->GerarRegistrosJ1J2("03", "00000101", "1");
  EXPECT_EQ(totalizadores(), "REF-501=F1 000502=N1");
  verificaEspelhos();
  // A reference wider than the register's product code is stored cut.
  executar("update PRODUTO set REFERENCIA = 'REFERENCIA-LONGA-DO-FORNECEDOR' where CODPROD = '000501'");
  bo()->GerarRegistrosJ1J2("03", "00000101", "1");
  // The stored code holds the first 14 characters of the reference, and the mirrors are still
  // complete.
  EXPECT_EQ(totalizadores(), "REFERENCIA-LON=F1 000502=N1");
  verificaEspelhos();
}

// Built again after a change: the same rows and Ids, the new values, and
// mirrors that match them.
TEST_F(RegistrosECF, ReconstrucaoMantemOsIds)
{
  criaNotaExemplo();
  bo()->GerarRegistrosJ1J2("03", "00000101", "1");
  // The two tables are numbered by separate generators, so a J1 and a J2 may have the same Id.
  // "union all" keeps both, where "union" would merge them and hide a lost row.
  const QString ids = texto("select list(ID, ',') from (select ID from ECF_REGISTROJ1 union all "
                            "select ID from ECF_REGISTROJ2 order by 1)");
  executar("update NFSAIDC set TOTALNF = 200");
  executar("update NFSAIDI set QUANTIDADE = 4 where SEQUENCIA = 1");
  bo()->GerarRegistrosJ1J2("03", "00000101", "1");
  EXPECT_EQ(texto("select list(ID, ',') from (select ID from ECF_REGISTROJ1 union all "
                  "select ID from ECF_REGISTROJ2 order by 1)"),
            ids);
  EXPECT_EQ(contagem("ECF_REGISTROJ1"), 1);
  EXPECT_EQ(contagem("ECF_REGISTROJ2"), 2);
  EXPECT_DOUBLE_EQ(valor("select VALORTOTLIQ from ECF_REGISTROJ1").toDouble(), 200);
  // 4 x 33.33 - 0.99 = 132.33. The comparison has a tolerance because the product is a binary
  // floating-point number.
  EXPECT_NEAR(valor("select VALORTOTLIQ from ECF_REGISTROJ2 where ITEM = '001'").toDouble(), 132.33, 0.005);
  verificaEspelhos();
}

// Failures before anything is written: nothing stays, no transaction is left open.
TEST_F(RegistrosECF, FalhasNaoDeixamNada)
{
  const auto nada = [&] {
    for (const QString& t : kTabelasEcf) EXPECT_EQ(contagem(t), 0) << t.toStdString();
  };
  const QString semNota = mensagemDe([&] { bo()->GerarRegistrosJ1J2("03", "00000999", "1"); });
  EXPECT_TRUE(semNota.startsWith("Falha ao gerar os registros J1 e J2 da nota fiscal 00000999 série 1"))
    << semNota.toStdString();
  EXPECT_TRUE(semNota.contains(QString::fromUtf8("não foi encontrada"))) << semNota.toStdString();
  nada();
  // A transaction left open by the failed build would take in whatever the program wrote next on
  // this connection.
  EXPECT_FALSE(TConexao::getInstancia()->getConexao()->emTransacao());

  criaNotaExemplo();
  // Beyond 999 items the numbers would repeat: refused before writing.
  {
    // Sequences 3 to 1000 join the two items of the example and make 1000, one more than the
    // three-digit item number can tell apart.
    TConsulta q(conexao());
    q.setSQL("insert into NFSAIDI (CODEMPRESA, NUMNF, SERIE, CODPROD, CODGRADE, SEQUENCIA, ID_ITEM, TIPOPEDIDO, "
             "CODPEDIDO, QUANTIDADE, UNIDADESAIDA, PRECOUNIT, CFOP, CODTRIBUT) values ('03', '00000101', '1', "
             "'000502', '0000', :I, :I, '55', '00000101', 1, 'KG', 1, '5102', '000')");
    for (int i = 3; i <= 1000; ++i) {
      q.ParamByName("I").setAsInteger(i);
      q.ExecSQL();
    }
  }
  const QString muitos = mensagemDe([&] { bo()->GerarRegistrosJ1J2("03", "00000101", "1"); });
  EXPECT_TRUE(muitos.contains(QString::fromUtf8("no máximo 999"))) << muitos.toStdString();
  nada();
}

// The invoice is created first, outside the build that the helper runs again and again, so the
// failures fall on the build's own statements.
TEST_F(RegistrosECF, CadaComandoQueFalhaNaoDeixaNada)
{
  criaNotaExemplo();
  teste::verificaFalhaEmCadaComando(conexao(), kTabelasEcf, [&] { bo()->GerarRegistrosJ1J2("03", "00000101", "1"); });
  verificaEspelhos();
}

// Inside the caller's transaction a failure takes back only what the build wrote.
TEST_F(RegistrosECF, NaTransacaoDoChamadorFalhaSemDesfazerOResto)
{
  criaNotaExemplo();
  executar("create exception TESTE_FALHA 'falha de teste'");
  // Item 001 is let through and item 002 raises an error, so the build stops part of the way and
  // has rows of its own to take back.
  executar("create trigger TESTE_J2_FALHA for ECF_REGISTROJ2 before insert position 10 as "
           "begin if (new.ITEM = '002') then exception TESTE_FALHA; end");
  TConexaoBanco* cn = TConexao::getInstancia()->getConexao();
  // The caller's transaction starts before the build and holds a pending change to the invoice,
  // which has to survive the failure.
  cn->iniciarTransacao();
  {
    TConsulta q(cn);
    q.setSQL("update NFSAIDC set CANCELADO = 'S'");
    q.ExecSQL();
  }
  EXPECT_NE(mensagemDe([&] { bo()->GerarRegistrosJ1J2("03", "00000101", "1"); }), "(nenhum erro)");
  // The build may undo only its own work, without ending the caller's transaction. This is an
  // ASSERT because the commit below needs that transaction to be open.
  ASSERT_TRUE(cn->emTransacao());
  cn->confirmar();
  EXPECT_EQ(texto("select CANCELADO from NFSAIDC"), "S");
  // Counted after the commit: had the build left a row behind, the caller's commit would have made
  // it permanent.
  for (const QString& t : kTabelasEcf) EXPECT_EQ(contagem(t), 0) << t.toStdString();
}

// Another workstation is building the same invoice's registers: this one waits
// for it, then builds over them; the Ids are kept and every mirror matches.
TEST_F(RegistrosECF, DuasEstacoesNaMesmaNota)
{
  criaNotaExemplo();
  // The fixture's connection plays the other workstation. The build has to run on a different
  // connection, since a transaction does not wait for its own lock.
  TConexaoBanco* outra = conexao();
  outra->iniciarTransacao();
  int idOutra = 0;
  {
    TConsulta trava(outra);
    // Locks the invoice header until the transaction ends. The build asks for the same lock, and
    // this is what puts the two workstations in a queue.
    trava.setSQL("select CODEMPRESA from NFSAIDC where CODEMPRESA = '03' with lock");
    trava.Open();
    TEcf_registroj1 j1;
    j1.Codempresa = "03";
    j1.Numnotafiscal = "00000101";
    j1.Serienotafiscal = "01";
    // An amount of 1, unlike the invoice's 100, shows at the end whether the build wrote over this
    // row.
    j1.Valortotliq = 1;
    TEcf_registroj1Dao dao(outra);
    dao.Gravar(j1);
    // The save through the data access does not hand back the Id, so the row is searched for. This
    // Id must outlive the build that follows.
    idOutra = dao.Buscar("03", "00000101", "01")->Id;
    TEspelhoecf_registroj1Dao(outra).Gravar({idOutra, bo()->GerarMD5RegistroJ1(*dao.Buscar("03", "00000101", "01"))});
  }
  std::atomic<bool> viu{false};
  // The build blocks this thread while it waits, so the other transaction has to be released from
  // a second one. viu tells whether the wait really took place; without it the test could pass
  // with the two builds merely running one after the other.
  std::thread libera([&] { teste::confirmaQuandoEsperar(caminhoBanco(), "WITH LOCK", outra, viu); });
  const QString r = mensagemDe([&] { bo()->GerarRegistrosJ1J2("03", "00000101", "1"); });
  // The thread uses variables of this test by reference and sets viu, so it is joined before viu
  // is read and before anything leaves scope.
  libera.join();
  EXPECT_TRUE(viu);
  EXPECT_EQ(r, "(nenhum erro)");
  EXPECT_EQ(contagem("ECF_REGISTROJ1"), 1);
  // The row of the other workstation was updated, not replaced, and its amount went from 1 to the
  // invoice's 100.
  EXPECT_EQ(valor("select ID from ECF_REGISTROJ1").toInt(), idOutra);
  EXPECT_DOUBLE_EQ(valor("select VALORTOTLIQ from ECF_REGISTROJ1").toDouble(), 100);
  verificaEspelhos();
}

} // namespace
