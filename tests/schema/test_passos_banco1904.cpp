// Steps BANCO 19.04, BANCO 19.05 and ECF 19.06 of the older list (entries
// 132, 134 and 135; 133 is an IBPT table name that stays pending).
#include "UPassosAnterioresTeste.h"
#include "core/base/UExcecao.h"
#include "schema/steps/UPassosBanco1904.h"

class PassosBanco1904 : public PassosAnterioresTeste {
protected:
  void rodaPendentes(std::initializer_list<int> posicoes)
  {
    for (int p : posicoes) pendente(p);
    erros.clear();
    roda(posicoes);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  }
  QString largura(const char* tabela, const char* campo)
  {
    return valor(QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON "
                                "F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = '%1' AND "
                                "RF.RDB$FIELD_NAME = '%2'").arg(QLatin1String(tabela), QLatin1String(campo)));
  }
};

// From nothing and again: no error, each recorded, the keys of the tables
// they make, the dictionary kept; the IBPT name between them stays pending.
TEST_F(PassosBanco1904, DoZeroEDeNovo)
{
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    rodaPendentes({132, 133, 134, 135});
    for (int p : {132, 134, 135}) EXPECT_TRUE(gravado(p)) << p;
    EXPECT_FALSE(gravado(133));
    EXPECT_EQ(chave("LIQRECEBERCONV"), "PK_LIQRECEBERCONV:CODEMPRESA,ORDEMLIQRECEBER,CONVENIO,MATRICULA");
    EXPECT_EQ(chave("ECF_REGISTROR07"), "PK_ECF_REGISTROR07:CODEMPRESA,COO,MAQUINA,TIPOPAGAMENTO");
    EXPECT_EQ(chave("ESPELHOECF_REGISTROD3"), "PK_ESPELHOECF_REGISTROD3:CODEMPRESA,NUMDAV,NUMITEM");
    EXPECT_EQ(indices("'PEDIDOC_IDX_DATA_FILIAL'"), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFCEWS WHERE UFWS = 'RO' AND VERSAOXML = '3.10'"), "4");
  }
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
}

// A table made by the step on an older database: the agreement liquidation
// keyed on branch, liquidation and agreement.
TEST_F(PassosBanco1904, LiquidacaoConvenioNova)
{
  sql("DROP TABLE LIQRECEBERCONV");
  rodaPendentes({132});
  EXPECT_EQ(chave("LIQRECEBERCONV"), "PK_LIQRECEBERCONV:CODEMPRESA,ORDEMLIQRECEBER,CONVENIO");
}

// The lots: each lot without an identifier gets its own from GEN_LOTES_ID,
// and a new lot the generator's next value whatever it was given.
TEST_F(PassosBanco1904, IdentificadorDosLotes)
{
  sql("DELETE FROM LOTES");
  for (const char* l : {"L1", "L2", "L3"})
    sql(QStringLiteral("INSERT INTO LOTES (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODPROD, CODLOTE, NUMDOCORIG, ID) "
                       "VALUES ('01', 'E', 'F1', 'D1', 'P1', '%1', '', NULL)").arg(QLatin1String(l)));
  rodaPendentes({132});
  EXPECT_EQ(valor("SELECT COUNT(DISTINCT ID) FROM LOTES WHERE ID IS NOT NULL"), "3");
  const QString proximo = QString::number(valor("SELECT GEN_ID(GEN_LOTES_ID, 0) FROM RDB$DATABASE").toInt() + 1);
  sql("INSERT INTO LOTES (CODEMPRESA, TIPOMOV, CODFORNEC, DOCUMENTO, CODPROD, CODLOTE, NUMDOCORIG, ID) VALUES "
      "('01', 'E', 'F1', 'D1', 'P1', 'L4', '', 99)");
  EXPECT_EQ(valor("SELECT ID FROM LOTES WHERE CODLOTE = 'L4'"), proximo);
  // A second run numbers nothing again.
  const QString ids = linhas("SELECT ID FROM LOTES ORDER BY CODLOTE").join(',');
  rodaPendentes({132});
  EXPECT_EQ(linhas("SELECT ID FROM LOTES ORDER BY CODLOTE").join(','), ids);
}

// The receivable's authorisation number: ten characters become twelve, any
// other width stays; the approximate-tax table marked not updated when its
// latest validity ended before July 2015.
TEST_F(PassosBanco1904, AutorizacaoECargaTributaria)
{
  sql("DROP INDEX DOCUREC_IDX4");
  for (const auto& [antes, depois] : {std::pair{"10", "12"}, std::pair{"8", "8"}, std::pair{"12", "12"}}) {
    SCOPED_TRACE(antes);
    sql("ALTER TABLE DOCUREC DROP DOCTOAUTORIZACAO");
    sql(QStringLiteral("ALTER TABLE DOCUREC ADD DOCTOAUTORIZACAO VARCHAR(%1)").arg(QLatin1String(antes)));
    rodaPendentes({132});
    EXPECT_EQ(largura("DOCUREC", "DOCTOAUTORIZACAO"), depois);
  }
  struct Caso {
    const char* vigencia;
    const char* atualizou;
  };
  for (const Caso& c : {Caso{"2015-06-30", "N"}, Caso{"2015-07-01", "S"}, Caso{nullptr, "S"}}) {
    SCOPED_TRACE(c.vigencia ? c.vigencia : "vazia");
    sql("DELETE FROM CARGATRIB;DELETE FROM PARANF;INSERT INTO PARANF (ATUALIZOUCARGATRIB) VALUES ('S')");
    if (c.vigencia)
      sql(QStringLiteral("INSERT INTO CARGATRIB (CODIGO, EX, TABELA, CODEMPRESA, VIGENCIAFIM) VALUES "
                         "(1, 0, '0', '01', '%1')").arg(QLatin1String(c.vigencia)));
    rodaPendentes({132});
    EXPECT_EQ(valor("SELECT ATUALIZOUCARGATRIB FROM PARANF"), c.atualizou);
  }
}

// The ISS credit rates reach the rows already there.
TEST_F(PassosBanco1904, AliquotasCreditoIss)
{
  sql("DELETE FROM PARANFSE");
  for (const char* c : {"GERARCREDITOISS", "ALIQCREDITOISSPF", "ALIQCREDITOISSPJ", "ALIQCREDITOISSSN",
                        "ALIQCREDITOISSCE", "ALIQCREDITOISSMEEPP"})
    sql(QStringLiteral("ALTER TABLE PARANFSE DROP %1").arg(QLatin1String(c)));
  sql("INSERT INTO PARANFSE (CODEMPRESA) VALUES ('01');INSERT INTO PARANFSE (CODEMPRESA) VALUES ('02')");
  rodaPendentes({134});
  EXPECT_EQ(linhas("SELECT CODEMPRESA, GERARCREDITOISS, CAST(ALIQCREDITOISSPF AS INTEGER), "
                   "CAST(ALIQCREDITOISSPJ AS INTEGER), CAST(ALIQCREDITOISSSN AS INTEGER), "
                   "CAST(ALIQCREDITOISSCE AS INTEGER), CAST(ALIQCREDITOISSMEEPP AS INTEGER) FROM PARANFSE "
                   "ORDER BY CODEMPRESA"),
            QStringList({"01|N|30|5|10|10|3", "02|N|30|5|10|10|3"}));
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
}

// The PAF records D4 and A2 take their identifiers from their generators;
// the Rondônia NFC-e rows are written once and their addresses updated.
TEST_F(PassosBanco1904, RegistrosPafEConsultaRO)
{
  sql("DROP TABLE ECF_REGISTROD4;DROP TABLE ECF_REGISTROA2");
  semServicosDosPassosNovos();
  rodaPendentes({135});
  for (const auto& [tabela, gerador] : {std::pair{"ECF_REGISTROD4", "G_REGISTROD4"},
                                        std::pair{"ECF_REGISTROA2", "G_REGISTROA2"}}) {
    SCOPED_TRACE(tabela);
    const int proximo = valor(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(QLatin1String(gerador))).toInt() + 1;
    sql(QStringLiteral("INSERT INTO %1 (ID, CODEMPRESA) VALUES (99, '01')").arg(QLatin1String(tabela)));
    sql(QStringLiteral("INSERT INTO %1 (ID, CODEMPRESA) VALUES (99, '01')").arg(QLatin1String(tabela)));
    EXPECT_EQ(linhas(QStringLiteral("SELECT ID FROM %1 ORDER BY ID").arg(QLatin1String(tabela))),
              QStringList({QString::number(proximo), QString::number(proximo + 1)}));
  }
  const QString ro = QStringLiteral("SELECT TIPOWS, TIPOAMB, URLWS FROM PARANFCEWS WHERE UFWS = 'RO' ORDER BY TIPOWS, TIPOAMB");
  const QStringList esperadas = linhas(ro);
  ASSERT_EQ(esperadas.size(), 4);
  EXPECT_TRUE(esperadas[2].endsWith("/consultanfce/consulta.jsp?")) << esperadas[2].toStdString();
  sql("UPDATE PARANFCEWS SET URLWS = 'velha' WHERE UFWS = 'RO'");
  rodaPendentes({135});
  EXPECT_EQ(linhas(ro), esperadas);
}
