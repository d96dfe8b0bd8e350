// The materials and purchasing steps of the older list (entries 27 to 35) on
// the test's database (created from nothing, so each of them has run), the
// objects they install and the triggers that carry invoice quantities to the
// purchase orders and remove the orders' payable forecasts.
#include "UEsquemaTeste.h"
#include "UFalhaEmCadaComando.h"
#include "UFormatoDicionario.h"
#include "UInvariantesFinanceiros.h"
#include "UOutraEstacao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UPassosCompras.h"
#include <atomic>
#include <thread>

namespace {

QList<TEntradaListaAnterior> entradasCompras(int de, int ate)
{
  QList<TEntradaListaAnterior> r;
  for (int p = de; p <= ate; ++p) r << FListaAnterior()[p - 1];
  return r;
}

} // namespace

class PassosCompras : public EsquemaTeste {
protected:
  void roda(int de, int ate)
  {
    TAtualizaBaseDados m(cn(), {}, [this](const QString& t, const QString& d) { erros << t + " | " + d; }, true);
    m.setLista(entradasCompras(de, ate));
    m.PExecutaAtualizacaoAnterior();
    TUtilsAtualizaBD(cn(), {}, {}, true).PLiberaTravaAtualizacao();
  }
  void pendente(int posicao)
  {
    sql("DELETE FROM SCRIPTS WHERE SCRIPT = '" + QString::fromUtf8(FListaAnterior()[posicao - 1].nome) + "'");
  }
  bool gravado(int posicao)
  {
    return valor("SELECT COUNT(*) FROM SCRIPTS WHERE SCRIPT = '" +
                 QString::fromUtf8(FListaAnterior()[posicao - 1].nome) + "'") == "1";
  }
  QStringList linhas(const QString& consulta) { return teste::linhasConsulta(cn(), consulta); }
  double numero(const QString& consulta) { return valor(consulta).toDouble(); }

  // A material order "000010" of supplier F1 with one item, an invoice of it
  // and the order's forecasts: two of F1 and one of supplier F2 that shares
  // the order's number, each with its entry movement.
  void ordemMaterialComPrevisoes()
  {
    sql("INSERT INTO OCCABECMAT (NUMEROOC, CODEMPRESA, CODCOMPRADOR, CODFORNEC, DT_EMISSAO) "
        "VALUES ('000010', '01', '001', 'F1', '2024-05-02');"
        "INSERT INTO OCITENSMAT (NUMEROOC, CODEMPRESA, CODITEM, TIPOITEM, CODGRADE, DT_ENTREGA, QUANTIDADE) "
        "VALUES ('000010', '01', 'MAT1', 'M', '0000', '2024-05-10', 10);"
        "INSERT INTO NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF, NUMEROOC) VALUES ('01', 'F1', '0000001', '000010');"
        "INSERT INTO NFENTRCMAT (CODEMPRESA, CODFORNEC, NUMERONF, NUMEROOC) VALUES ('01', 'F1', '0000002', '000010')");
    for (const char* d : {"F1|000010/1", "F1|000010/2", "F2|000010/1"}) {
      const QStringList p = QString::fromLatin1(d).split('|');
      sql("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, VALORDOCTO, VALORPAGO, SITUACAO, "
          "DT_VENCIMENTO) VALUES ('01', 'OM', '" + p[1] + "', '" + p[0] + "', 'NO" + p[1].right(1) + p[0] +
          "', 100, 0, '1', '2024-06-01');"
          "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, VALORMOV) "
          "VALUES ('01', 'OM', '" + p[1] + "', '" + p[0] + "', 'NO" + p[1].right(1) + p[0] + "', '1', 100)");
    }
  }
  QStringList previsoes()
  {
    return linhas("SELECT TRIM(D.CODFORNEC) || ':' || TRIM(D.CODDOCTO) || ':' || (SELECT COUNT(*) FROM MOVIPAG M "
                  "WHERE M.CODEMPRESA = D.CODEMPRESA AND M.TIPODOCTO = D.TIPODOCTO AND M.CODDOCTO = D.CODDOCTO AND "
                  "M.CODFORNEC = D.CODFORNEC) FROM DOCUPAG D WHERE D.TIPODOCTO = 'OM' ORDER BY 1");
  }
};

// COMPRAS 14.07 on a database without the purchase-order controls: the
// parameters and the orders get them, the rows there take the defaults.
TEST_F(PassosCompras, Compras1407ControlesDaOrdemDeCompra)
{
  for (const char* c : {"PARACMP DROP CONTROLAR_OC", "PARACMP DROP OCDTENTREGAUNICA", "OCCABEC DROP VEZESIMPRESSO",
                        "OCCABEC DROP EXCLUIDO", "OCCABEC DROP DATAENTREGA"})
    sql("ALTER TABLE " + QString::fromLatin1(c));
  sql("INSERT INTO OCCABEC (NUMEROOC, CODEMPRESA) VALUES ('00001407', '01')");
  if (valor("SELECT COUNT(*) FROM PARACMP") == "0") sql("INSERT INTO PARACMP (CODEMPRESA) VALUES ('01')");
  pendente(35);
  roda(35, 35);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(35));
  EXPECT_EQ(linhas("SELECT TRIM(RDB$RELATION_NAME) || '.' || TRIM(RDB$FIELD_NAME) || ' ' || TRIM(RDB$FIELD_SOURCE) "
                   "|| ' ' || COALESCE(RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS WHERE RDB$FIELD_NAME IN "
                   "('CONTROLAR_OC', 'OCDTENTREGAUNICA', 'VEZESIMPRESSO', 'EXCLUIDO', 'DATAENTREGA') AND "
                   "RDB$RELATION_NAME IN ('PARACMP', 'OCCABEC') ORDER BY RDB$RELATION_NAME DESC, RDB$FIELD_POSITION"),
            QStringList({"PARACMP.CONTROLAR_OC VARCHAR1 0", "PARACMP.OCDTENTREGAUNICA VARCHAR1 0",
                         "OCCABEC.VEZESIMPRESSO INTEIRO 0", "OCCABEC.EXCLUIDO VARCHAR1 0",
                         "OCCABEC.DATAENTREGA DATA 0"}));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARACMP WHERE CONTROLAR_OC IS DISTINCT FROM 'N' OR "
                  "OCDTENTREGAUNICA IS DISTINCT FROM 'N'"),
            "0");
  EXPECT_EQ(valor("SELECT VEZESIMPRESSO || '/' || COALESCE(EXCLUIDO, '-') || '/' || COALESCE(DATAENTREGA, '-') "
                  "FROM OCCABEC WHERE NUMEROOC = '00001407'"),
            "0/-/-");
}

// A database created from nothing went through these steps; running them
// again changes nothing.
TEST_F(PassosCompras, BancoNovoTemAsEtapasERepeteSemMudar)
{
  for (int p = 27; p <= 35; ++p) EXPECT_TRUE(gravado(p)) << FListaAnterior()[p - 1].nome;
  for (const QString& o : FObjetosCompras())
    EXPECT_EQ(valor("SELECT (SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = '" + o +
                    "') + (SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = '" + o + "') FROM RDB$DATABASE"),
              "1")
      << o.toStdString();
  // The newer list rewrites two of their triggers (ATUALOCITENS_A and _E):
  // a first run puts back the texts of these steps, a second must change
  // nothing.
  for (int p = 27; p <= 35; ++p) pendente(p);
  roda(27, 35);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  const QString antes = retrato();
  for (int p = 27; p <= 35; ++p) pendente(p);
  roda(27, 35);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  for (int p = 27; p <= 35; ++p) EXPECT_TRUE(gravado(p));
  const QString depois = retrato();
  EXPECT_TRUE(depois == antes);
  if (depois != antes) {
    const QStringList a = antes.split('\n'), d = depois.split('\n');
    for (qsizetype i = 0; i < qMax(a.size(), d.size()); ++i)
      if (a.value(i) != d.value(i)) {
        ADD_FAILURE() << a.value(i).toStdString() << "  <>  " << d.value(i).toStdString();
        break;
      }
  }
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty()) << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
  // The materials' movement numbering is made with its default, and no row.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM NMVGERALMAT"), "0");
  EXPECT_TRUE(valor("SELECT RDB$DEFAULT_SOURCE FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'NMVGERALMAT' AND "
                    "RDB$FIELD_NAME = 'SEQUENCIA'")
                .contains('1'));
  // The catalogue hands the message back as its bytes.
  EXPECT_EQ(QString::fromUtf8(valor("SELECT RDB$MESSAGE FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = "
                                    "'NAO_ENCONTROU_MVGERALMAT'")
                                .toLatin1()),
            QString::fromUtf8("Exceção MvGeralMat01: Não encontrou a movimentação na MvGeralMat !"));
}

// Rows that break a new key: reported, the step stays pending and completes
// once they are mended; a placeholder code that exists keeps its row.
TEST_F(PassosCompras, ChaveQuebradaDeixaPendenteEAvulsosExistentesFicam)
{
  sql("ALTER TABLE LOTESMAT DROP CONSTRAINT " + valor("SELECT RDB$CONSTRAINT_NAME FROM RDB$RELATION_CONSTRAINTS WHERE "
                                                      "RDB$RELATION_NAME = 'LOTESMAT' AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"));
  sql("INSERT INTO LOTESMAT (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODMAT, CODLOTE, QUANTIDADE) "
      "VALUES ('01', '01', 'F1', 'D1', 'MAT1', 'L1', 1);"
      "INSERT INTO LOTESMAT (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODMAT, CODLOTE, QUANTIDADE) "
      "VALUES ('01', '01', 'F1', 'D1', 'MAT1', 'L1', 2)");
  pendente(27);
  roda(27, 27);
  EXPECT_FALSE(gravado(27));
  EXPECT_TRUE(erros.join('\n').contains("LOTESMAT")) << erros.join('\n').toStdString();
  sql("DELETE FROM LOTESMAT WHERE QUANTIDADE = 2");
  erros.clear();
  roda(27, 27);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(27));

  sql("UPDATE MATERIAIS SET DESCRICAO = 'MEU MATERIAL' WHERE CODMAT = 'M00002';"
      "DELETE FROM MATERIAIS WHERE CODMAT IN ('M00001', 'M00030')");
  pendente(28);
  roda(28, 28);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MATERIAIS WHERE CODMAT BETWEEN 'M00001' AND 'M00030'"), "30");
  EXPECT_EQ(valor("SELECT DESCRICAO FROM MATERIAIS WHERE CODMAT = 'M00002'"), "MEU MATERIAL");
  EXPECT_EQ(valor("SELECT DESCRICAO || '|' || UNIDADEENT || '|' || UNIDADESAIDA || '|' || ATIVO FROM MATERIAIS "
                  "WHERE CODMAT = 'M00030'"),
            "~MATERIAL AVULSO 30|UN|UN|S");
}

// The technical sheets, the ledger's numbering and shift mark, the average
// cost and the unit conversion of the materials structure.
TEST_F(PassosCompras, EstruturaDeMateriais)
{
  sql("INSERT INTO FICHATECC (CODPROD, CODGRADE) VALUES ('P1', NULL);"
      "INSERT INTO FICHATECI (CODPROD, CODGRADE, CODITEM, TIPOITEM) VALUES ('P1', NULL, 'MAT1', 'M')");
  EXPECT_EQ(valor("SELECT CODGRADE FROM FICHATECC WHERE CODPROD = 'P1'"), "0000");
  EXPECT_EQ(valor("SELECT CODGRADE FROM FICHATECI WHERE CODPROD = 'P1'"), "0000");

  sql("INSERT INTO MATERIAIS (CODMAT, DESCRICAO, FATORCONVERSAO, MULTDIVIDE) VALUES ('MAT1', 'CHAPA', 0, 'M');"
      "INSERT INTO MATERIAIS (CODMAT, DESCRICAO, FATORCONVERSAO, MULTDIVIDE) VALUES ('MAT2', 'CAIXA', 12, 'M')");
  const char* mov = "INSERT INTO MVGERALMAT (CODEMPRESA, TIPOAGENTE, CODIGOAGENTE, DOCUMENTO, CODMAT, CODGRADE, "
                    "DT_MOVIMENTO, TIPOMOV, QUANTIDADE, PRECOCUSTO, TURNO, SEQUENCIA) VALUES ('01', 'F', 'F1', '%1', "
                    "'MAT1', '000', '2024-05-0%2', '01', 10, %3, 'A', %4)";
  // The numbers the writer gives are not kept: the generator numbers them.
  sql(QString::fromLatin1(mov).arg("D1", "1", "3", "999999"));
  sql(QString::fromLatin1(mov).arg("D2", "2", "5", "7"));
  const QStringList seq = linhas("SELECT SEQUENCIA FROM MVGERALMAT WHERE CODMAT = 'MAT1' ORDER BY DOCUMENTO");
  ASSERT_EQ(seq.size(), 2);
  EXPECT_EQ(seq[1].toLongLong(), seq[0].toLongLong() + 1);
  EXPECT_NEAR(numero("SELECT PRECOMEDIO FROM COMPMATERIAL WHERE CODEMPRESA = '01' AND CODMAT = 'MAT1'"), 4.0, 1e-9);
  EXPECT_NEAR(numero("SELECT ESTOQUE FROM COMPMATERIAL WHERE CODEMPRESA = '01' AND CODMAT = 'MAT1'"), 20.0, 1e-9);
  // The mark "%" touches a movement without walking the chain: the shift stays.
  sql("UPDATE MVGERALMAT SET TURNO = '%', QUANTIDADE = 50 WHERE DOCUMENTO = 'D1'");
  EXPECT_EQ(valor("SELECT TURNO FROM MVGERALMAT WHERE DOCUMENTO = 'D1'"), "A");
  EXPECT_NEAR(numero("SELECT ESTOQUE FROM COMPMATERIAL WHERE CODEMPRESA = '01' AND CODMAT = 'MAT1'"), 20.0, 1e-9);
  // A movement stored with the mark is touched the same way, once.
  sql(QString::fromLatin1(mov).arg("D3", "3", "5", "0").replace("'A'", "'%'"));
  EXPECT_NEAR(numero("SELECT ESTOQUE FROM COMPMATERIAL WHERE CODEMPRESA = '01' AND CODMAT = 'MAT1'"), 30.0, 1e-9);
  sql("UPDATE MVGERALMAT SET TURNO = '%', QUANTIDADE = 40 WHERE DOCUMENTO = 'D3'");
  EXPECT_EQ(valor("SELECT TURNO FROM MVGERALMAT WHERE DOCUMENTO = 'D3'"), "%");
  EXPECT_NEAR(numero("SELECT ESTOQUE FROM COMPMATERIAL WHERE CODEMPRESA = '01' AND CODMAT = 'MAT1'"), 30.0, 1e-9);

  const auto conv = [this](const char* mat, const char* tipo) {
    return valor(QStringLiteral("SELECT PSQUANTIDADE FROM PCONV_QUANT_UNID('%1', 2, 'UN', '%2', 'S')").arg(mat, tipo))
      .toDouble();
  };
  EXPECT_NEAR(conv("MAT1", "01"), 2.0, 1e-9) << "fator 0: sem conversão";
  EXPECT_NEAR(conv("MAT2", "01"), 24.0, 1e-9);
  EXPECT_NEAR(conv("MAT2", "55"), 2.0, 1e-9) << "saídas não convertem";
  EXPECT_TRUE(mensagemDe([&] { conv("NAOHA", "01"); }).contains("NAO_ACHOU_CODMAT"));

  // The lot write-offs: 8 over two lots of 5 gives 5 and 3; deleting it
  // gives everything back.
  for (const char* doc : {"E1", "E2"})
    sql(QStringLiteral("INSERT INTO LOTESMAT (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODMAT, CODLOTE, QUANTIDADE) "
                       "VALUES ('01', '01', 'F1', '%1', 'MAT1', 'L1', 5)").arg(doc));
  sql("INSERT INTO LOTEMOVBAIXAMAT (CODEMPRESA, TIPOMOV, DOCUMENTO, CODMAT, CODLOTE, QUANTIDADE) "
      "VALUES ('01', '55', 'S1', 'MAT1', 'L1', 8)");
  EXPECT_EQ(linhas("SELECT CAST(QTDEBAIXADA AS INTEGER) FROM LOTESMAT WHERE CODLOTE = 'L1' ORDER BY DOCUMENTO"),
            QStringList({"5", "3"}));
  sql("UPDATE LOTEMOVBAIXAMAT SET QUANTIDADE = 10 WHERE DOCUMENTO = 'S1'");
  EXPECT_EQ(linhas("SELECT CAST(QTDEBAIXADA AS INTEGER) FROM LOTESMAT WHERE CODLOTE = 'L1' ORDER BY DOCUMENTO"),
            QStringList({"5", "5"}));
  sql("DELETE FROM LOTEMOVBAIXAMAT WHERE DOCUMENTO = 'S1'");
  EXPECT_EQ(linhas("SELECT CAST(QTDEBAIXADA AS INTEGER) FROM LOTESMAT WHERE CODLOTE = 'L1' ORDER BY DOCUMENTO"),
            QStringList({"0", "0"}));
  // A deletion gives back from the last lot row of the key first, each row
  // at most what it has written off.
  const char* baixa = "INSERT INTO LOTEMOVBAIXAMAT (CODEMPRESA, TIPOMOV, DOCUMENTO, CODMAT, CODLOTE, QUANTIDADE) "
                      "VALUES ('01', '55', '%1', 'MAT1', 'L1', %2)";
  sql(QString::fromLatin1(baixa).arg("S1", "8"));
  sql(QString::fromLatin1(baixa).arg("S2", "1"));
  EXPECT_EQ(linhas("SELECT CAST(QTDEBAIXADA AS INTEGER) FROM LOTESMAT WHERE CODLOTE = 'L1' ORDER BY DOCUMENTO"),
            QStringList({"5", "4"}));
  sql("DELETE FROM LOTEMOVBAIXAMAT WHERE DOCUMENTO = 'S1'");
  EXPECT_EQ(linhas("SELECT CAST(QTDEBAIXADA AS INTEGER) FROM LOTESMAT WHERE CODLOTE = 'L1' ORDER BY DOCUMENTO"),
            QStringList({"1", "0"}));
}

// A change of the materials structure that fails is reported and ends the
// routine without raising: what comes after it (here the ledger's triggers)
// waits for a run once the rows are mended.
TEST_F(PassosCompras, EstruturaDeMateriaisParaNaPrimeiraFalha)
{
  sql("ALTER TABLE COMPMATERIAL DROP CONSTRAINT " +
      valor("SELECT RDB$CONSTRAINT_NAME FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = 'COMPMATERIAL' AND "
            "RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"));
  sql("INSERT INTO COMPMATERIAL (CODEMPRESA, CODMAT, ESTOQUE) VALUES ('01', 'MAT9', 1);"
      "INSERT INTO COMPMATERIAL (CODEMPRESA, CODMAT, ESTOQUE) VALUES ('01', 'MAT9', 2);"
      "DROP TRIGGER MVGERALMAT_BI0");
  const auto gatilho = [this] {
    return valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'MVGERALMAT_BI0'");
  };
  const auto estrutura = [this] {
    TAtualizaBaseDados m(cn(), {}, [this](const QString& t, const QString& d) { erros << t + " | " + d; }, true);
    PCriaEstruturaMateriais(m);
  };
  EXPECT_NO_THROW(estrutura());
  EXPECT_TRUE(erros.join('\n').contains("COMPMATERIAL")) << erros.join('\n').toStdString();
  EXPECT_EQ(gatilho(), "0");
  EXPECT_FALSE(cn()->emTransacao());
  sql("DELETE FROM COMPMATERIAL WHERE CODMAT = 'MAT9' AND ESTOQUE = 2");
  erros.clear();
  EXPECT_NO_THROW(estrutura());
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(gatilho(), "1");
  EXPECT_FALSE(valor("SELECT RDB$CONSTRAINT_NAME FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = "
                     "'COMPMATERIAL' AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'").isEmpty());
}

// Order numbering and the per-branch closing check.
TEST_F(PassosCompras, NumeracaoEConferenciaDeOrdens)
{
  for (const char* g : {"G_NUMEROOC", "G_NUMEROOCMAT"})
    EXPECT_GE(valor(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(g)).toLongLong(), 1) << g;
  sql("SET GENERATOR G_NUMEROOC TO 0");
  pendente(28);
  roda(28, 28);
  EXPECT_EQ(valor("SELECT GEN_ID(G_NUMEROOC, 0) FROM RDB$DATABASE"), "1");
  // An executable procedure's outputs, "|" between them ("nulo" for a null).
  const auto executa = [this](const QString& chamada) {
    TConsulta q(cn());
    q.setSQL("EXECUTE PROCEDURE " + chamada);
    q.Open();
    QStringList r;
    for (int i = 0; i < q.FieldCount(); ++i)
      r << (q.Fields(i).IsNull() ? QStringLiteral("nulo") : q.Fields(i).AsString().trimmed());
    q.Close();
    if (cn()->emTransacao()) cn()->confirmar();
    return r.join('|');
  };
  const auto numero = [&](const char* procedure) { return executa(QString::fromLatin1(procedure)).toLongLong(); };
  EXPECT_EQ(numero("GETNUMEROOC"), 2);
  const qint64 a = numero("GETNUMEROOCMAT");
  EXPECT_EQ(numero("GETNUMEROOCMAT"), a + 1);
  // A generator above 1 keeps its value; a numbering procedure that exists
  // keeps its body, the closing check is made again with its own.
  sql("SET GENERATOR G_NUMEROOCMAT TO 57|"
      "ALTER PROCEDURE GETNUMEROOC RETURNS (NUM INTEGER) AS BEGIN NUM = 99; END|"
      "ALTER PROCEDURE CONFEREOCFECHADAPOREMPRESA (VCODEMPRESA CHAR(2), VNUMEROOC CHAR(6)) "
      "RETURNS (VFECHADO CHAR(1), VTOTALEMPRESA DOUBLE PRECISION) AS BEGIN VFECHADO = 'X'; END",
      QStringLiteral("|"));
  pendente(28);
  roda(28, 28);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT GEN_ID(G_NUMEROOCMAT, 0) FROM RDB$DATABASE"), "57");
  EXPECT_EQ(numero("GETNUMEROOC"), 99);
  EXPECT_EQ(linhas("SELECT TRIM(P.RDB$PARAMETER_NAME) || ':' || P.RDB$PARAMETER_TYPE || ':' || F.RDB$FIELD_TYPE || ':' "
                   "|| COALESCE(F.RDB$CHARACTER_LENGTH, 0) FROM RDB$PROCEDURE_PARAMETERS P JOIN RDB$FIELDS F ON "
                   "F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE WHERE P.RDB$PROCEDURE_NAME = 'CONFEREOCFECHADAPOREMPRESA' "
                   "ORDER BY P.RDB$PARAMETER_TYPE, P.RDB$PARAMETER_NUMBER"),
            QStringList({"VCODEMPRESA:0:14:2", "VNUMEROOC:0:14:6", "VFECHADO:1:14:1", "VTOTALEMPRESA:1:27:0"}));

  const auto confere = [&](const char* empresa) {
    return executa(QStringLiteral("CONFEREOCFECHADAPOREMPRESA('%1', '000001')").arg(empresa));
  };
  sql("INSERT INTO OCCABEC (NUMEROOC, CODEMPRESA, CODCOMPRADOR, CODFORNEC, DT_EMISSAO) "
      "VALUES ('000001', '01', '001', 'F1', '2024-05-02');"
      "INSERT INTO OCITENS (NUMEROOC, CODEMPRESA, ITEM, CODITEM, TIPOITEM, CODGRADE, DT_ENTREGA, QUANTIDADE, PRECOUNIT, "
      "ALIQIPI, QUANTENTREGUE) VALUES ('000001', '01', '001', 'P1', 'P', '0000', '2024-05-10', 2, 10, 10, 1)");
  EXPECT_EQ(confere("02"), "Z|nulo");
  EXPECT_EQ(confere("01").section('|', 0, 0), "N");
  EXPECT_NEAR(confere("01").section('|', 1).toDouble(), 22.0, 1e-9);
  sql("UPDATE OCITENS SET QUANTENTREGUE = 2");
  EXPECT_EQ(confere("01"), "S|nulo");
}

// Product invoices carry their quantities to the order items and close the
// orders; the first item of an order with forecasts removes them.
TEST_F(PassosCompras, NotaDeProdutosNaOrdemDeCompra)
{
  sql("INSERT INTO OCCABEC (NUMEROOC, CODEMPRESA, CODCOMPRADOR, CODFORNEC, DT_EMISSAO, TEMPREVPAG, NUMORD) "
      "VALUES ('000001', '01', '001', 'F1', '2024-05-02', 'S', 'PREV1');"
      "INSERT INTO OCITENS (NUMEROOC, CODEMPRESA, ITEM, CODITEM, TIPOITEM, CODGRADE, DT_ENTREGA, QUANTIDADE) "
      "VALUES ('000001', '01', '001', 'P1', 'P', '0000', '2024-05-10', 10);"
      "INSERT INTO OCITENS (NUMEROOC, CODEMPRESA, ITEM, CODITEM, TIPOITEM, CODGRADE, DT_ENTREGA, QUANTIDADE, "
      "QUANTENTREGUE) VALUES ('000001', '01', '002', 'P2', 'P', '0000', '2024-05-10', 10, 10);"
      "INSERT INTO NFENTRC (CODEMPRESA, NUMERONF, CODFORNEC, NUMEROOC) VALUES ('01', '000000001', 'F1', '000001');"
      "INSERT INTO NFENTRC (CODEMPRESA, NUMERONF, CODFORNEC, NUMEROOC) VALUES ('01', '000000002', 'F1', '')");
  for (const char* f : {"F1", "F2"})
    sql(QStringLiteral("INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, VALORDOCTO, VALORPAGO, "
                       "SITUACAO, DT_VENCIMENTO) VALUES ('01', 'PR', 'PREV1/1', '%1', 'PREV1', 100, 0, '1', '2024-06-01');"
                       "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, VALORMOV) "
                       "VALUES ('01', 'PR', 'PREV1/1', '%1', 'PREV1', '1', 100)").arg(f));
  const auto entregue = [this] { return valor("SELECT COALESCE(QUANTENTREGUE, -1) FROM OCITENS WHERE CODITEM = 'P1'"); };
  // The order moves by the quantity in the order's unit (QTDUNIDSAIDA).
  const char* item = "INSERT INTO NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, ID_ITEM, QUANTIDADE, "
                     "QTDUNIDSAIDA) VALUES ('01', '%1', 'F1', 'P1', '0000', %2, %3, %3)";
  sql(QString::fromLatin1(item).arg("000000002", "1", "7"));
  EXPECT_EQ(entregue().toDouble(), 0.0) << "nota sem ordem não mexe na ordem";
  EXPECT_EQ(valor("SELECT COUNT(*) FROM DOCUPAG WHERE NUMORD = 'PREV1'"), "2");
  sql(QString::fromLatin1(item).arg("000000001", "2", "4"));
  EXPECT_EQ(entregue().toDouble(), 4.0);
  // Only the order supplier's forecast goes, with its movement.
  EXPECT_EQ(linhas("SELECT TRIM(CODFORNEC) FROM DOCUPAG WHERE NUMORD = 'PREV1'"), QStringList{"F2"});
  EXPECT_EQ(linhas("SELECT TRIM(CODFORNEC) FROM MOVIPAG WHERE NUMORD = 'PREV1'"), QStringList{"F2"});
  EXPECT_EQ(valor("SELECT FECHADO FROM OCCABEC WHERE NUMEROOC = '000001'"), "N");
  sql("UPDATE NFENTRI SET QUANTIDADE = 6, QTDUNIDSAIDA = 6 WHERE ID_ITEM = 2");
  EXPECT_EQ(entregue().toDouble(), 6.0);
  sql("UPDATE NFENTRI SET QUANTIDADE = 10, QTDUNIDSAIDA = 10 WHERE ID_ITEM = 2");
  EXPECT_EQ(valor("SELECT FECHADO FROM OCCABEC WHERE NUMEROOC = '000001'"), "S");
  sql("DELETE FROM NFENTRI WHERE ID_ITEM = 2");
  EXPECT_EQ(entregue().toDouble(), 0.0);
  EXPECT_EQ(valor("SELECT FECHADO FROM OCCABEC WHERE NUMEROOC = '000001'"), "N");
  // Another item of the order without a delivered quantity keeps it open,
  // whatever this one reaches.
  sql(QString::fromLatin1(item).arg("000000001", "3", "10"));
  EXPECT_EQ(valor("SELECT FECHADO FROM OCCABEC WHERE NUMEROOC = '000001'"), "S");
  sql("UPDATE OCITENS SET QUANTENTREGUE = NULL WHERE CODITEM = 'P2'");
  EXPECT_EQ(valor("SELECT FECHADO FROM OCCABEC WHERE NUMEROOC = '000001'"), "N");
  sql("UPDATE NFENTRI SET QUANTIDADE = 12, QTDUNIDSAIDA = 12 WHERE ID_ITEM = 3");
  EXPECT_EQ(entregue().toDouble(), 12.0);
  EXPECT_EQ(valor("SELECT FECHADO FROM OCCABEC WHERE NUMEROOC = '000001'"), "N");
}

// Material invoices: the order item's delivered quantity, the forecasts of
// the order's own supplier only (each document with its movements), the
// order's closing flag; the payables rules hold after it.
TEST_F(PassosCompras, NotaDeMateriaisRemovePrevisoesDoFornecedorDaOrdem)
{
  ordemMaterialComPrevisoes();
  sql("INSERT INTO NFENTRIMAT (CODEMPRESA, CODFORNEC, NUMERONF, CODMAT, QUANTIDADE) "
      "VALUES ('01', 'F1', '0000001', 'MAT1', 4)");
  EXPECT_EQ(previsoes(), QStringList{"F2:000010/1:1"});
  EXPECT_EQ(numero("SELECT QUANTENTREGUE FROM OCITENSMAT WHERE NUMEROOC = '000010'"), 4.0);
  EXPECT_EQ(valor("SELECT FECHADO FROM OCCABECMAT WHERE NUMEROOC = '000010'"), "N");
  // A second invoice of the order finds nothing left to remove.
  sql("INSERT INTO NFENTRIMAT (CODEMPRESA, CODFORNEC, NUMERONF, CODMAT, QUANTIDADE) "
      "VALUES ('01', 'F1', '0000002', 'MAT1', 6)");
  EXPECT_EQ(previsoes(), QStringList{"F2:000010/1:1"});
  EXPECT_EQ(numero("SELECT QUANTENTREGUE FROM OCITENSMAT WHERE NUMEROOC = '000010'"), 10.0);
  EXPECT_EQ(valor("SELECT FECHADO FROM OCCABECMAT WHERE NUMEROOC = '000010'"), "S");
  sql("UPDATE NFENTRIMAT SET QUANTIDADE = 5 WHERE NUMERONF = '0000002'");
  EXPECT_EQ(numero("SELECT QUANTENTREGUE FROM OCITENSMAT WHERE NUMEROOC = '000010'"), 9.0);
  sql("DELETE FROM NFENTRIMAT WHERE NUMERONF = '0000001'");
  EXPECT_EQ(numero("SELECT QUANTENTREGUE FROM OCITENSMAT WHERE NUMEROOC = '000010'"), 5.0);
  // The item being changed is measured against its quantity before the change.
  const struct {
    const char* mudanca;
    const char* fechado;
  } fechamentos[] = {
    {"QUANTENTREGUE = 10", "S"},
    {"QUANTIDADE = 20", "S"},
    {"ORDEM = '1'", "N"},
    {"QUANTIDADE = 10", "N"},
    {"ORDEM = '2'", "S"},
  };
  for (const auto& f : fechamentos) {
    sql(QStringLiteral("UPDATE OCITENSMAT SET %1 WHERE NUMEROOC = '000010'").arg(QLatin1String(f.mudanca)));
    EXPECT_EQ(valor("SELECT FECHADO FROM OCCABECMAT WHERE NUMEROOC = '000010'"), f.fechado) << f.mudanca;
  }
  teste::verificaInvariantesFinanceiros(cn());
}

// An invoice item whose insertion fails at any statement leaves the order
// and its forecasts as they were.
TEST_F(PassosCompras, FalhaNaEntradaDoItemMantemAsPrevisoes)
{
  ordemMaterialComPrevisoes();
  std::unique_ptr<TConexaoBanco> leitura(teste::outraConexao(caminhoBanco(), QStringLiteral("Leitura")));
  leitura->conectar();
  const auto r = teste::falhaEmCadaComando(
    leitura.get(), {"DOCUPAG", "MOVIPAG", "OCITENSMAT", "NFENTRIMAT"}, [this] {
      cn()->iniciarTransacao();
      try {
        TConsulta q(cn());
        q.setSQL("INSERT INTO NFENTRIMAT (CODEMPRESA, CODFORNEC, NUMERONF, CODMAT, QUANTIDADE) "
                 "VALUES ('01', 'F1', '0000001', 'MAT1', 4)");
        q.ExecSQL();
        cn()->confirmar();
      } catch (const EErro&) {
        cn()->cancelar();
        throw;
      }
    });
  EXPECT_TRUE(r.problemas.isEmpty()) << r.problemas.join('\n').toStdString();
  EXPECT_GE(r.comandos, 2);
  EXPECT_EQ(previsoes(), QStringList{"F2:000010/1:1"});
  leitura->desconectar();
}

// Two invoices of one order entered at once on two workstations: the first
// removes the forecasts; the second, which waited for it, is refused whole
// or finds nothing left, and entered again it completes the order. No
// movement is ever left without its document.
TEST_F(PassosCompras, DuasNotasDaOrdemAoMesmoTempo)
{
  ordemMaterialComPrevisoes();
  const auto insereItem = [](TConexaoBanco* c, const char* nota, int quantidade) {
    TConsulta q(c);
    q.setSQL(QStringLiteral("INSERT INTO NFENTRIMAT (CODEMPRESA, CODFORNEC, NUMERONF, CODMAT, QUANTIDADE) "
                            "VALUES ('01', 'F1', '%1', 'MAT1', %2)")
               .arg(QString::fromLatin1(nota))
               .arg(quantidade));
    q.ExecSQL();
  };
  std::unique_ptr<TConexaoBanco> outra(teste::outraConexao(caminhoBanco(), QStringLiteral("CnOutraEstacao")));
  outra->conectar();
  outra->iniciarTransacao();
  insereItem(outra.get(), "0000001", 4);
  std::atomic<bool> viu{false};
  std::thread confirma([&] { teste::confirmaQuandoEsperar(caminhoBanco(), "NFENTRIMAT", outra.get(), viu); });
  bool recusada = false;
  cn()->iniciarTransacao();
  try {
    insereItem(cn(), "0000002", 6);
    cn()->confirmar();
  } catch (const EErro&) {
    cn()->cancelar();
    recusada = true;
  }
  confirma.join();
  outra->desconectar();
  EXPECT_TRUE(viu) << "a segunda nota esperou pela primeira";
  EXPECT_EQ(previsoes(), QStringList{"F2:000010/1:1"});
  EXPECT_EQ(valor("SELECT COUNT(*) FROM MOVIPAG M WHERE NOT EXISTS (SELECT 1 FROM DOCUPAG D WHERE D.CODEMPRESA = "
                  "M.CODEMPRESA AND D.TIPODOCTO = M.TIPODOCTO AND D.CODDOCTO = M.CODDOCTO AND D.CODFORNEC = "
                  "M.CODFORNEC)"),
            "0");
  if (recusada) {
    EXPECT_EQ(numero("SELECT QUANTENTREGUE FROM OCITENSMAT WHERE NUMEROOC = '000010'"), 4.0);
    sql("INSERT INTO NFENTRIMAT (CODEMPRESA, CODFORNEC, NUMERONF, CODMAT, QUANTIDADE) "
        "VALUES ('01', 'F1', '0000002', 'MAT1', 6)");
  }
  EXPECT_EQ(numero("SELECT QUANTENTREGUE FROM OCITENSMAT WHERE NUMEROOC = '000010'"), 10.0);
  EXPECT_EQ(previsoes(), QStringList{"F2:000010/1:1"});
  teste::verificaInvariantesFinanceiros(cn());
}
