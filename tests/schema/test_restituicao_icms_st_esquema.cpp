// The identities of the ICMS ST records of issued invoices: a database
// created from nothing has each generator and before-insert trigger, an
// update makes them again when missing, and rows are numbered from them.
#include "UAtualizacaoTeste.h"
#include "UBancoTeste.h"
#include <gtest/gtest.h>

namespace {

const struct {
  const char *tabela, *generator, *trigger;
} kIdentidades[] = {
  {"NFSAIDIRESSARCIMENTOST", "G_NFSAIDIRESSARCIMENTOST_ID", "NFSAIDIRESSARCIMENTOST_BI0"},
  {"RESTITUICAOICMSSTDEV", "GEN_RESTITUICAOICMSSTDEV_ID", "RESTITUICAOICMSSTDEV_BI0"},
  {"RESTITUICAOICMSSTENTDEV", "GEN_RESTITUICAOICMSSTENTDEV_ID", "RESTITUICAOICMSSTENTDEV_BI0"}};

class RestituicaoIcmsStEsquema : public TesteComBanco {
protected:
  int contagem(const QString& sql) { return valor(sql).toInt(); }
  int objetos()
  {
    int n = 0;
    for (const auto& i : kIdentidades)
      n += contagem(QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = '%1'").arg(i.generator)) +
           contagem(QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = '%1' AND "
                                   "RDB$RELATION_NAME = '%2' AND RDB$TRIGGER_TYPE = 1")
                      .arg(i.trigger, i.tabela));
    return n;
  }
};

} // namespace

TEST_F(RestituicaoIcmsStEsquema, GeradoresEGatilhosDesdeOPrimeiroBanco)
{
  EXPECT_EQ(objetos(), 6);
  for (const auto& i : kIdentidades) {
    executar(QStringLiteral("DROP TRIGGER %1").arg(i.trigger));
    executar(QStringLiteral("DROP GENERATOR %1").arg(i.generator));
  }
  EXPECT_EQ(objetos(), 0);
  atualizaBaseSemErros(conexao());
  EXPECT_EQ(objetos(), 6);
  atualizaBaseSemErros(conexao());
  EXPECT_EQ(objetos(), 6);

  // A row given 0 or no ID is numbered; a given ID stays.
  executar("INSERT INTO RESTITUICAOICMSSTDEV (ID, CODEMPRESA, TIPOPEDIDO, CODPEDIDO, NUMNFDEVOLUCAO, SERIENFDEVOLUCAO) "
           "VALUES (0, '01', '55', '1', '1', '1')");
  executar("INSERT INTO RESTITUICAOICMSSTDEV (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, NUMNFDEVOLUCAO, SERIENFDEVOLUCAO) "
           "VALUES ('01', '55', '2', '1', '1')");
  executar("INSERT INTO RESTITUICAOICMSSTDEV (ID, CODEMPRESA, TIPOPEDIDO, CODPEDIDO, NUMNFDEVOLUCAO, SERIENFDEVOLUCAO) "
           "VALUES (50, '01', '55', '3', '1', '1')");
  EXPECT_EQ(valor("SELECT LIST(ID || CODPEDIDO, ',') FROM (SELECT ID, CODPEDIDO FROM RESTITUICAOICMSSTDEV ORDER BY ID)")
              .toString(),
            "11,22,503");
  // Two compensations of one issued item and one purchase are one too many.
  const QString ressarcimento = "INSERT INTO NFSAIDIRESSARCIMENTOST (CODEMPRESA, NUMNF, SERIE, CODPROD, CODGRADE, CODITEM, "
                                "NUMNFENTRADA, SERIENFENTRADA, CODFORNECE) VALUES ('01', '1', '1', '000001', '0000', 1, "
                                "'9', '1', '000001')";
  executar(ressarcimento);
  EXPECT_NE(mensagemDe([&] { executar(ressarcimento); }), QStringLiteral("(nenhum erro)"));
}
