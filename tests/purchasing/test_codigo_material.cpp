// Material codes: the normal form of a typed code, the three numberings of
// a new material, and the complement data of entry invoices.
#include "UTesteMateriais.h"
#include "ULinhasLegiveis.h"
#include "UOutraEstacao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "purchasing/materiais/UCodigoMaterial.h"
#include "purchasing/notas/UCompDadosNF.h"
#include <atomic>
#include <thread>

namespace {

TEST(CodigoMaterial, FormaNormal)
{
  const QList<QPair<QString, QString>> casos = {
    {"12", "000012"}, {"m7", "M00007"}, {"M00007", "M00007"}, {"1M", "1M"}, {"1234567", "234567"},
    {"ab1", "AB1"},   {"", "000000"},   {"m", "M00000"},
  };
  for (const auto& c : casos) EXPECT_EQ(TCodigoMaterial::FFormaNormal(c.first), c.second) << c.first.toStdString();
}

class NumeracaoMaterial : public TesteMateriais {
protected:
  // The code drawn inside a transaction that is committed, or the refusal.
  QString novo(const QString& filial, const QString& digitado = {})
  {
    db()->iniciarTransacao();
    QString codigo;
    const QString r = mensagemDe([&] { codigo = TCodigoMaterial::FNovoCodigo(db(), filial, digitado); });
    db()->confirmar();
    return r == QLatin1String("(nenhum erro)") ? codigo : r;
  }
  void material(const QString& codigo)
  {
    executar("INSERT INTO MATERIAIS (CODMAT, DESCRICAO) VALUES ('" + codigo + "', 'X')");
  }
};

TEST_F(NumeracaoMaterial, Global)
{
  struct Caso {
    const char* nome;
    QStringList codigos; // besides the thirty loose materials
    QString esperado;
  };
  const QList<Caso> casos = {
    {"só os materiais avulsos", {}, "000001"},
    {"o maior código numérico mais um", {"000123", "000007", "M00099"}, "000124"},
    {"um código digitado que não é número não conta", {"000123", "1M", "9Z"}, "000124"},
    {"os códigos por filial contam", {"000123", "030001"}, "030002"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    executar("DELETE FROM MATERIAIS WHERE CODMAT NOT STARTING WITH 'M0'");
    executar("DELETE FROM MATERIAIS WHERE CODMAT = 'M00099'");
    for (const QString& codigo : c.codigos) material(codigo);
    EXPECT_EQ(novo("01"), c.esperado);
  }
  executar("DELETE FROM MATERIAIS");
  EXPECT_EQ(novo("01"), "000001");
  material("999999");
  EXPECT_EQ(novo("01"),
            QString::fromUtf8("A numeração de materiais chegou ao limite de 999999 códigos: não há código livre para um "
                              "novo material."));
}

TEST_F(NumeracaoMaterial, PorFilial)
{
  executar("UPDATE PARAMAT SET CODMATERIALEMP = 'S'");
  EXPECT_EQ(novo("03"), "030001");
  EXPECT_EQ(valor("SELECT NUMEROMATERIAL FROM NMATERIAIS WHERE CODEMPRESA = '03'").toInt(), 1);
  EXPECT_EQ(novo("03"), "030002");
  EXPECT_EQ(novo("01"), "010001");
  executar("UPDATE NMATERIAIS SET NUMEROMATERIAL = 9998 WHERE CODEMPRESA = '03'");
  EXPECT_EQ(novo("03"), "039999");
  // A tenth thousand would repeat 030000: refused, the counter as it was.
  EXPECT_EQ(novo("03"), QString::fromUtf8("A numeração de materiais da filial 03 chegou ao limite de 9999 códigos: "
                                          "não há código livre para um novo material."));
  EXPECT_EQ(valor("SELECT NUMEROMATERIAL FROM NMATERIAIS WHERE CODEMPRESA = '03'").toInt(), 9999);
}

// Two workstations drawing a branch code at once: the other one holds the
// counter changed; this one waits on it and, when the other commits, is
// refused, its save undone; the counter is the other's.
TEST_F(NumeracaoMaterial, PorFilialDuasEstacoes)
{
  executar("UPDATE PARAMAT SET CODMATERIALEMP = 'S'");
  executar("INSERT INTO NMATERIAIS (CODEMPRESA, NUMEROMATERIAL) VALUES ('03', 5)");
  TConexaoBanco* outra = conexao();
  outra->iniciarTransacao();
  EXPECT_EQ(TCodigoMaterial::FNovoCodigo(outra, "03"), "030006");
  std::atomic<bool> viu{false};
  std::thread libera([&] { teste::confirmaQuandoEsperar(caminhoBanco(), "NMATERIAIS", outra, viu); });
  const QString r = novo("03");
  libera.join();
  EXPECT_TRUE(viu);
  EXPECT_NE(r, "030006");
  EXPECT_FALSE(r.startsWith("03")) << r.toStdString();
  EXPECT_EQ(valor("SELECT NUMEROMATERIAL FROM NMATERIAIS WHERE CODEMPRESA = '03'").toInt(), 6);
}

TEST_F(NumeracaoMaterial, Digitado)
{
  executar("UPDATE PARAMAT SET CODMATERIALEMP = 'M'");
  EXPECT_EQ(novo("01", "m7"), QString::fromUtf8("O código de material M00007 já está cadastrado."));
  EXPECT_EQ(novo("01", "m31"), "M00031");
  EXPECT_EQ(novo("01", "12"), "000012");
  EXPECT_EQ(novo("01", " "), QString::fromUtf8("Informe o código do novo material."));
}

// ---- complement data of entry invoices ----

class ComplementoNotaEntrada : public TesteMateriais {
protected:
  QStringList linhas()
  {
    return teste::linhasLegiveis(conexao(), "SELECT CODEMPRESA, CODFORNEC, NUMERONF, PRODMAT, ALIQICMS, CLASSECONSUMO,"
                                            " TIPOLIGACAO, GRUPOTENSAO, TIPOASSINANTE FROM NFENTRCCOMPL"
                                            " ORDER BY PRODMAT");
  }
  static TCompDadosNF dados(const QString& prodMat, const QString& ligacao, const QString& assinante)
  {
    TCompDadosNF d;
    d.SetCodEmpresa("01");
    d.SetCodFornec("000007");
    d.SetNumeroNF("123");
    d.SetProdMat(prodMat);
    d.SetAliqIcms(18);
    d.SetClasseConsumo("01");
    d.SetTipoLigacao(ligacao);
    d.SetGrupoTensao("A4");
    d.SetTipoAssinante(assinante);
    return d;
  }
};

// The table of a new database: its columns with their domains and null
// rules, its primary key, and no other index. The key columns keep the
// variable-length domains databases already have: Firebird cannot retype a
// column of a primary key, so another domain would stop every update.
TEST_F(ComplementoNotaEntrada, TabelaDaBaseNova)
{
  EXPECT_EQ(valor("SELECT LIST(TRIM(TRIM(RDB$FIELD_NAME) || ' ' || TRIM(RDB$FIELD_SOURCE) ||"
                  " IIF(RDB$NULL_FLAG = 1, ' NN', '')), ', ') FROM (SELECT RDB$FIELD_NAME, RDB$FIELD_SOURCE, RDB$NULL_FLAG FROM RDB$RELATION_FIELDS"
                  " WHERE RDB$RELATION_NAME = 'NFENTRCCOMPL' ORDER BY RDB$FIELD_NAME)")
              .toString(),
            "ALIQICMS NUMERICO, CLASSECONSUMO VARCHAR2, CODEMPRESA VARCHAR2 NN, CODFORNEC VARCHAR6 NN, "
            "GRUPOTENSAO VARCHAR2, NUMERONF VARCHAR10 NN, PRODMAT VARCHAR1 NN, TIPOASSINANTE INTEIRO, TIPOLIGACAO INTEIRO");
  EXPECT_EQ(valor("SELECT LIST(TRIM(S.RDB$FIELD_NAME), ',') FROM (SELECT S.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS C"
                  " JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME"
                  " WHERE C.RDB$RELATION_NAME = 'NFENTRCCOMPL' AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"
                  " ORDER BY S.RDB$FIELD_POSITION) S")
              .toString(),
            "CODEMPRESA,CODFORNEC,NUMERONF,PRODMAT");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$INDICES I WHERE I.RDB$RELATION_NAME = 'NFENTRCCOMPL' AND NOT EXISTS"
                  " (SELECT 1 FROM RDB$RELATION_CONSTRAINTS C WHERE C.RDB$INDEX_NAME = I.RDB$INDEX_NAME)")
              .toInt(),
            0);
}

TEST_F(ComplementoNotaEntrada, IncluiEExclui)
{
  TCompDadosNFDAO dao(db());
  EXPECT_EQ(TCompDadosNF().AliqIcms(), 0.0);
  EXPECT_TRUE(TCompDadosNF().CodEmpresa().isEmpty());
  db()->iniciarTransacao();
  dao.Excluir({"01", "000007", "123", "M"}); // nothing there: no error
  dao.Incluir(dados("M", "", ""));
  dao.Incluir(dados("P", "2", "3"));
  db()->confirmar();
  EXPECT_EQ(linhas(), (QStringList{"01|000007|123|M|18.00|01|0|A4|0", "01|000007|123|P|18.00|01|2|A4|3"}));
  // A type that is no integer writes nothing.
  db()->iniciarTransacao();
  dao.Excluir({"01", "000007", "123", "P"});
  EXPECT_NE(mensagemDe([&] { dao.Incluir(dados("P", "x", "3")); }), "(nenhum erro)");
  db()->cancelar();
  EXPECT_EQ(linhas().size(), 2);
  db()->iniciarTransacao();
  dao.Excluir({"01", "000007", "123", "P"});
  db()->confirmar();
  EXPECT_EQ(linhas(), QStringList{"01|000007|123|M|18.00|01|0|A4|0"});
}

} // namespace
