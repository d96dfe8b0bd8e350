// The integration rows (MVINTEG): value texts, slot filling, key checks, the
// three writers and their refusals; and the audit rows of the classic
// windows (MOVLOG) with their action letters.
#include "UBancoTeste.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/integracao/UGravaMovLog.h"
#include "core/integracao/UMvInteg.h"
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Fixture of the integration and audit tests. It sets the session globals whose values the tests
// then look for in the rows, and builds open one-row queries to serve as the record being written:
// one with a column of each type, one as wide as a test needs to fill or overflow the slots.
class MvInteg : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    // These globals are process-wide. JOAO and PAG reappear in the audit rows, and 15/03/2026 is
    // the date the table form writes; TearDown clears them so that the next test does not inherit
    // them.
    IntegracaoAtiva = true;
    UsuarioAtual = "JOAO";
    SistemaAtual = "PAG";
    DataMovAtual = "15/03/2026";
  }
  void TearDown() override
  {
    PLimpaVariaveisGlobais();
    TesteComBanco::TearDown();
  }
  // A one-row source with a column of each kind the writers meet.
  std::unique_ptr<TConsulta> origemTipada(const QString& onde = {})
  {
    auto q = std::make_unique<TConsulta>(conexao());
    // RDB$DATABASE is the Firebird system table with exactly one row, so the select yields one
    // record; "WHERE 1 = 0" yields an open query with the same columns and no record. The tests
    // address the columns by position, with the blob last, so their order matters.
    q->setSQL("SELECT CAST('ABC' AS VARCHAR(10)) AS TXT, CAST(1234.5 AS DOUBLE PRECISION) AS VLR, "
              "CAST(-2.5 AS DOUBLE PRECISION) AS NEG, CAST(7 AS INTEGER) AS INTEIRO, "
              "CAST('2026-04-05' AS DATE) AS DIA, CAST(NULL AS VARCHAR(5)) AS NULO, TRUE AS LOGICO, "
              "CAST('texto longo' AS BLOB SUB_TYPE 1) AS MEMO FROM RDB$DATABASE " + onde);
    q->Open();
    return q;
  }
  // A source of `n` text columns of 20 characters.
  std::unique_ptr<TConsulta> origemLarga(int n)
  {
    QStringList colunas;
    // Each value is its number padded with dots to 20 characters, "V01.................", which
    // makes 22 with the quotes. The fixed width is what lets the tests work out where a slot ends.
    for (int i = 1; i <= n; ++i)
      colunas << QString("CAST('%1' AS VARCHAR(20)) AS C%2").arg(QString("V%1").arg(i, 2, 10, QChar('0')).leftJustified(20, '.')).arg(i);
    auto q = std::make_unique<TConsulta>(conexao());
    q->setSQL("SELECT " + colunas.join(", ") + " FROM RDB$DATABASE");
    q->Open();
    return q;
  }
  // The whole record as one text, not cut into slots. It must build its values as origemLarga()
  // does. Its length is 23n - 1: 919 characters for 40 columns, 1379 for 60.
  QString serializacaoCompleta(int n)
  {
    QStringList v;
    for (int i = 1; i <= n; ++i) v << "\"" + QString("V%1").arg(i, 2, 10, QChar('0')).leftJustified(20, '.') + "\"";
    return v.join("#");
  }
  int linhasMvInteg() { return valor("SELECT COUNT(*) FROM MVINTEG").toInt(); }
};

} // namespace

TEST_F(MvInteg, TextoDosValoresPorTipo)
{
  auto q = origemTipada();
  // Numbers are scaled by 10000 and padded with zeros to 16 characters: 1234.5 becomes 12345000.
  // The sign stays next to the digits, after the zeros, as in 0000000000-25000. The flag decides
  // only about the integer: 7 is written as 70000 padded, or as a plain "7".
  const QStringList comoReal{"ABC", "0000000012345000", "0000000000-25000", "0000000000070000", "05/04/2026", "", "True"};
  const QStringList comoTexto{"ABC", "0000000012345000", "0000000000-25000", "7", "05/04/2026", "", "True"};
  // Stops at 7 to leave out the blob in position 7, which the serialization below covers.
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(FValorMvInteg(*q, i, true), comoReal[i]) << i;
    EXPECT_EQ(FValorMvInteg(*q, i, false), comoTexto[i]) << i;
  }
  // The text blob gives nothing, not even a separator.
  const TSlotsMvInteg s = FSerializaMvInteg(*q, 5, false, false);
  EXPECT_EQ(s.campos[0], "\"ABC\"#\"0000000012345000\"#\"0000000000-25000\"#\"7\"#\"05/04/2026\"#\"\"#\"True\"");
  EXPECT_EQ(s.campos[1], "");

  // A record that is no longer there: every value is the empty pair.
  auto vazio = origemTipada("WHERE 1 = 0");
  EXPECT_EQ(FSerializaMvInteg(*vazio, 3, true, false).campos[0], "\"\"#\"\"#\"\"#\"\"#\"\"#\"\"#\"\"");
}

TEST_F(MvInteg, EncaixeNasFatias)
{
  auto q = origemLarga(40);
  const TSlotsMvInteg cinco = FSerializaMvInteg(*q, 5, false, false);
  // Ten values and nine separators take 229 characters; an eleventh with its "#" would make 252,
  // over the 250 of a slot. A value is not split: it moves whole to the next slot and takes its
  // "#" along.
  ASSERT_TRUE(cinco.coube);
  // Ten values of 22 characters fill the first slot; the next ones follow with "#".
  EXPECT_EQ(cinco.campos[0].count("\"#\"") + 1, 10);
  EXPECT_TRUE(cinco.campos[1].startsWith("#\"V11"));
  for (const QString& c : cinco.campos) EXPECT_LE(c.size(), 250);
  // The last piece goes to its slot without the leading "#".
  EXPECT_FALSE(cinco.campos[3].startsWith("#"));
  EXPECT_EQ(cinco.campos[4], "");
  // The first three slots join as they are because the "#" travels with the value; only before the
  // last piece must it be put back.
  EXPECT_EQ(cinco.campos.mid(0, 3).join("") + "#" + cinco.campos[3], serializacaoCompleta(40));
  EXPECT_TRUE(cinco.excedente.isEmpty());

  // Three slots cannot hold it: refused, or kept as overflow where one is allowed.
  EXPECT_FALSE(FSerializaMvInteg(*q, 3, false, false).coube);
  // Three slots offer 750 characters for a text of 919. The rest goes to excedente, also without
  // its leading "#", and coube is true because nothing was lost.
  const TSlotsMvInteg comExcedente = FSerializaMvInteg(*q, 3, false, true);
  EXPECT_TRUE(comExcedente.coube);
  EXPECT_EQ(comExcedente.campos.join("") + "#" + comExcedente.excedente, serializacaoCompleta(40));
}

TEST_F(MvInteg, ChaveValida)
{
  struct Caso { const char* chave; bool valida; };
  // A key is refused when a part that is followed by ";" is empty or blank. The last part is not
  // held to this, so "01;NF;" passes, as do an empty key and one without a separator.
  const Caso casos[] = {{"01;NF;123", true}, {"01;;123", false}, {" ;NF", false}, {"01;NF;", true},
                        {"", true},          {"SEMSEPARADOR", true}, {"01; ;X", false}};
  for (const Caso& c : casos) EXPECT_EQ(FChaveMvIntegValida(c.chave), c.valida) << c.chave;
}

TEST_F(MvInteg, FormaSqlGravaALinha)
{
  auto origem = origemTipada();
  TConsulta insercao(conexao());
  insercao.setSQL(kSqlInsereMvInteg);
  EXPECT_TRUE(PGravaMvIntegSql("docupag", "01;NF;123", "i", *origem, "QDocupag", insercao));

  TConsulta r(conexao());
  r.setSQL("SELECT * FROM MVINTEG");
  r.Open();
  ASSERT_EQ(r.RecordCount(), 1);
  // This form dates the row with today at midnight and writes table and action in capitals,
  // whatever case they were given in.
  EXPECT_EQ(r.FieldByName("DT_MOVIMENTO").AsDateTime(), QDate::currentDate().startOfDay());
  EXPECT_EQ(r.FieldByName("ACAO").AsString(), "I");
  EXPECT_EQ(r.FieldByName("TABELA").AsString(), "DOCUPAG");
  EXPECT_EQ(r.FieldByName("ALIAS").AsString(), "DBORVALIS");
  EXPECT_EQ(r.FieldByName("CHAVE").AsString(), "01;NF;123");
  EXPECT_EQ(r.FieldByName("CAMPO1").AsString(),
            "\"ABC\"#\"0000000012345000\"#\"0000000000-25000\"#\"7\"#\"05/04/2026\"#\"\"#\"True\"");
  EXPECT_EQ(r.FieldByName("CAMPO2").AsString(), "");
}

TEST_F(MvInteg, FormaQueryLevaOExcedenteAoBlob)
{
  auto origem = origemLarga(60);
  TConsulta insercao(conexao());
  insercao.setSQL("insert into MVINTEG (DT_MOVIMENTO, ACAO, TABELA, ALIAS, CHAVE, CAMPO1, CAMPO2, CAMPO3, CAMPO4, "
                  "CAMPO5, CAMPO6) values (:Data, :Acao, :Tabela, :Alias, :Chave, :Campo1, :Campo2, :Campo3, :Campo4, "
                  ":Campo5, :Campo6)");
  // Five slots of ten values take V01 to V50; the last ten go to CAMPO6, which this insert
  // statement has a parameter for.
  EXPECT_TRUE(PGravaMvIntegQuery("MoviPag", "01;NF;1;000001", "A", *origem, "QMovipag", insercao));
  TConsulta r(conexao());
  r.setSQL("SELECT * FROM MVINTEG");
  r.Open();
  ASSERT_EQ(r.RecordCount(), 1);
  EXPECT_EQ(r.FieldByName("ALIAS").AsString(), "CNTESTE");
  // Here the row carries the time of day too, so it is compared with the clock within two minutes.
  EXPECT_LT(qAbs(r.FieldByName("DT_MOVIMENTO").AsDateTime().secsTo(QDateTime::currentDateTime())), 120);
  QString tudo;
  for (const char* c : {"CAMPO1", "CAMPO2", "CAMPO3", "CAMPO4", "CAMPO5"}) tudo += r.FieldByName(c).AsString();
  tudo += "#" + r.FieldByName("CAMPO6").AsString();
  EXPECT_EQ(tudo, serializacaoCompleta(60));

  // Without CAMPO6 in the statement the same record is refused: nothing dropped, nothing written.
  TConsulta semBlob(conexao());
  semBlob.setSQL(kSqlInsereMvInteg);
  // Same source, but the statement has no place for the overflow. The error names the table in
  // capitals and the key as given, and the count below stays at the one row written before.
  const QString erro = mensagemDe([&] { PGravaMvIntegQuery("MoviPag", "01;NF;2", "A", *origem, "QMovipag", semBlob); });
  EXPECT_EQ(erro, "O registro da tabela MOVIPAG (chave 01;NF;2) não cabe nos campos da integração.\r"
                  "Não será gerada a integração para este movimento.\rEntre em contado com o suporte.");
  EXPECT_EQ(linhasMvInteg(), 1);
}

TEST_F(MvInteg, FormaTabelaUsaADataDoMovimento)
{
  auto origem = origemTipada();
  EXPECT_TRUE(PGravaMvInteg("Fornece", "000123", "E", *origem, "TFornece", conexao()));
  TConsulta r(conexao());
  r.setSQL("SELECT * FROM MVINTEG");
  r.Open();
  // The date is that of DataMovAtual at midnight, not the clock's as in the other two forms.
  EXPECT_EQ(r.FieldByName("DT_MOVIMENTO").AsDateTime(), QDateTime(QDate(2026, 3, 15), QTime(0, 0)));
  EXPECT_EQ(r.FieldByName("TABELA").AsString(), "FORNECE");
  EXPECT_EQ(r.FieldByName("ALIAS").AsString(), "CNTESTE");
  // Integers are written with four implied decimals in this form.
  EXPECT_TRUE(r.FieldByName("CAMPO1").AsString().contains("\"0000000000070000\""));

  // 40 values do not fit in its three slots: refused.
  auto larga = origemLarga(40);
  EXPECT_NE(mensagemDe([&] { PGravaMvInteg("Fornece", "000124", "A", *larga, "TFornece", conexao()); }), "(nenhum erro)");
  EXPECT_EQ(linhasMvInteg(), 1);
}

TEST_F(MvInteg, RecusasESemIntegracao)
{
  auto vazio = origemTipada("WHERE 1 = 0");
  TConsulta insercao(conexao());
  insercao.setSQL(kSqlInsereMvInteg);
  // The refusals share this ending; what comes before it names the component, whose type differs
  // by writer: TConsulta, TQuery or TTable.
  const QString fim = "\rNão será gerada a integração para este movimento.\rEntre em contado com o suporte.";
  EXPECT_EQ(mensagemDe([&] { PGravaMvIntegSql("DOCUPAG", "01", "I", *vazio, "QDocupag", insercao); }),
            "O componente TConsulta QDocupag está vazio!" + fim);
  EXPECT_EQ(mensagemDe([&] { PGravaMvIntegQuery("DOCUPAG", "01", "A", *vazio, "QDocupag", insercao); }),
            "O componente TQuery QDocupag está vazio!" + fim);
  EXPECT_EQ(mensagemDe([&] { PGravaMvInteg("DOCUPAG", "01", "I", *vazio, "TDocupag", conexao()); }),
            "O componente TTable TDocupag está vazio!" + fim);
  auto origem = origemTipada();
  // The source has a record here, so the key is the only reason left for the refusal.
  EXPECT_EQ(mensagemDe([&] { PGravaMvIntegSql("DOCUPAG", "01;;NF", "I", *origem, "QDocupag", insercao); }),
            "Componente QDocupag:\rChave inválida para o MvInteg\r01;;NF" + fim);
  EXPECT_EQ(linhasMvInteg(), 0);

  // A deletion of a record no longer there is still written.
  EXPECT_TRUE(PGravaMvIntegSql("DOCUPAG", "01;NF;9", "E", *vazio, "QDocupag", insercao));
  // First row of the test: the four refusals above, which share the insert query with this call,
  // wrote nothing.
  EXPECT_EQ(linhasMvInteg(), 1);

  // The writers check no switch: the callers decide whether a row is due.
  IntegracaoAtiva = false;
  EXPECT_TRUE(PGravaMvIntegSql("DOCUPAG", "01;NF;10", "I", *origem, "QDocupag", insercao));
  EXPECT_EQ(linhasMvInteg(), 2);
}

TEST_F(MvInteg, LetrasDeAcaoDoLog)
{
  struct Caso { const char* letra; const char* texto; const char* textoSql; };
  // Letters are case-sensitive, so "i" gives an empty text like the unknown "Z". T and M have a
  // text only in the SQL form, the one with the flag true.
  const Caso casos[] = {
    {"I", "Inclusão", "Inclusão"},       {"E", "Exclusão", "Exclusão"},       {"A", "Alteração", "Alteração"},
    {"D", "Desativou", "Desativou"},     {"L", "Liquidação", "Liquidação"},   {"P", "Protesto", "Protesto"},
    {"R", "Prorrogação", "Prorrogação"}, {"F", "Transferência", "Transferência"}, {"S", "Estorno", "Estorno"},
    {"C", "Liberacao", "Liberacao"},     {"X", "Erro na Gravação", "Erro na Gravação"},
    {"T", "", "Tomou ciência"},          {"M", "", "Marcou parâmetro"},   {"Z", "", ""},  {"i", "", ""},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(FTextoAcaoMovLog(c.letra, false), QString::fromUtf8(c.texto)) << c.letra;
    EXPECT_EQ(FTextoAcaoMovLog(c.letra, true), QString::fromUtf8(c.textoSql)) << c.letra;
  }
}

TEST_F(MvInteg, LinhasDeAuditoria)
{
  PGravaMovLog("docupag", "01NF123", "L", "Liquidação total", conexao());
  // Without a text for the letter the row is still written, with ACAO empty.
  PGravaMovLog("docupag", "01NF124", "T", "", conexao());  // a letter of the SQL form only
  TConsulta r(conexao());
  // Ordered by key so that 01NF123 is read first and 01NF124 after Next().
  r.setSQL("SELECT * FROM MOVLOG ORDER BY CHAVE");
  r.Open();
  ASSERT_EQ(r.RecordCount(), 2);
  EXPECT_EQ(r.FieldByName("NOMETAB").AsString(), "DOCUPAG");
  EXPECT_EQ(r.FieldByName("ACAO").AsString(), "Liquidação");
  EXPECT_EQ(r.FieldByName("USUARIO").AsString(), "JOAO");
  EXPECT_EQ(r.FieldByName("SISTEMA").AsString(), "PAG");
  EXPECT_EQ(r.FieldByName("OBSERVACAO").AsString(), "Liquidação total");
  EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(r.FieldByName("HORA").AsString()).hasMatch());
  EXPECT_LT(qAbs(r.FieldByName("DATA").AsDateTime().secsTo(QDateTime::currentDateTime())), 120);
  r.Next();
  EXPECT_EQ(r.FieldByName("ACAO").AsString(), "");

  // The SQL form writes only with PARACAD.USARLOG = "S", and leaves the query untouched otherwise.
  executar("UPDATE PARACAD SET USARLOG = 'N'");
  TConsulta q(conexao());
  q.setSQL("SELECT * FROM CADUSUA");
  // False tells the caller that nothing was written.
  EXPECT_FALSE(PGravaMovLogSql("MOVIPAG", "X1", "T", "", q));
  EXPECT_EQ(q.SQL().Text().trimmed(), "SELECT * FROM CADUSUA");
  executar("UPDATE PARACAD SET USARLOG = 'S'");
  EXPECT_TRUE(PGravaMovLogSql("MOVIPAG", "X1", "T", "nota", q));
  // Once it does write, the query holds the insert, and the caller's SELECT is gone.
  EXPECT_TRUE(q.SQL().Text().startsWith("Insert Into MovLog"));
  EXPECT_EQ(valor("SELECT ACAO FROM MOVLOG WHERE CHAVE = 'X1'").toString(), "Tomou ciência");
  // The SQL form stores today at midnight, while the row of PGravaMovLog above had the time of day
  // in DATA as well.
  EXPECT_EQ(valor("SELECT DATA FROM MOVLOG WHERE CHAVE = 'X1'").toDateTime(), QDate::currentDate().startOfDay());
}
