// Steps BANCO 13.11, 14.02 and 14.12 of the older list (entries 97, 98, 100)
// and the fix of the NF-e number-voiding records (entry 101): the steps run
// again on a database of the dictionary's shape, their triggers, seeds and
// keys, and the voiding answers read in two locales.
#include "UPassosAnterioresTeste.h"
#include "URetomadaPasso.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UConsultasSomenteLeitura.h"
#include "core/bd/UTransacao.h"
#include "schema/UEstadosGuardados.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UPassosBanco1311.h"
#include <QLocale>

class PassosBanco1311 : public PassosAnterioresTeste {
protected:
  std::unique_ptr<TAtualizaBaseDados> utils()
  {
    return std::make_unique<TAtualizaBaseDados>(
      cn(), TAoProgresso{}, [this](const QString& t, const QString& d) { erros << t + " | " + d; }, true);
  }
  void rodaDeNovo(int posicao)
  {
    pendente(posicao);
    roda({posicao});
    TUtilsAtualizaBD(cn(), {}, {}, true).PLiberaTravaAtualizacao();
  }
};

// A database created from nothing ran the four entries: their tables, keys,
// seeds and triggers are there, and each runs again without a report.
TEST_F(PassosBanco1311, BancoNovoTemOsObjetosEAsEtapasRodamDeNovo)
{
  for (int p : {97, 98, 100, 101}) EXPECT_TRUE(gravado(p)) << p;
  EXPECT_EQ(chave("PREVISAOFLUXO"), "PK_PREVISAOFLUXO:CODEMPRESA,DATAREFERENCIA");
  EXPECT_EQ(chave("FECHACXAC"), "PK_FECHACXAC:CODEMPRESA,DATAMOVIMENTO,USUARIO,CODTURNO");
  EXPECT_EQ(chave("FECHACXAI").section(':', 1), "CODEMPRESA,DATAMOVIMENTO,USUARIO,CODFORMA,CODPRAZO,CODAGENTE,CODTURNO");
  EXPECT_EQ(linhas("SELECT CODIGO, DESCRICAO FROM STATUSRECEITA ORDER BY CODIGO"),
            QStringList({"01|STAND BY", "02|NO LABORATORIO", QString::fromUtf8("03|SERVIÇO PRONTO"), "04|ENTREGUE",
                         "05|CANCELADO"}));
  EXPECT_EQ(linhas("SELECT CODIGO, DESCRICAO FROM STATUSPEDIDO ORDER BY CODIGO"),
            QStringList({QString::fromUtf8("01|NÃO ENTREGUE"), "02|ENTREGUE", "03|CANCELADO"}));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CSOSN"), "30");
  EXPECT_EQ(valor("SELECT DESCRICAO FROM CSOSN WHERE CODCSOSN = '2201'"),
            "TRIBUTADA PELO SIMPLES NACIONAL COM PERMISSAO DE CREDITO E COBRANCA ICMS POR ST");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME IN ('LEIAUTE_BI_ID', 'LEIAUTECAMPOS_BI_ID', "
                  "'NFENTRI_SEQUENCIA_BI0', 'NFENTRI_SEQUENCIA_BU0')"),
            "4");
  // The customer-address triggers of release 14.02 are dropped again by the
  // newer release 22.12.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME IN ('COMPCLIE_AI0', 'COMPCLIE_AU0')"), "0");
  // Where the engine makes foreign keys (no offline integration): the
  // restaurant tab's sales refer to it by branch and reference; the header's
  // status reference is the header's; the lens lines have none.
  {
    TAtualizaBaseDados m(cn(), {}, [this](const QString& t, const QString& d) { erros << t + " | " + d; }, false);
    pAtualizaScript1311(m, QString(), true);
    pAtualizaScript1402(m, QString(), true);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  }
  EXPECT_EQ(valor("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATION_CONSTRAINTS "
                  "WHERE RDB$CONSTRAINT_NAME = 'FK_REFERENCIA_COMANDAC'"),
            "COMANDAC");
  EXPECT_EQ(valor("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATION_CONSTRAINTS "
                  "WHERE RDB$CONSTRAINT_NAME = 'FK_CABRECECEITA_STATUSRECEITA'"),
            "CAB_RECEITAOFTALMOLOGICA");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = 'RECEITAOFTALMOLOGICA' AND "
                  "RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'"),
            "0");

  const QString antes = valor("SELECT LIST(CODIGO || DESCRICAO) FROM STATUSRECEITA");
  for (int p : {97, 98, 100}) {
    SCOPED_TRACE(p);
    erros.clear();
    rodaDeNovo(p);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(p));
  }
  // Seeds already there are neither errors nor repeated.
  EXPECT_EQ(valor("SELECT LIST(CODIGO || DESCRICAO) FROM STATUSRECEITA"), antes);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM CSOSN"), "30");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM STATUSPEDIDO"), "3");
}

// A prescription header takes status "01" (the seeds' code) when none is given.
TEST_F(PassosBanco1311, ReceitaComecaNaSituacaoDasSementes)
{
  sql("INSERT INTO MEDICO (CODIGO, CRM, NOME, ENDERECO, CEP, BAIRRO, CODCIDADE, CODESTADO) "
      "VALUES ('M1', '123', 'DRA ANA', 'RUA A', '30000000', 'CENTRO', '00001', 'MG')");
  sql("INSERT INTO CAB_RECEITAOFTALMOLOGICA (CODIGO, CODPEDIDO, CODEMPRESA, TIPOPEDIDO, DATAPROGLABORATORIO, "
      "DATARECEITA, CODCLIENTE, CODMEDICO) VALUES ('R1', '00000001', '01', '01', '2024-01-10', '2024-01-09', "
      "'00000001', 'M1')");
  EXPECT_EQ(valor("SELECT CODSTATUSRECEITA FROM CAB_RECEITAOFTALMOLOGICA WHERE CODIGO = 'R1'"), "01");
  EXPECT_EQ(valor("SELECT S.DESCRICAO FROM CAB_RECEITAOFTALMOLOGICA C JOIN STATUSRECEITA S ON S.CODIGO = "
                  "C.CODSTATUSRECEITA"),
            "STAND BY");
}

// An order whose delivery status the status table lacks: the order-status
// reference fails, the family reference is not tried, and the failure
// reaches the step.
TEST_F(PassosBanco1311, ReceitaSituacaoDePedidoDesconhecidaChegaAEtapa)
{
  const auto existe = [this](const char* fk) {
    return valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = '%1'")
                   .arg(QString::fromLatin1(fk))) == "1";
  };
  for (const auto& [tabela, fk] : {std::pair{"PEDIDOC", "FK_PEDIDOSTATUS"}, std::pair{"PRODUTO", "FK_PRODUTOFAMILIA"}})
    if (existe(fk)) sql(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(QString::fromLatin1(tabela), QString::fromLatin1(fk)));
  sql("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODSTATUSPEDIDO) VALUES ('01', '55', "
      "'00000009', '00000001', '09')");
  TAtualizaBaseDados m(cn(), {}, [this](const QString& t, const QString& d) { erros << t + " | " + d; }, false);
  EXPECT_THROW(PCriaTabelasReceitaOftalmologica(m), EErro);
  EXPECT_FALSE(erros.isEmpty());
  EXPECT_FALSE(existe("FK_PEDIDOSTATUS"));
  EXPECT_FALSE(existe("FK_PRODUTOFAMILIA"));
}

// A layout inserted with id 0 takes the generator's next value; an item of a
// purchase invoice without a typing sequence gets one more than the highest
// of its invoice, one given is kept.
TEST_F(PassosBanco1311, IdDoLeiauteESequenciaDeDigitacao)
{
  sql("INSERT INTO LEIAUTE (IDLEIAUTE, NOMETABELA) VALUES (0, 'PRODUTO')");
  sql("INSERT INTO LEIAUTE (IDLEIAUTE, NOMETABELA) VALUES (0, 'PRODUTO')");
  EXPECT_EQ(valor("SELECT LIST(IDLEIAUTE) FROM (SELECT IDLEIAUTE FROM LEIAUTE ORDER BY 1)"), "1,2");
  sql("INSERT INTO LEIAUTECAMPOS (IDLEIAUTECAMPOS, IDLEIAUTE, NOMECAMPO) VALUES (NULL, 1, 'CODPROD')");
  EXPECT_EQ(valor("SELECT IDLEIAUTECAMPOS FROM LEIAUTECAMPOS"), "1");

  const auto item = [this](const char* nf, const char* prod, int seq) {
    sql(QStringLiteral("INSERT INTO NFENTRI (CODEMPRESA, NUMERONF, CODFORNEC, CODPROD, CODGRADE, ID_ITEM, "
                       "SEQUENCIADIGITACAO) VALUES ('01', '%1', 'F1', '%2', '0000', 0, %3)")
          .arg(QString::fromLatin1(nf), QString::fromLatin1(prod))
          .arg(seq));
  };
  item("100", "P1", 0);
  item("100", "P2", 0);
  item("200", "P1", 0);
  item("100", "P3", 7);
  item("100", "P4", 0);
  EXPECT_EQ(linhas("SELECT NUMERONF, CODPROD, SEQUENCIADIGITACAO FROM NFENTRI ORDER BY NUMERONF, CODPROD"),
            QStringList({"100|P1|1", "100|P2|2", "100|P3|7", "100|P4|8", "200|P1|1"}));

  // Items typed before the triggers existed are numbered per invoice by the
  // step; a number they have is kept.
  sql("DELETE FROM NFENTRI");
  sql("DROP TRIGGER NFENTRI_SEQUENCIA_BI0;DROP TRIGGER NFENTRI_SEQUENCIA_BU0");
  item("300", "P1", 0);
  item("300", "P2", 0);
  item("300", "P3", 0);
  item("400", "P1", 5);
  item("400", "P2", 0);
  rodaDeNovo(97);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(linhas("SELECT NUMERONF, LIST(SEQUENCIADIGITACAO) FROM (SELECT NUMERONF, SEQUENCIADIGITACAO FROM NFENTRI "
                   "ORDER BY NUMERONF, SEQUENCIADIGITACAO) GROUP BY NUMERONF"),
            QStringList({"300|1,2,3", "400|5,6"}));

  // A run cut short after the triggers were made, before the items were
  // numbered: the next run numbers them.
  sql("ALTER TRIGGER NFENTRI_SEQUENCIA_BI0 INACTIVE");
  item("500", "P1", 0);
  item("500", "P2", 0);
  sql("ALTER TRIGGER NFENTRI_SEQUENCIA_BI0 ACTIVE");
  rodaDeNovo(97);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT LIST(SEQUENCIADIGITACAO) FROM (SELECT SEQUENCIADIGITACAO FROM NFENTRI "
                  "WHERE NUMERONF = '500' ORDER BY 1)"),
            "1,2");
  EXPECT_EQ(linhas("SELECT NUMERONF, LIST(SEQUENCIADIGITACAO) FROM (SELECT NUMERONF, SEQUENCIADIGITACAO FROM NFENTRI "
                   "WHERE NUMERONF <> '500' ORDER BY NUMERONF, SEQUENCIADIGITACAO) GROUP BY NUMERONF"),
            QStringList({"300|1,2,3", "400|5,6"}))
    << "a repeated run keeps the numbers";
}

// With a second branch and a company whose name starts with "VELDRA" the
// step makes a tab generator per branch and removes that one user report
// with its parts; other reports stay.
TEST_F(PassosBanco1311, GeradoresPorFilialERelatorioRemovido)
{
  sql("INSERT INTO FILIAIS (CODEMPRESA) SELECT '97' FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM FILIAIS WHERE "
      "CODEMPRESA = '97')");
  sql("INSERT INTO GREL_LAYOUTS (CODLAYOUT, DESCRICAO) VALUES (901, 'RELATORIO DE VENDAS POR PRODUTO SINTETICO');"
      "INSERT INTO GREL_LAYOUTS (CODLAYOUT, DESCRICAO) VALUES (902, 'OUTRO RELATORIO');"
      "INSERT INTO GREL_LAYOUTS_PARAM (CODLAYOUT, PARAMETRO) VALUES (901, 'DATA');"
      "INSERT INTO GREL_LAYOUTS_PARAM (CODLAYOUT, PARAMETRO) VALUES (902, 'DATA')");
  for (const char* empresa : {"OUTRA EMPRESA", "VELDRA COMERCIO"}) {
    SCOPED_TRACE(empresa);
    TSessao::get()->setNomeEmpresa(QString::fromLatin1(empresa));
    const bool remove = QByteArray(empresa).startsWith("VELDRA");
    rodaDeNovo(97);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(valor("SELECT LIST(CODLAYOUT) FROM (SELECT CODLAYOUT FROM GREL_LAYOUTS ORDER BY 1)"),
              remove ? "902" : "901,902");
    EXPECT_EQ(valor("SELECT LIST(CODLAYOUT) FROM (SELECT CODLAYOUT FROM GREL_LAYOUTS_PARAM ORDER BY 1)"),
              remove ? "902" : "901,902");
  }
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GEN_CODVENDACOMANDA97'"), "1");
}

// An optical record table without the patient: each row's patient becomes
// its customer's name ("." when the customer is missing or has no name, the
// column accepts no NULL), and the key takes the patient and the date.
TEST_F(PassosBanco1311, PacienteDosDadosOftalmologicos)
{
  const QString k = chave("CLIENTEOFTALMOLOGICO").section(':', 0, 0);
  sql("ALTER TABLE CLIENTEOFTALMOLOGICO DROP CONSTRAINT " + k + ";ALTER TABLE CLIENTEOFTALMOLOGICO DROP PACIENTE");
  sql("INSERT INTO CLIENTE (CODCLIENTE, NOME) VALUES ('C0000091', 'MARIA DA SILVA');"
      "INSERT INTO CLIENTE (CODCLIENTE, NOME) VALUES ('C0000092', NULL);"
      "INSERT INTO CLIENTEOFTALMOLOGICO (CODCLIENTE, DATACONS) VALUES ('C0000091', '2024-02-01');"
      "INSERT INTO CLIENTEOFTALMOLOGICO (CODCLIENTE, DATACONS) VALUES ('C0000092', '2024-02-01');"
      "INSERT INTO CLIENTEOFTALMOLOGICO (CODCLIENTE, DATACONS) VALUES ('C0000093', '2024-02-01')");
  rodaDeNovo(97);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(97));
  EXPECT_EQ(linhas("SELECT CODCLIENTE, PACIENTE FROM CLIENTEOFTALMOLOGICO ORDER BY CODCLIENTE"),
            QStringList({"C0000091|MARIA DA SILVA", "C0000092|.", "C0000093|."}));
  EXPECT_EQ(chave("CLIENTEOFTALMOLOGICO"), "PK_CLIENTEOFTALMOLOGICO:CODCLIENTE,DATACONS,PACIENTE");

  // A run cut short after the patient column went in, before the records
  // were filled and the key replaced: the next run ends the work.
  sql("ALTER TABLE CLIENTEOFTALMOLOGICO DROP CONSTRAINT PK_CLIENTEOFTALMOLOGICO;"
      "UPDATE CLIENTEOFTALMOLOGICO SET PACIENTE = '.';"
      "ALTER TABLE CLIENTEOFTALMOLOGICO ADD CONSTRAINT PK_CO_ANTIGA PRIMARY KEY (CODCLIENTE, DATACONS)");
  rodaDeNovo(97);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(linhas("SELECT CODCLIENTE, PACIENTE FROM CLIENTEOFTALMOLOGICO ORDER BY CODCLIENTE"),
            QStringList({"C0000091|MARIA DA SILVA", "C0000092|.", "C0000093|."}));
  EXPECT_EQ(chave("CLIENTEOFTALMOLOGICO"), "PK_CLIENTEOFTALMOLOGICO:CODCLIENTE,DATACONS,PACIENTE");

  // Done: a patient typed since then is kept by a repeated run.
  sql("UPDATE CLIENTEOFTALMOLOGICO SET PACIENTE = 'JOAO' WHERE CODCLIENTE = 'C0000091'");
  rodaDeNovo(97);
  EXPECT_EQ(valor("SELECT PACIENTE FROM CLIENTEOFTALMOLOGICO WHERE CODCLIENTE = 'C0000091'"), "JOAO");
}

// The optical records' patient cut short at each of its statements and run
// again: the patients and the key as one run leaves them.
TEST_F(PassosBanco1311, PacienteCortadoERetomado)
{
  sql("INSERT INTO CLIENTE (CODCLIENTE, NOME) VALUES ('C0000091', 'MARIA DA SILVA')");
  verificaCorteERetomada(
    cn(),
    [this] {
      const QString k = chave("CLIENTEOFTALMOLOGICO").section(':', 0, 0);
      if (!k.isEmpty()) sql("ALTER TABLE CLIENTEOFTALMOLOGICO DROP CONSTRAINT " + k);
      if (valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CLIENTEOFTALMOLOGICO' AND "
                "RDB$FIELD_NAME = 'PACIENTE'") == "1")
        sql("ALTER TABLE CLIENTEOFTALMOLOGICO DROP PACIENTE");
      if (valor("SELECT COALESCE(RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                "'CLIENTEOFTALMOLOGICO' AND RDB$FIELD_NAME = 'DATACONS'") != "1")
        sql("ALTER TABLE CLIENTEOFTALMOLOGICO ALTER DATACONS SET NOT NULL");
      sql("DELETE FROM CLIENTEOFTALMOLOGICO;"
          "INSERT INTO CLIENTEOFTALMOLOGICO (CODCLIENTE, DATACONS) VALUES ('C0000091', '2024-02-01');"
          "INSERT INTO CLIENTEOFTALMOLOGICO (CODCLIENTE, DATACONS) VALUES ('C0000093', '2024-02-01');"
          "ALTER TABLE CLIENTEOFTALMOLOGICO ADD CONSTRAINT PK_CO_ANTIGA PRIMARY KEY (CODCLIENTE, DATACONS)");
    },
    [this] {
      erros.clear();
      rodaDeNovo(97);
    },
    [this] {
      EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
      EXPECT_TRUE(gravado(97));
      EXPECT_EQ(linhas("SELECT CODCLIENTE, PACIENTE FROM CLIENTEOFTALMOLOGICO ORDER BY CODCLIENTE"),
                QStringList({"C0000091|MARIA DA SILVA", "C0000093|."}));
      EXPECT_EQ(chave("CLIENTEOFTALMOLOGICO"), "PK_CLIENTEOFTALMOLOGICO:CODCLIENTE,DATACONS,PACIENTE");
    },
    QStringLiteral("CLIENTEOFTALMOLOGICO"));
}

// Special prices keyed before the grade: the key is dropped, the grade goes
// in as "0000" and the key is made again with it; a repeated run keeps it.
TEST_F(PassosBanco1311, GradeNaChaveDosPrecosEspeciais)
{
  sql("ALTER TABLE PRECOSESPECIAIS DROP CODGRADE");
  for (const char* c : {"CODPROD", "CODCLIENTE_STATUS", "DATAINICIAL", "DATAFINAL"})
    sql("ALTER TABLE PRECOSESPECIAIS ALTER " + QString::fromLatin1(c) + " SET NOT NULL");
  sql("ALTER TABLE PRECOSESPECIAIS ADD CONSTRAINT PK_PRECOSESPECIAIS PRIMARY KEY "
      "(CODPROD, CODCLIENTE_STATUS, DATAINICIAL, DATAFINAL)");
  sql("INSERT INTO PRECOSESPECIAIS (CODPROD, CODCLIENTE_STATUS, DATAINICIAL, DATAFINAL) "
      "VALUES ('P1', 'C1', '2024-01-01', '2024-01-31')");
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    erros.clear();
    rodaDeNovo(97);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(chave("PRECOSESPECIAIS"),
              "PK_PRECOSESPECIAIS:CODPROD,CODCLIENTE_STATUS,DATAINICIAL,DATAFINAL,CODGRADE");
    EXPECT_EQ(linhas("SELECT CODPROD, CODGRADE FROM PRECOSESPECIAIS"), QStringList({"P1|0000"}));
  }
  sql("INSERT INTO PRECOSESPECIAIS (CODPROD, CODCLIENTE_STATUS, DATAINICIAL, DATAFINAL, CODGRADE) "
      "VALUES ('P1', 'C1', '2024-01-01', '2024-01-31', '0002')");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PRECOSESPECIAIS"), "2") << "the same price per grade";
}

// The reservation items block stock of the item's grade, or of grade "0000"
// for a product of grade type 2, in the branch of the reservation; settling
// frees it once.
TEST_F(PassosBanco1311, ReservasPorGrade)
{
  auto m = utils();
  PAtualizaGatilhosReserva(*m);
  ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  sql("INSERT INTO PRODUTO (CODPROD, GRADE, PRINCIPALFORNEC) VALUES ('PG2', 2, '');INSERT INTO PRODUTO (CODPROD, GRADE, PRINCIPALFORNEC) VALUES ('PG0', 0, '');"
      "INSERT INTO COMPPROD (CODPROD, CODGRADE, CODEMPRESA, QUANTBLOQUEADA) VALUES ('PG2', '0000', '01', 0);"
      "INSERT INTO COMPPROD (CODPROD, CODGRADE, CODEMPRESA, QUANTBLOQUEADA) VALUES ('PG2', '0003', '01', 0);"
      "INSERT INTO COMPPROD (CODPROD, CODGRADE, CODEMPRESA, QUANTBLOQUEADA) VALUES ('PG0', '0000', '01', 0);"
      "INSERT INTO COMPPROD (CODPROD, CODGRADE, CODEMPRESA, QUANTBLOQUEADA) VALUES ('PG0', '0003', '01', 0);"
      "INSERT INTO RESERVASC (CODRESERVA, CODEMPRESA) VALUES (1, '01')");
  const auto bloqueado = [this] {
    return valor("SELECT LIST(TRIM(CODPROD) || '/' || TRIM(CODGRADE) || '=' || CAST(QUANTBLOQUEADA AS INTEGER)) FROM "
                 "(SELECT * FROM COMPPROD WHERE CODPROD IN ('PG2', 'PG0') ORDER BY CODPROD, CODGRADE)");
  };
  sql("INSERT INTO RESERVASI (CODRESERVA, CODPROD, CODGRADE, QUANTIDADE, BAIXADO) VALUES (1, 'PG2', '0003', 5, 'N');"
      "INSERT INTO RESERVASI (CODRESERVA, CODPROD, CODGRADE, QUANTIDADE, BAIXADO) VALUES (1, 'PG0', '0003', 4, 'N')");
  EXPECT_EQ(bloqueado(), "PG0/0000=0,PG0/0003=4,PG2/0000=5,PG2/0003=0");
  sql("UPDATE RESERVASI SET QUANTIDADE = 8 WHERE CODPROD = 'PG2'");
  EXPECT_EQ(bloqueado(), "PG0/0000=0,PG0/0003=4,PG2/0000=8,PG2/0003=0");
  sql("UPDATE RESERVASI SET BAIXADO = 'S' WHERE CODPROD = 'PG2'");
  sql("UPDATE RESERVASI SET BAIXADO = 'S' WHERE CODPROD = 'PG2'");
  EXPECT_EQ(bloqueado(), "PG0/0000=0,PG0/0003=4,PG2/0000=0,PG2/0003=0");
  sql("DELETE FROM RESERVASI");
  EXPECT_EQ(bloqueado(), "PG0/0000=0,PG0/0003=0,PG2/0000=0,PG2/0003=0");
}

// The customer's address from the NF-e parts: street, ", " and number, and
// the complement only where filled, cut at 60; a missing number never blanks
// it.
TEST_F(PassosBanco1311, EnderecoDoClientePelasPartesDaNFe)
{
  const struct {
    const char* rua;
    const char* numero;
    const char* complemento;
    const char* esperado;
  } casos[] = {
    {"RUA DAS FLORES", "120", "", "RUA DAS FLORES, 120"},
    {"RUA DAS FLORES", "120", "APTO 3", "RUA DAS FLORES, 120 APTO 3"},
    {"RUA DAS FLORES", nullptr, nullptr, "RUA DAS FLORES, "},
    {" RUA DO OURO", "7 ", "FUNDOS", " RUA DO OURO, 7  FUNDOS"},
    {"AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK DE OLIVEIRA", "12345", "BLOCO B SALA 1201",
     "AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK DE OLIVEIRA, 12345 B"},
  };
  // A database from nothing lost the triggers to release 22.12: the
  // database of 14.02 has them.
  pendente(98);
  roda({98});
  ASSERT_EQ(valor("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME IN ('COMPCLIE_AI0', 'COMPCLIE_AU0')"), "2");
  sql("INSERT INTO CLIENTE (CODCLIENTE, NOME, ENDERECO) VALUES ('C0000081', 'JOSE', 'ANTIGO')");
  sql("INSERT INTO COMPCLIE (CODCLIENTE) VALUES ('C0000081')");
  EXPECT_EQ(valor("SELECT ENDERECO FROM CLIENTE WHERE CODCLIENTE = 'C0000081'"), "ANTIGO") << "nada preenchido";
  for (const auto& c : casos) {
    SCOPED_TRACE(c.esperado);
    TConsulta q(cn());
    q.setSQL("UPDATE COMPCLIE SET ENDERECONFE = :RUA, NUMERONFE = :NUMERO, COMPLEMENTONFE = :COMPL "
             "WHERE CODCLIENTE = 'C0000081'");
    q.ParamByName("RUA").setAsString(QString::fromLatin1(c.rua));
    if (c.numero) q.ParamByName("NUMERO").setAsString(QString::fromLatin1(c.numero));
    else q.ParamByName("NUMERO").Clear();
    if (c.complemento) q.ParamByName("COMPL").setAsString(QString::fromLatin1(c.complemento));
    else q.ParamByName("COMPL").Clear();
    TTransacao tr(cn());
    q.ExecSQL();
    tr.confirmar();
    EXPECT_EQ(valor("SELECT '[' || ENDERECO || ']' FROM CLIENTE WHERE CODCLIENTE = 'C0000081'"),
              "[" + QString::fromLatin1(c.esperado) + "]");
  }
}

// The national contingency services (homologation and production, reception
// and consultation), its schema files and layout version in every NF-e
// settings row; with no settings row the version goes nowhere and the step
// goes on.
TEST_F(PassosBanco1311, ContingenciaNacionalDaNFe)
{
  sql("DELETE FROM PARANFE;INSERT INTO PARANFE (CODEMPRESA) VALUES ('01');"
      "INSERT INTO PARANFE (CODEMPRESA) VALUES ('02');"
      "DELETE FROM PARANFEWS WHERE UFWS = 'RF';DELETE FROM PARANFEXSD WHERE TIPOARQUIVO IN ('DPC', 'CDP')");
  rodaDeNovo(98);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(linhas("SELECT CODEMPRESA, VERSAOCONTIGXML FROM PARANFE ORDER BY CODEMPRESA"),
            QStringList({"01|1.01", "02|1.01"}));
  const struct {
    const char* tipo;
    const char* ambiente;
    const char* url;
  } servicos[] = {
    {"1", "2", "://hom.nfe.fazenda.gov.br/SCERecepcaoRFB/SCERecepcaoRFB.asmx"},
    {"2", "2", "://hom.nfe.fazenda.gov.br/SCEConsultaRFB/SCEConsultaRFB.asmx"},
    {"1", "1", "://www.nfe.fazenda.gov.br/SCERecepcaoRFB/SCERecepcaoRFB.asmx"},
    {"2", "1", "://www.nfe.fazenda.gov.br/SCEConsultaRFB/SCEConsultaRFB.asmx"},
  };
  for (const auto& s : servicos) {
    SCOPED_TRACE(s.url);
    const QStringList urls = linhas(QStringLiteral("SELECT URLWS FROM PARANFEWS WHERE UFWS = 'RF' AND TIPOWS = '%1' "
                                                   "AND TIPOAMB = '%2'")
                                      .arg(QString::fromLatin1(s.tipo), QString::fromLatin1(s.ambiente)));
    ASSERT_FALSE(urls.isEmpty());
    for (const QString& u : urls) EXPECT_TRUE(u.endsWith(QString::fromLatin1(s.url))) << u.toStdString();
  }
  EXPECT_EQ(linhas("SELECT TIPOARQUIVO, ORDEM, NOMEARQUIVO FROM PARANFEXSD WHERE TIPOARQUIVO IN ('DPC', 'CDP') "
                   "ORDER BY TIPOARQUIVO, ORDEM"),
            QStringList({"CDP|1|leiauteDPEC_v1.01.xsd", "CDP|2|consDPEC_v1.01.xsd", "DPC|1|leiauteDPEC_v1.01.xsd",
                         "DPC|2|envDPEC_v1.01.xsd"}));

  sql("DELETE FROM PARANFE");
  erros.clear();
  rodaDeNovo(98);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(98));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFE"), "0");
}

// The batch movements' key: one under another name, or PK_MVLOTES over fewer
// columns, ends as PK_MVLOTES over the six columns; the dictionary's wider
// key is kept.
TEST_F(PassosBanco1311, ChaveDosMovimentosDeLotes)
{
  const QString dicionario = chave("MVLOTES");
  EXPECT_TRUE(dicionario.section(':', 1).startsWith("CODEMPRESA,TIPOMOV,DOCUMENTO,CODPROD,CODLOTE")) << dicionario.toStdString();
  rodaDeNovo(98);
  EXPECT_EQ(chave("MVLOTES"), dicionario);
  for (const char* outra : {"PK_MVX", "PK_MVLOTES"}) {
    SCOPED_TRACE(outra);
    sql("ALTER TABLE MVLOTES DROP CONSTRAINT " + chave("MVLOTES").section(':', 0, 0));
    sql(QStringLiteral("ALTER TABLE MVLOTES ADD CONSTRAINT %1 PRIMARY KEY (CODEMPRESA, TIPOMOV)").arg(outra));
    rodaDeNovo(98);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(chave("MVLOTES"), "PK_MVLOTES:CODEMPRESA,TIPOMOV,DOCUMENTO,CODPROD,CODLOTE,DOCTOORIG");
  }
}

// The SMTP passwords are kept from the reports' view like every secret.
TEST_F(PassosBanco1311, SenhasSmtpSaoSegredos)
{
  EXPECT_TRUE(FColunaSecreta(QStringLiteral("SENHAAUTENTSMTP")));
  EXPECT_TRUE(FTabelaComSegredos(QStringLiteral("CONFIGEMAIL"), {QStringLiteral("USUARIO"), QStringLiteral("SENHAAUTENTSMTP")}));
}

// CSOSN empty, with one code, full: it ends with the thirty codes, a row
// already there keeps its text.
TEST_F(PassosBanco1311, TabelaCsosn)
{
  const struct {
    const char* caso;
    const char* preparo;
  } casos[] = {
    {"vazia", "DELETE FROM CSOSN"},
    {"parcial", "DELETE FROM CSOSN;INSERT INTO CSOSN (CODCSOSN, DESCRICAO) VALUES ('0101', 'MINHA')"},
    {"cheia", "UPDATE CSOSN SET DESCRICAO = 'MINHA' WHERE CODCSOSN = '0101'"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    sql(QString::fromLatin1(c.preparo));
    auto m = utils();
    PAtualizaTabelaCSOSN(*m);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM CSOSN"), "30");
    EXPECT_EQ(valor("SELECT MIN(CODCSOSN) || '-' || MAX(CODCSOSN) FROM CSOSN"), "0101-2900");
    EXPECT_EQ(valor("SELECT DESCRICAO FROM CSOSN WHERE CODCSOSN = '0101'"),
              QString::fromLatin1(QByteArray(c.caso) == "vazia" ? "TRIBUTADA PELO SIMPLES NACIONAL COM PERMISSAO DE CREDITO"
                                                                : "MINHA"));
  }
  // The other code tables' fixed rows, in their order.
  EXPECT_EQ(FLinhasTabelaCodigos("CST_IPI").size(), 14);
  EXPECT_EQ(FLinhasTabelaCodigos("CST_IPI").first().codigo, "00");
  const auto motivos = FLinhasTabelaCodigos("RETORNOOPERCARTAOMOTIVO");
  ASSERT_EQ(motivos.size(), 18);
  EXPECT_EQ(motivos[14].codigo, "0");
  EXPECT_TRUE(motivos[14].descricao.isEmpty());
  EXPECT_EQ(motivos[13].codigo, "-1");
}

// The quotation's reservation flag as a number, also when a run was cut
// short after the old flag was written down: with the old column still
// there, after it went, and after the new one came without its value.
TEST_F(PassosBanco1311, GeraReservaComoNumero)
{
  enum TCorte { Inteiro, AntesDeSair, SemColuna, ColunaNova };
  const struct {
    const char* antes;
    const char* depois;
    TCorte corte;
  } casos[] = {{"'S'", "2", Inteiro},     {"'N'", "3", Inteiro},    {"NULL", "3", Inteiro},
               {"'1'", "1", Inteiro},     {"'X'", "3", Inteiro},    {"'S'", "2", AntesDeSair},
               {"'S'", "2", SemColuna},   {"'0'", "0", SemColuna},  {"'S'", "2", ColunaNova}};
  sql("INSERT INTO PARAORC (MOSTRAHISTORICOPESQCLI) SELECT 0 FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM PARAORC)");
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.antes) + " " + std::to_string(c.corte));
    sql("ALTER TABLE PARAORC DROP GERARESERVA");
    sql("ALTER TABLE PARAORC ADD GERARESERVA VARCHAR(1)");
    sql(QStringLiteral("UPDATE PARAORC SET GERARESERVA = %1").arg(QString::fromLatin1(c.antes)));
    if (c.corte != Inteiro)
      estados_atualizacao::PGuardaValor(cn(), "PARAORC", "GERARESERVA", QString::fromLatin1(c.antes).remove('\''));
    if (c.corte == SemColuna || c.corte == ColunaNova) sql("ALTER TABLE PARAORC DROP GERARESERVA");
    if (c.corte == ColunaNova) sql("ALTER TABLE PARAORC ADD GERARESERVA INTEIRO DEFAULT '3'");
    erros.clear();
    auto m = utils();
    PDropCriaGeraReserva(*m);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(valor("SELECT DISTINCT GERARESERVA FROM PARAORC"), QString::fromLatin1(c.depois));
    EXPECT_EQ(valor("SELECT TRIM(RDB$FIELD_SOURCE) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PARAORC' AND "
                    "RDB$FIELD_NAME = 'GERARESERVA'"),
              "INTEIRO");
    bool guardado = true;
    estados_atualizacao::FValorGuardado(cn(), "PARAORC", "GERARESERVA", &guardado);
    EXPECT_FALSE(guardado);
    // Run again: nothing changes.
    PDropCriaGeraReserva(*m);
    EXPECT_EQ(valor("SELECT DISTINCT GERARESERVA FROM PARAORC"), QString::fromLatin1(c.depois));
  }
}

// Two branches import pre-sales and the first has its generator: only the
// second's is made, raised to the highest pre-sale code (steps 14.12 and
// 15.04 alike).
TEST_F(PassosBanco1311, GeradorDePreVendaPorFilial)
{
  sql("INSERT INTO FILIAIS (CODEMPRESA) SELECT '96' FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM FILIAIS WHERE "
      "CODEMPRESA = '96');"
      "INSERT INTO FILIAIS (CODEMPRESA) SELECT '95' FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM FILIAIS WHERE "
      "CODEMPRESA = '95')");
  sql("UPDATE PARAMECF SET IMPORTAPEDIDO = 'N'");
  sql("INSERT INTO PARAMECF (CODEMPRESA, IMPORTAPEDIDO) VALUES ('95', 'S');"
      "INSERT INTO PARAMECF (CODEMPRESA, IMPORTAPEDIDO) VALUES ('96', 'S');"
      "CREATE SEQUENCE GENPDV95;"
      "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO) VALUES ('95', '55', '00000420');"
      "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO) VALUES ('96', '55', '0000P900')");
  for (int posicao : {100, 102}) {
    SCOPED_TRACE(posicao);
    if (posicao == 102) sql("DROP SEQUENCE GENPDV96");
    erros.clear();
    rodaDeNovo(posicao);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(valor("SELECT GEN_ID(GENPDV95, 0) FROM RDB$DATABASE"), "0");
    EXPECT_EQ(valor("SELECT GEN_ID(GENPDV96, 0) FROM RDB$DATABASE"), "420");
  }
}

// The date of a voiding answer is its ISO timestamp, whatever the locale.
TEST_F(PassosBanco1311, DataHoraDaRespostaXml)
{
  const struct {
    const char* texto;
    QDateTime esperado;
  } casos[] = {
    {"2011-05-03T14:22:10", QDateTime(QDate(2011, 5, 3), QTime(14, 22, 10))},
    {"2011-05-03T14:22:10-03:00", QDateTime(QDate(2011, 5, 3), QTime(14, 22, 10))},
    {"2011-12-31T23:59:59", QDateTime(QDate(2011, 12, 31), QTime(23, 59, 59))},
    {"", QDateTime()},
    {"03/05/2011 14:22:10", QDateTime()},
    {"2011-02-30T10:00:00", QDateTime()},
  };
  for (const char* local : {"pt_BR", "en_US"}) {
    QLocale::setDefault(QLocale(QString::fromLatin1(local)));
    for (const auto& c : casos) EXPECT_EQ(FConverteDataHoraXML(QString::fromLatin1(c.texto)), c.esperado) << local << c.texto;
  }
  QLocale::setDefault(QLocale::system());
  EXPECT_EQ(FExtraiValorTag("<serie>", "</serie>", "<a><serie>1</serie></a>"), "1");
  EXPECT_EQ(FExtraiValorTag("<serie>", "</serie>", "<a><serie>1</a>"), "");
  EXPECT_EQ(FExtraiValorTag("<serie>", "</serie>", "<a></a>"), "");
}

// The voiding records get their series and date from the stored answer; a
// record whose answer has no receipt time fails the run, which keeps none of
// its rows, and the step stays pending until every record passes. Rows of
// other statuses or already filled are not touched.
TEST_F(PassosBanco1311, SerieEDataDasInutilizacoes)
{
  auto m = utils();
  PGaranteColunas(*m, "INUTILIZACAONFE",
                  {"IDINUTILIZACAONFE INTEIRO NN", "XMLRETORNO BLOB50", "STATUS VARCHAR1", "SERIE VARCHAR3", "DATA DATA"});
  const auto insere = [this](int id, const char* xml, const char* status, const char* serie, const char* data) {
    TConsulta q(cn());
    q.setSQL("INSERT INTO INUTILIZACAONFE (IDINUTILIZACAONFE, XMLRETORNO, STATUS, SERIE, DATA) "
             "VALUES (:ID, :XML, :STATUS, :SERIE, :DATA)");
    q.ParamByName("ID").setAsInteger(id);
    q.ParamByName("XML").setAsString(QString::fromLatin1(xml));
    q.ParamByName("STATUS").setAsString(QString::fromLatin1(status));
    if (serie) q.ParamByName("SERIE").setAsString(QString::fromLatin1(serie));
    else q.ParamByName("SERIE").Clear();
    if (data) q.ParamByName("DATA").setAsDateTime(QDateTime(QDate::fromString(QString::fromLatin1(data), Qt::ISODate), QTime(0, 0)));
    else q.ParamByName("DATA").Clear();
    TTransacao tr(cn());
    q.ExecSQL();
    tr.confirmar();
  };
  const char* boa = "<retInutNFe><infInut><serie>1</serie><dhRecbto>2011-05-03T14:22:10</dhRecbto></infInut></retInutNFe>";
  const char* semRecibo = "<retInutNFe><infInut><serie>2</serie></infInut></retInutNFe>";
  const auto estado = [this] {
    return linhas("SELECT IDINUTILIZACAONFE, COALESCE(TRIM(SERIE), '-'), COALESCE(EXTRACT(YEAR FROM DATA) || '-' || "
                  "EXTRACT(MONTH FROM DATA) || '-' || EXTRACT(DAY FROM DATA) || ' ' || EXTRACT(HOUR FROM DATA), '-') "
                  "FROM INUTILIZACAONFE ORDER BY 1");
  };
  for (const char* local : {"en_US", "pt_BR"}) {
    SCOPED_TRACE(local);
    QLocale::setDefault(QLocale(QString::fromLatin1(local)));
    sql("DELETE FROM INUTILIZACAONFE");
    insere(1, boa, "A", nullptr, nullptr);
    insere(2, semRecibo, "A", nullptr, nullptr);
    insere(3, boa, "R", nullptr, nullptr);
    insere(4, boa, "A", "9", "2020-01-01");
    erros.clear();
    rodaDeNovo(101);
    EXPECT_FALSE(gravado(101));
    EXPECT_EQ(erros, QStringList{"pAtualizaNFeInutilizada | Exceção: '' não é uma data e hora válida"});
    EXPECT_EQ(estado(), QStringList({"1|-|-", "2|-|-", "3|-|-", "4|9|2020-1-1 0"}));
    // Mended answer: the next run takes the pending row and records the step.
    sql("UPDATE INUTILIZACAONFE SET XMLRETORNO = '<serie>2</serie><dhRecbto>2011-12-31T23:59:59-02:00</dhRecbto>' "
        "WHERE IDINUTILIZACAONFE = 2");
    erros.clear();
    roda({101});
    TUtilsAtualizaBD(cn(), {}, {}, true).PLiberaTravaAtualizacao();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(101));
    EXPECT_EQ(estado(), QStringList({"1|1|2011-5-3 0", "2|2|2011-12-31 0", "3|-|-", "4|9|2020-1-1 0"}));
  }
  QLocale::setDefault(QLocale::system());
}

// The NF-e parameters keyed by branch: a table still keyed by IDNFE loses the
// column and takes the key on CODEMPRESA; one without IDNFE keeps its key; a
// run cut short after IDNFE went and before the new key came ends with it.
TEST_F(PassosBanco1311, ParametrosDaNFeUmaLinhaPorFilial)
{
  const QString antes = chave("PARANFE");
  ASSERT_FALSE(antes.isEmpty());
  const struct {
    const char* caso;
    bool comIdNfe;
    bool semChave;
  } casos[] = {{"sem IDNFE", false, false}, {"com IDNFE", true, false}, {"cortado sem chave", false, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    if (c.semChave) sql("ALTER TABLE PARANFE DROP CONSTRAINT " + chave("PARANFE").section(':', 0, 0));
    if (c.comIdNfe) {
      sql("ALTER TABLE PARANFE DROP CONSTRAINT " + antes.section(':', 0, 0));
      sql("ALTER TABLE PARANFE ADD IDNFE INTEGER");
      sql("UPDATE PARANFE SET IDNFE = (SELECT COUNT(*) FROM PARANFE P WHERE P.CODEMPRESA < PARANFE.CODEMPRESA) + 1");
      sql("ALTER TABLE PARANFE ALTER IDNFE SET NOT NULL");
      sql("ALTER TABLE PARANFE ADD CONSTRAINT PK_PARANFE PRIMARY KEY (IDNFE)");
    }
    erros.clear();
    rodaDeNovo(100);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(chave("PARANFE"), c.comIdNfe || c.semChave ? QStringLiteral("PK_PARANFE:CODEMPRESA") : antes);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PARANFE' AND "
                    "RDB$FIELD_NAME = 'IDNFE'"),
              "0");
  }
}

// 14.12 cut short at each statement that rebuilds the quotation's
// reservation flag or moves PARANFE's key, and run again: the flag's number
// and the branch key as one run leaves them.
TEST_F(PassosBanco1311, ReservaEChaveDaNFeCortadasERetomadas)
{
  sql("INSERT INTO PARAORC (MOSTRAHISTORICOPESQCLI) SELECT 0 FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM PARAORC)");
  const auto executa = [this] {
    erros.clear();
    rodaDeNovo(100);
  };
  const auto completo = [this] {
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(100));
  };
  verificaCorteERetomada(
    cn(),
    [this] {
      estados_atualizacao::PEsqueceValor(cn(), "PARAORC", "GERARESERVA");
      sql("ALTER TABLE PARAORC DROP GERARESERVA");
      sql("ALTER TABLE PARAORC ADD GERARESERVA VARCHAR(1)");
      sql("UPDATE PARAORC SET GERARESERVA = 'S'");
    },
    executa,
    [&] {
      completo();
      EXPECT_EQ(valor("SELECT DISTINCT GERARESERVA FROM PARAORC"), "2");
      EXPECT_EQ(valor("SELECT TRIM(RDB$FIELD_SOURCE) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PARAORC' "
                      "AND RDB$FIELD_NAME = 'GERARESERVA'"),
                "INTEIRO");
    },
    QStringLiteral("GERARESERVA"));
  verificaCorteERetomada(
    cn(),
    [this] {
      const QString k = chave("PARANFE").section(':', 0, 0);
      if (!k.isEmpty()) sql("ALTER TABLE PARANFE DROP CONSTRAINT " + k);
      if (valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PARANFE' AND "
                "RDB$FIELD_NAME = 'IDNFE'") == "0")
        sql("ALTER TABLE PARANFE ADD IDNFE INTEGER");
      sql("UPDATE PARANFE SET IDNFE = (SELECT COUNT(*) FROM PARANFE P WHERE P.CODEMPRESA < PARANFE.CODEMPRESA) + 1");
      sql("ALTER TABLE PARANFE ALTER IDNFE SET NOT NULL");
      sql("ALTER TABLE PARANFE ADD CONSTRAINT PK_PARANFE PRIMARY KEY (IDNFE)");
    },
    executa,
    [&] {
      completo();
      EXPECT_EQ(chave("PARANFE"), "PK_PARANFE:CODEMPRESA");
      EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PARANFE' AND "
                      "RDB$FIELD_NAME = 'IDNFE'"),
                "0");
    },
    QStringLiteral("TABLE PARANFE "));
}

// Each statement of 13.11 and 14.12 that fails is reported under its
// routine's title as the update window's error list shows it, whole (%F
// stands for the failure's message): a failure that ends 14.12's actions is
// reported again under "Script 14.12"; the routines with a guard of their
// own report once and the step goes on.
TEST_F(PassosBanco1311, TitulosDasFalhas)
{
  const auto precosSemGrade = [this] {
    const QString atual = chave("PRECOSESPECIAIS").section(':', 0, 0);
    if (!atual.isEmpty()) sql("ALTER TABLE PRECOSESPECIAIS DROP CONSTRAINT " + atual);
    falhaDe("ALTER TABLE PRECOSESPECIAIS DROP CODGRADE");
    for (const char* c : {"CODPROD", "CODCLIENTE_STATUS", "DATAINICIAL", "DATAFINAL"})
      sql("ALTER TABLE PRECOSESPECIAIS ALTER " + QString::fromLatin1(c) + " SET NOT NULL");
    sql("ALTER TABLE PRECOSESPECIAIS ADD CONSTRAINT PK_PRECOSESPECIAIS PRIMARY KEY "
        "(CODPROD, CODCLIENTE_STATUS, DATAINICIAL, DATAFINAL)");
  };
  const auto preVendaDa95 = [this] {
    sql("INSERT INTO FILIAIS (CODEMPRESA) SELECT '95' FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM FILIAIS "
        "WHERE CODEMPRESA = '95')");
    sql("UPDATE PARAMECF SET IMPORTAPEDIDO = 'N'");
    sql("UPDATE OR INSERT INTO PARAMECF (CODEMPRESA, IMPORTAPEDIDO) VALUES ('95', 'S') MATCHING (CODEMPRESA)");
    falhaDe("DROP SEQUENCE GENPDV95");
  };
  const std::function<void()> nada = [] {};
  const std::function<void()> icmsReduzido = [this] { sql("UPDATE PARAFAT SET ICMSBASEREDUZIDA = 'S'"); };
  const struct {
    int posicao;
    const char* comando; // how the statement made to fail begins
    std::function<void()> preparo;
    QStringList erros;
  } casos[] = {
    {97, "ALTER TABLE PRECOSESPECIAIS DROP CONSTRAINT PK_PRECOSESPECIAIS", precosSemGrade,
     {"pAtualizaScript1311/PAlterarPrecosEspeciais TAB: PRECOSESPECIAIS | Exceção: %F"}},
    {97, "UPDATE PRECOSESPECIAIS SET CODGRADE = '0000'", precosSemGrade,
     {"pAtualizaScript1311/PAlterarPrecosEspeciais TAB: PRECOSESPECIAIS | Exceção: %F"}},
    {100, "UPDATE CDOPERC SET ICMSBASEREDUZIDA = 'S'", icmsReduzido,
     {"pAtualizaScript1412/PAtualizaIcmsBaseReduzida TAB: CdOperc  | Exceção: %F", "Script 14.12 | Exceção: %F"}},
    {100, "CREATE OR ALTER PROCEDURE PRATEIA_DESC_NFSAIDI", nada,
     {"pAtualizaScript1412/PAlteraProcedurePRateia_Desc_NFSaidI PROCEDURE: PRATEIA_DESC_NFSAIDI  CAMP: | Exceção: %F"}},
    {100, "UPDATE PARANFEWS SET VERSAOXML = '2.00'", nada,
     {"pAtualizaScript1412/PAtualizaNFeVersaoXML TAB: ParaNfeWS CAMP: VersaoXML  | Exceção: %F",
      "Script 14.12 | Exceção: %F"}},
    {100, "Create Generator GENPDV95", preVendaDa95,
     {"pAtualizaScript1412/PAtualizaGenPDVPorEmpresa GEN: GENPDV95 | Erro ao gerar generator: Problemas ao criar "
      "generator.\rMotivo: %F"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.comando);
    rodaDeNovo(c.posicao);
    const QString falha = falhaNoComando(c.posicao, QString::fromLatin1(c.comando), false, [&] {
      c.preparo();
      pendente(c.posicao);
    });
    QStringList esperados;
    for (const QString& e : c.erros) esperados << QString(e).replace(QLatin1String("%F"), falha);
    EXPECT_EQ(erros, esperados);
  }
}
