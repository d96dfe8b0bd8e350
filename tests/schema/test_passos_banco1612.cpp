// Step BANCO 16.12 of the older list (entry 107): the PIS/COFINS incidence
// of the operation types, the movement-date lock of the general stock
// movements, the ANP codes, the widened price formula and the tables it
// makes, run from nothing and again.
#include "UPassosAnterioresTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UInjecaoFalhas.h"
#include "schema/steps/UPassosBanco1612.h"

class PassosBanco1612 : public PassosAnterioresTeste {
protected:
  // Runs the step's routine (or one of its parts) by itself on the test's
  // database.
  void rodaRotina(void (*rotina)(TUtilsAtualizaBD&) = nullptr)
  {
    if (rotina)
      rotina(*motor({}));
    else
      pAtualizaScript1612(*motor({}), QString(), true);
  }
  bool existe(const QString& consulta) { return valor(consulta) != "0"; }
};

// From nothing and run again: recorded without errors, the tables it makes
// in the dictionary's shape, the lock trigger installed; a new database of
// this program holds the step's 170 ANP codes (and the five of the newer
// monophasic-fuel step), which the runs again leave as they are.
TEST_F(PassosBanco1612, DoZeroEDeNovo)
{
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PRODUTOANP"), "175");
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    erros.clear();
    pendente(107);
    roda({107});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(107));
  }
  EXPECT_EQ(chave("PRODUTOANP"), "PK_PRODUTOANP:CODPRODANP");
  EXPECT_EQ(chave("CFPS"), "PK_CFPS:CODIGO");
  EXPECT_EQ(chave("PREVISAOFORNECEDOR"), "PK_PREVISAOFORNECEDOR:TIPODOCTO,CODFORNEC");
  EXPECT_EQ(chave("SUBST_PLACA_ELETRONICA"), "PK_SUBST_PLACA_ELETRONICA:CODSUBSTITUICAO");
  EXPECT_EQ(indices("'SUBST_PLACA_ELETRONICA_IDX1', 'PEDIDOC_IDX_2', 'PEDIDOI_IDX_1'"), 3);
  EXPECT_TRUE(existe("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'G_SUBST_PLACA_ELETRONICA'"));
  EXPECT_TRUE(existe("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'MVGERAL_BU0'"));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PRODUTOANP"), "175");
  EXPECT_EQ(linhas("SELECT DISTINCT VERSAOCONSSITXML FROM PARANFE"),
            valor("SELECT COUNT(*) FROM PARANFE") == "0" ? QStringList{} : QStringList{"2.01"});
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty())
    << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
}

// The incidence is set only when its last column is made: type "9" takes
// freight and IPI, "1" the discounts, "2" freight, other expenses and
// discounts; a type that generates no PIS/COFINS is left alone; a second
// database that has the column keeps what it holds.
TEST_F(PassosBanco1612, IncidenciaPisCofinsNaPrimeiraVez)
{
  sql("DELETE FROM CDOPERC;ALTER TABLE CDOPERC DROP PISCOFINSINCIDEICMSST");
  for (const char* t : {"1", "2", "9", "X"})
    sql(QStringLiteral("INSERT INTO CDOPERC (CODOPER, TPOPERACAO, NAOGERAPISCOFINS) VALUES ('0%1', '%1', %2)")
          .arg(QLatin1String(t), QLatin1String(t[0] == 'X' ? "1" : "0")));
  sql("INSERT INTO CDOPERC (CODOPER, TPOPERACAO, NAOGERAPISCOFINS) VALUES ('19', '9', 1)");
  const QString consulta = "SELECT CODOPER, PISCOFINSINCIDEFRETE, PISCOFINSINCIDEIPI, PISCOFINSINCIDEDESCONTOS, "
                           "PISCOFINSINCIDEOUTRASDESPESAS FROM CDOPERC ORDER BY CODOPER";
  PAtualizaIncidenciaPisCofins(*motor({}));
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  const QStringList esperado = {"01|N|N|S|N", "02|S|N|S|S", "09|S|S|N|N", "0X|N|N|N|N", "19|N|N|N|N"};
  EXPECT_EQ(linhas(consulta), esperado);
  sql("UPDATE CDOPERC SET PISCOFINSINCIDEFRETE = 'N' WHERE CODOPER = '09'");
  PAtualizaIncidenciaPisCofins(*motor({}));
  EXPECT_EQ(linhas(consulta).value(2), "09|N|S|N|N");

  // A run cut at any of its changes (the column that marks the incidence
  // done, or one of the changes before it) sets the incidence at the next.
  const QString reinicio = "ALTER TABLE CDOPERC DROP PISCOFINSINCIDEICMSST;UPDATE CDOPERC SET PISCOFINSINCIDEFRETE = "
                           "'N', PISCOFINSINCIDEIPI = 'N', PISCOFINSINCIDEDESCONTOS = 'N', "
                           "PISCOFINSINCIDEOUTRASDESPESAS = 'N'";
  sql(reinicio);
  TInjecaoFalhas::armar(0, cn());
  PAtualizaIncidenciaPisCofins(*motor({}));
  TInjecaoFalhas::desarmar();
  QList<int> alteracoes;
  for (int i = 0; i < TInjecaoFalhas::textos().size(); ++i)
    if (TInjecaoFalhas::textos()[i].contains("CDOPERC") &&
        (TInjecaoFalhas::textos()[i].startsWith("UPDATE") || TInjecaoFalhas::textos()[i].contains("ADD ")))
      alteracoes << i + 1;
  ASSERT_GE(alteracoes.size(), 4);
  for (int n : alteracoes) {
    SCOPED_TRACE(n);
    sql(reinicio);
    TInjecaoFalhas::armar(n, cn());
    try {
      PAtualizaIncidenciaPisCofins(*motor({}));
    } catch (const EErro&) {
    }
    TInjecaoFalhas::desarmar();
    EXPECT_FALSE(cn()->emTransacao());
    PAtualizaIncidenciaPisCofins(*motor({}));
    EXPECT_EQ(linhas(consulta), esperado);
  }
}

// A movement dated on the lock date cannot be changed; the day after can;
// the sequence never changes.
TEST_F(PassosBanco1612, BloqueioDeMovimentoEstoque)
{
  PAlteraTriggerMVGeral(*motor({}));
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  if (valor("SELECT COUNT(*) FROM PARAFAT") == "0") sql("INSERT INTO PARAFAT (DT_MOVBLOQUEIO) VALUES (NULL)");
  sql("UPDATE PARAFAT SET DT_MOVBLOQUEIO = '2024-03-10'");
  sql("DELETE FROM MVGERAL");
  for (const char* dia : {"2024-03-10", "2024-03-11"})
    sql(QStringLiteral("INSERT INTO MVGERAL (CODEMPRESA, CODPROD, CODGRADE, DT_MOVIMENTO, TIPOAGENTE, CODIGOAGENTE, "
                       "TIPOMOV, DOCUMENTO, SEQUENCIA, QUANTIDADE) VALUES ('01', 'P1', '', '%1', 'F', '1', '01', "
                       "'D1', 5, 1)").arg(QLatin1String(dia)));
  try {
    sql("UPDATE MVGERAL SET QUANTIDADE = 2 WHERE DT_MOVIMENTO = '2024-03-10'");
    ADD_FAILURE() << "o movimento na data do bloqueio foi alterado";
  } catch (const EErro& e) {
    EXPECT_TRUE(e.mensagem().contains("EBLOQUEA_MOV")) << e.mensagem().toStdString();
  }
  sql("UPDATE MVGERAL SET QUANTIDADE = 3, SEQUENCIA = 9 WHERE DT_MOVIMENTO = '2024-03-11'");
  EXPECT_EQ(linhas("SELECT QUANTIDADE, SEQUENCIA FROM MVGERAL ORDER BY DT_MOVIMENTO"),
            QStringList({"1|5", "3|5"}));
  sql("UPDATE PARAFAT SET DT_MOVBLOQUEIO = NULL;DELETE FROM MVGERAL");
}

// The ANP codes go only into an empty table; the formula widens only when
// narrower; a database without the property table ends with it holding the
// one column.
TEST_F(PassosBanco1612, CodigosAnpFormulaEPropriedade)
{
  sql("ALTER TABLE PARAFAT DROP FORMULAPV;ALTER TABLE PARAFAT ADD FORMULAPV VARCHAR(250)");
  if (!valor("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'OS_PROPRIEDADE'").isEmpty())
    sql("DROP TABLE OS_PROPRIEDADE");
  sql("DELETE FROM PRODUTOANP");
  rodaRotina();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PRODUTOANP"), "170");
  EXPECT_EQ(valor("SELECT DESCPRODANP FROM PRODUTOANP WHERE CODPRODANP = '320102001'"), "GASOLINA C COMUM");
  EXPECT_EQ(valor("SELECT DESCPRODANP FROM PRODUTOANP WHERE CODPRODANP = '810201001'"),
            QString::fromUtf8("ÁLCOOL METÍLICO"));
  EXPECT_EQ(valor("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
                  "RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = 'PARAFAT' AND RF.RDB$FIELD_NAME = 'FORMULAPV'"),
            "500");
  EXPECT_EQ(linhas("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'OS_PROPRIEDADE'"),
            QStringList{"SEPARARTECNICOVENDEDOR"});
  sql("DELETE FROM PRODUTOANP;INSERT INTO PRODUTOANP (CODPRODANP, DESCPRODANP) VALUES ('999999999', 'X')");
  rodaRotina(PInsereCodigosANP);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PRODUTOANP"), "1");
}
