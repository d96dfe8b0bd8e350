// The procedures of the material movement ledger as the update installs
// them: which movements a reprocessing walks for each part of the key given,
// the running stock and average price, the exclusion of a movement, and the
// unit conversion of a material.
#include "UPassosAnterioresTeste.h"
#include "schema/steps/UMovimentosMateriais.h"

class ProcedimentosMvGeralMat : public PassosAnterioresTeste {
protected:
  void SetUp() override
  {
    PassosAnterioresTeste::SetUp();
    sql("INSERT INTO MATERIAIS (CODMAT, DESCRICAO) VALUES ('00000A', 'CHAPA');"
        "INSERT INTO MATERIAIS (CODMAT, DESCRICAO) VALUES ('00000B', 'PARAFUSO')");
  }
  // One movement through the recording procedure ("I", "A" or "E").
  void grava(const char* empresa, const char* mat, const char* data, const char* tipo, const char* doc, double quant,
             double custo, const char* operacao = "I")
  {
    sql(QStringLiteral("EXECUTE PROCEDURE PGRAVA_MVGERALMAT('%1', '%2', '000', '%3', 'F', '000007', '%4', '%5', %6, "
                       "%7, 0, '1', '%8')")
          .arg(QString::fromLatin1(empresa), QString::fromLatin1(mat), QString::fromLatin1(data),
               QString::fromLatin1(tipo), QString::fromLatin1(doc))
          .arg(quant)
          .arg(custo)
          .arg(QString::fromLatin1(operacao)));
  }
  // "stock|average|cost" of the material in branch 01.
  QString saldo(const char* mat)
  {
    return valor(QStringLiteral("SELECT CAST(ESTOQUE AS NUMERIC(9,2)) || '|' || CAST(PRECOMEDIO AS NUMERIC(9,2)) || "
                                "'|' || CAST(PRECOCUSTO AS NUMERIC(9,2)) FROM COMPMATERIAL WHERE CODEMPRESA = '01' "
                                "AND CODMAT = '%1'")
                   .arg(QString::fromLatin1(mat)));
  }
};

// The first part of the key that is missing decides what a reprocessing
// walks; a walk that finds nothing answers with one stop row where the
// procedure gives one.
TEST_F(ProcedimentosMvGeralMat, MovimentosQueOReprocessamentoPercorre)
{
  grava("01", "00000A", "2024-03-01", "01", "A1", 10, 3);
  grava("01", "00000A", "2024-03-02", "51", "A2", 4, 0);
  grava("01", "00000A", "2024-03-03", "01", "A3", 2, 5);
  grava("01", "00000B", "2024-03-01", "01", "B1", 1, 1);
  grava("02", "00000A", "2024-03-01", "01", "C1", 7, 2);
  const QString seqA2 = valor("SELECT SEQUENCIA FROM MVGERALMAT WHERE DOCUMENTO = 'A2'");

  const struct {
    const char* caso;
    QString argumentos;
    QString linhas; // documents walked, "|stop" for a stop row
  } casos[] = {
    {"sem filial: todos os movimentos, mesmo com material", "NULL, '00000A', '000', NULL", "A1,A2,A3,B1,C1"},
    {"sem material: a filial toda, mesmo com grade", "'01', NULL, '001', NULL", "A1,A2,A3,B1"},
    {"filial sem movimentos: parada", "'03', NULL, NULL, NULL", "|stop"},
    {"sem grade, a partir da data", "'01', '00000A', NULL, '2024-03-02'", "A2,A3"},
    {"sem data: a grade do material", "'01', '00000A', '000', NULL", "A1,A2,A3"},
    {"material sem movimentos, sem data: parada", "'01', '00000Z', '000', NULL", "|stop"},
    {"sem sequência: depois da data", "'01', '00000A', '000', '2024-03-02'", "A3"},
    {"sem sequência e nada depois: sem parada", "'01', '00000A', '000', '2024-03-03'", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const QString de = "PFILTRO_REPROCESSA_MVGERALMAT(" + c.argumentos + ", NULL, NULL, NULL, NULL, NULL, 'R')";
    const QString docs =
      valor("SELECT LIST(TRIM(D), ',') FROM (SELECT PSDOCUMENTO AS D FROM " + de +
            " WHERE PSSAIR = 0 ORDER BY PSCODEMPRESA, PSDOCUMENTO)");
    const QString paradas = valor("SELECT COUNT(*) FROM " + de + " WHERE PSSAIR = 1 AND PSDOCUMENTO IS NULL");
    EXPECT_EQ(docs + (paradas == "1" ? "|stop" : ""), c.linhas);
  }

  // A movement named by its key, from it on; an operation other than the
  // four, or a change without its branch, walks nothing.
  const struct {
    const char* caso;
    QString argumentos;
    QString linhas;
  } chaves[] = {
    {"alteração pela chave", "'01', '00000A', '000', '2024-03-02', 'F', '000007', '51', 'A2', NULL, 'A'", "A2,A3"},
    {"alteração pela sequência", "'01', '00000A', '000', '2024-03-02', NULL, NULL, NULL, NULL, " + seqA2 + ", 'A'",
     "A2,A3"},
    {"alteração sem filial", "NULL, '00000A', '000', '2024-03-02', 'F', '000007', '51', 'A2', NULL, 'A'", ""},
    {"operação desconhecida", "'01', '00000A', '000', '2024-03-02', 'F', '000007', '51', 'A2', NULL, 'X'", ""},
  };
  for (const auto& c : chaves) {
    SCOPED_TRACE(c.caso);
    EXPECT_EQ(valor("SELECT LIST(TRIM(D), ',') FROM (SELECT PSDOCUMENTO AS D FROM PFILTRO_REPROCESSA_MVGERALMAT(" +
                    c.argumentos + ") WHERE PSSAIR = 0 ORDER BY PSDOCUMENTO)"),
              c.linhas);
  }
}

// Entries move the average; an entry onto a negative stock takes its own
// cost; excluding the last movement leaves the state before it; a smaller
// exclusion keeps the movement with the difference; a reprocessing that
// finds nothing after the date zeroes the material.
TEST_F(ProcedimentosMvGeralMat, EstoqueEPrecoMedioDaCadeia)
{
  grava("01", "00000A", "2024-03-01", "01", "A1", 10, 3);
  grava("01", "00000A", "2024-03-02", "01", "A2", 10, 5);
  EXPECT_EQ(saldo("00000A").section('|', 0, 1), "20.00|4.00");
  grava("01", "00000A", "2024-03-02", "01", "A2", 10, 0, "E");
  EXPECT_EQ(saldo("00000A").section('|', 0, 1), "10.00|3.00");
  grava("01", "00000A", "2024-03-01", "01", "A1", 4, 0, "E");
  EXPECT_EQ(valor("SELECT CAST(QUANTIDADE AS NUMERIC(9,2)) FROM MVGERALMAT WHERE DOCUMENTO = 'A1'"), "6");
  EXPECT_EQ(saldo("00000A").section('|', 0, 0), "6.00");

  grava("01", "00000B", "2024-03-01", "51", "B1", 15, 0);
  grava("01", "00000B", "2024-03-02", "01", "B2", 20, 7);
  EXPECT_EQ(saldo("00000B").section('|', 0, 1), "5.00|7.00");

  sql("EXECUTE PROCEDURE PREPROCESSA_MVGERALMAT('01', '00000B', '000', '2024-03-02', NULL, NULL, NULL, NULL, NULL, "
      "'R')");
  EXPECT_EQ(saldo("00000B"), "0.00|0.00|0.00");
  // With a stop row nothing is written.
  sql("UPDATE COMPMATERIAL SET ESTOQUE = 9 WHERE CODMAT = '00000B'");
  sql("EXECUTE PROCEDURE PREPROCESSA_MVGERALMAT('01', '00000Z', '000', NULL, NULL, NULL, NULL, NULL, NULL, 'R')");
  EXPECT_EQ(saldo("00000B").section('|', 0, 0), "9.00");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM COMPMATERIAL WHERE CODMAT = '00000Z'"), "0");
}

// The output unit's quantity: multiplied or divided by the factor for an
// entry when asked; a factor of 0 leaves it; an unknown material is refused.
TEST_F(ProcedimentosMvGeralMat, ConversaoDeUnidade)
{
  const struct {
    const char* fator;
    const char* multDivide;
    const char* tipo;
    const char* converte;
    const char* quantidade;
  } casos[] = {
    {"6", "M", "01", "S", "12.00"}, {"4", "D", "01", "S", "0.50"}, {"0", "M", "01", "S", "2.00"},
    {"6", "M", "51", "S", "2.00"},  {"6", "M", "01", "N", "2.00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.fator) + c.multDivide + c.tipo + c.converte);
    sql(QStringLiteral("UPDATE MATERIAIS SET FATORCONVERSAO = %1, MULTDIVIDE = '%2' WHERE CODMAT = '00000A'")
          .arg(QString::fromLatin1(c.fator), QString::fromLatin1(c.multDivide)));
    EXPECT_EQ(valor(QStringLiteral("SELECT CAST(PSQUANTIDADE AS NUMERIC(9,2)) || '|' || PSUNIDADESAIDA FROM "
                                   "PCONV_QUANT_UNID('00000A', 2, 'CX', '%1', '%2')")
                      .arg(QString::fromLatin1(c.tipo), QString::fromLatin1(c.converte))),
              QString::fromLatin1(c.quantidade) + "|CX");
  }
  try {
    valor("SELECT PSQUANTIDADE FROM PCONV_QUANT_UNID('00000Z', 2, 'CX', '01', 'S')");
    ADD_FAILURE() << "material desconhecido aceito";
  } catch (const EErro& e) {
    EXPECT_TRUE(e.mensagem().contains(kExcecaoCodMatNaoCadastrado)) << e.mensagem().toStdString();
  }
}
