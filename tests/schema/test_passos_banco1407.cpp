// Step BANCO 14.07 of the older list (entry 99) and the NF-e parameter
// routines the older steps share: the step run where every entry before it
// is recorded, its procedure and triggers, and the web-service, schema-file,
// branch and version rows the routines write.
#include "UPassosAnterioresTeste.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "schema/steps/UParametrosNFe.h"
#include "schema/steps/UPassosBanco1407.h"

class PassosBanco1407 : public PassosAnterioresTeste {
protected:
  std::unique_ptr<TAtualizaBaseDados> utils()
  {
    return std::make_unique<TAtualizaBaseDados>(
      cn(), TAoProgresso{}, [this](const QString& t, const QString& d) { erros << t + " | " + d; }, true);
  }
  QString mensagemDe(const std::function<void()>& f)
  {
    try {
      f();
    } catch (const EErro& e) {
      return e.mensagem();
    }
    return {};
  }
};

// An older database with every entry before 99 recorded: the walk reaches
// 14.07, which moves the NF-e parameters to layout 2.00 and records itself;
// a second walk changes nothing.
TEST_F(PassosBanco1407, Banco1407ComAsEtapasAnterioresGravadas)
{
  pendente(99);
  sql("DELETE FROM SCRIPTS WHERE SCRIPT = 'BANCO NO FORMATO DO DICIONARIO'");
  for (int p = 1; p < 99; ++p)
    sql("INSERT INTO SCRIPTS (SCRIPT) SELECT '" + QString::fromUtf8(FListaAnterior()[p - 1].nome) +
        "' FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM SCRIPTS WHERE SCRIPT = '" +
        QString::fromUtf8(FListaAnterior()[p - 1].nome) + "')");
  sql("DELETE FROM PARANFEWS;DELETE FROM PARANFEXSD;DELETE FROM PARANFE;DELETE FROM FILIAIS WHERE CODEMPRESA IN "
      "('91', '92', '93')");
  sql("INSERT INTO FILIAIS (CODEMPRESA) VALUES ('91');INSERT INTO FILIAIS (CODEMPRESA) VALUES ('92');"
      "INSERT INTO FILIAIS (CODEMPRESA) VALUES ('93');"
      "INSERT INTO PARANFE (CODEMPRESA, UFWS, VERSAOLAYOUT) VALUES ('91', 'DF', '1.10');"
      "INSERT INTO PARANFE (CODEMPRESA, UFWS, VERSAOLAYOUT) VALUES ('92', 'ES', '1.10');"
      "INSERT INTO PARANFE (CODEMPRESA, UFWS, VERSAOLAYOUT) VALUES ('93', 'MG', '1.10');"
      "INSERT INTO PARANFEWS (UFWS, TIPOWS, TIPOAMB, URLWS, VERSAOXML) VALUES ('DF', '1', '1', 'x', '1.10');"
      "INSERT INTO PARANFEWS (UFWS, TIPOWS, TIPOAMB, URLWS, VERSAOXML) VALUES ('ES', '1', '1', 'x', '1.10');"
      "INSERT INTO PARANFEXSD (IDNFEXSD, TIPOARQUIVO, ORDEM, NOMEARQUIVO) VALUES (7, 'NFE', 1, 'nfe_v1.10.xsd')");
  sql("DROP PROCEDURE PRATEIA_DESC_NFSAIDI");
  const auto anda = [this] {
    TAtualizaBaseDados m(cn(), {}, [this](const QString& t, const QString& d) { erros << t + " | " + d; }, true);
    m.setLista(FListaAnterior().mid(0, 99));
    m.PExecutaAtualizacaoAnterior();
    TUtilsAtualizaBD(cn(), {}, {}, true).PLiberaTravaAtualizacao();
  };
  anda();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(99));
  EXPECT_EQ(linhas("SELECT CODEMPRESA, UFWS, VERSAOLAYOUT, VERSAOAPL, VERSAOPROCDISTXML, VERSAOCONTIGXML FROM PARANFE "
                   "ORDER BY CODEMPRESA"),
            QStringList({"91|SV|2.00|2.0.05|2.00|1.01", "92|AN|2.00|2.0.05|2.00|1.01", "93|MG|2.00|2.0.05|2.00|1.01"}));
  // MG 1-7 in both environments, the four DPEC rows and the 100 rows of SP,
  // GO, SV, AN, BA, RS and MT; no DF or ES row is left.
  EXPECT_EQ(linhas("SELECT UFWS, COUNT(*) FROM PARANFEWS GROUP BY UFWS ORDER BY UFWS"),
            QStringList({"AN|14", "BA|14", "GO|14", "MG|14", "MT|14", "RF|4", "RS|14", "SP|16", "SV|14"}));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFEWS WHERE VERSAOXML <> '2.00'"), "0");
  EXPECT_EQ(valor("SELECT URLWS FROM PARANFEWS WHERE UFWS = 'MG' AND TIPOWS = '1' AND TIPOAMB = '1'"),
            "https://" + FHostsServicosNFe().value("MG.P") + "/nfe2/services/NfeStatus2");
  EXPECT_EQ(valor("SELECT URLWS FROM PARANFEWS WHERE UFWS = 'SP' AND TIPOWS = '2' AND TIPOAMB = '1'"),
            "https://" + FHostsServicosNFe().value("SP.P") + "/nfeweb/services/nferecepcao2.asmx");
  EXPECT_EQ(valor("SELECT URLWS FROM PARANFEWS WHERE UFWS = 'SP' AND TIPOWS = '2' AND TIPOAMB = '2'"),
            "https://" + FHostsServicosNFe().value("SP.H") + "/nfeweb/services/NfeRecepcao2.asmx");
  EXPECT_EQ(valor("SELECT URLWS FROM PARANFEWS WHERE UFWS = 'RF' AND TIPOWS = '2' AND TIPOAMB = '1'"),
            "https://" + FHostsServicosNFe().value("RF.P") + "/SCEConsultaRFB/SCEConsultaRFB.asmx");
  // The 1.10 files go; the import files of 1.10 come back at the end.
  EXPECT_EQ(linhas("SELECT TIPOARQUIVO, ORDEM, NOMEARQUIVO FROM PARANFEXSD ORDER BY IDNFEXSD"),
            QStringList({"NFE|2|tiposBasico_v1.03.xsd", "NFE|3|leiauteNFe_v2.00.xsd", "NFE|4|nfe_v2.00.xsd",
                         "NPD|1|leiauteNFe_v2.00.xsd", "NPD|2|procNFe_v2.00.xsd", "PCN|1|leiauteCancNFe_v2.00.xsd",
                         "PCN|2|procCancNFe_v2.00.xsd", "DPC|1|leiauteDPEC_v1.01.xsd", "DPC|2|envDPEC_v1.01.xsd",
                         "CDP|1|leiauteDPEC_v1.01.xsd", "CDP|2|consDPEC_v1.01.xsd", "IMP|1|leiauteNFe_v1.10.xsd",
                         "IMP|2|procNFe_v1.10.xsd"}));
  EXPECT_EQ(valor("SELECT MIN(IDNFEXSD) FROM PARANFEXSD"), "8");
  EXPECT_EQ(valor("SELECT URLWSZIVINFORMATICA FROM PARANFE WHERE CODEMPRESA = '91'"),
            "http://" + FHostsServicosNFe().value("ZIV.RECEPCAO") + ":2020/RecepcaoNF");
  EXPECT_EQ(valor("SELECT URLCONSZIVINFORMATICA FROM PARANFE WHERE CODEMPRESA = '91'"),
            "http://" + FHostsServicosNFe().value("ZIV.CONSULTA") + ":32100/WebConsultaNFe/pages/consulta.jsf");
  // The objects and columns of the step.
  for (const char* t : {"NFEIMPORTADAS", "PRAZONAOGERABOLETO", "PROMOCAOPRODUTO", "LOGPEDIDOENTREGA", "COMPLNFEI",
                        "PEDIDOCCOMPL", "PEDIDOICOMPL", "CADGNRE", "PAISES"})
    EXPECT_FALSE(valor("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '" + QString::fromLatin1(t) + "'")
                   .isEmpty()) << t;
  EXPECT_EQ(chave("CADGNRE"), "PK_CADGNRE:NUMEROGNRE");
  EXPECT_EQ(indices("'NFSAIDI_CODPEDIDO', 'LOGPEDIDOENTREGA_IDX1', 'ENCEFAT_IDXCODPEDIDO', 'PROMOCAOPRODUTO2'"), 4);
  // Step 13.11, before it, gives the NFS-e batches their invoice number.
  EXPECT_EQ(indices("'LOTENFSE_IDX1'"), 1) << "LOTENFSE com NUMNF";
  EXPECT_EQ(indices("'DOCUREC_PRJ01', 'DOCUPAG_PRJ01'"), 0) << "sem controle de projetos";
  EXPECT_FALSE(valor("SELECT 1 FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'PRATEIA_DESC_NFSAIDI'").isEmpty());
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$FIELD_NAME = 'INFORMARHISTORICOENTDOC' AND "
                  "RDB$RELATION_NAME = 'PARAPAG'"),
            "1");
  // Tables of modules this database does not have are not made up.
  EXPECT_TRUE(valor("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PARASFA'").isEmpty());
  // The prescription tables (step 14.02's) are keyed by code and branch.
  EXPECT_EQ(chave("CAB_RECEITAOFTALMOLOGICA"), "PK_CABRECEITAOFT:CODIGO,CODEMPRESA");
  EXPECT_EQ(chave("RECEITAOFTALMOLOGICA"), "PK_CODRECEITAOFT:CODIGO,CODEMPRESA");

  const QString antes = retrato();
  anda();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(retrato(), antes);
}

// The procedure made again over one an earlier version left, and run over
// the invoice examples: items worth 100 with a header discount of 10 and 5%
// total 85 with 15 of discount; an item of 40 gets 6 and 34; an invoice
// without items changes nothing.
TEST_F(PassosBanco1407, RateioDoDescontoDaNota)
{
  sql("CREATE OR ALTER PROCEDURE PRATEIA_DESC_NFSAIDI (PCODEMPRESA VARCHAR(2), PNUMNF VARCHAR(8), PSERIE VARCHAR(8)) "
      "AS BEGIN END",
      "^");
  pendente(99);
  roda({99});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(gravado(99));
  sql("INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, DESCONTOVLR, DESCONTOPERC, CODCLIENTE) VALUES ('01', '00000077', '1', 10, 5, '');"
      "INSERT INTO NFSAIDI (CODEMPRESA, NUMNF, SERIE, CODPROD, CODGRADE, ID_ITEM, QUANTIDADE, PRECOUNIT, DESCONTOVLR) "
      "VALUES ('01', '00000077', '1', 'P1', '0000', 1, 2, 20, 0);"
      "INSERT INTO NFSAIDI (CODEMPRESA, NUMNF, SERIE, CODPROD, CODGRADE, ID_ITEM, QUANTIDADE, PRECOUNIT, DESCONTOVLR) "
      "VALUES ('01', '00000077', '1', 'P2', '0000', 2, 3, 22, 2);"
      "INSERT INTO NFSAIDC (CODEMPRESA, NUMNF, SERIE, DESCONTOVLR, DESCONTOPERC, CODCLIENTE) VALUES ('01', '00000078', '1', 10, 5, '');"
      "EXECUTE PROCEDURE PRATEIA_DESC_NFSAIDI('01', '00000077', '1');"
      "EXECUTE PROCEDURE PRATEIA_DESC_NFSAIDI('01', '00000078', '1')");
  EXPECT_EQ(linhas("SELECT ID_ITEM, CAST(DESCRATEADO * 1000 AS INTEGER), CAST(TOTALRATEADO * 1000 AS INTEGER) FROM NFSAIDI WHERE NUMNF = '00000077' "
                   "ORDER BY ID_ITEM"),
            QStringList({"1|6000|34000", "2|9000|51000"}));
}

// The guards: a cost centre used by a payable or by a split cannot be
// deleted; one free of them can. A quotation of a branch goes into one
// order of each type only.
TEST_F(PassosBanco1407, CentroDeCustoEmUsoEOrcamentoImportado)
{
  sql("INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('CC1', 'USADO NO DOCUMENTO');"
      "INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('CC2', 'USADO NO RATEIO');"
      "INSERT INTO CENTROCUSTO (CENTROCUSTO, DESCRICAO) VALUES ('CC3', 'LIVRE');"
      "INSERT INTO DOCUPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, VALORDOCTO, VALORPAGO, SITUACAO, "
      "DT_VENCIMENTO, CENTROCUSTO) VALUES ('01', 'DP', 'CC-1', 'F1', 'NOCC1', 10, 0, '1', '2024-06-01', 'CC1');"
      "INSERT INTO MOVIPAG (CODEMPRESA, TIPODOCTO, CODDOCTO, CODFORNEC, NUMORD, TIPOMOV, VALORMOV) "
      "VALUES ('01', 'DP', 'CC-1', 'F1', 'NOCC1', '1', 10);"
      "INSERT INTO RATEIOCUSTO (CENTROCUSTO) VALUES ('CC2')");
  const QString texto = QString::fromUtf8(
    "Não será possível excluir este centro custo,pois já existe movimentações para este centro custo.");
  for (const char* cc : {"CC1", "CC2"}) {
    const QString m = mensagemDe([&] { sql("DELETE FROM CENTROCUSTO WHERE CENTROCUSTO = '" + QString::fromLatin1(cc) + "'"); });
    EXPECT_TRUE(m.contains(texto)) << cc << ": " << m.toStdString();
  }
  sql("DELETE FROM CENTROCUSTO WHERE CENTROCUSTO = 'CC3'");
  EXPECT_EQ(valor("SELECT LIST(TRIM(CENTROCUSTO), ',') FROM (SELECT CENTROCUSTO FROM CENTROCUSTO WHERE CENTROCUSTO "
                  "LIKE 'CC%' ORDER BY 1)"),
            "CC1,CC2");

  sql("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODORC, CODEMPRESAORC) "
      "VALUES ('01', '01', '00000501', '00000001', 'ORC1', '01');"
      "INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODORC, CODEMPRESAORC) "
      "VALUES ('01', '02', '00000502', '00000001', 'ORC1', '01')");
  const QString m = mensagemDe([&] {
    sql("INSERT INTO PEDIDOC (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODCLIENTE, CODORC, CODEMPRESAORC) "
        "VALUES ('01', '01', '00000503', '00000001', 'ORC1', '01')");
  });
  EXPECT_TRUE(m.contains(QString::fromUtf8("Este orçamento não pode ser importado, pois já foi finalizado por outro "
                                           "Pdv.")))
    << m.toStdString();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PEDIDOC WHERE CODORC = 'ORC1'"), "2");
}

// The web-service rows of layout 2.00: 176 after two runs, with the
// addresses of the last run; each authority's groups in their order.
TEST_F(PassosBanco1407, EnderecosDaVersao200)
{
  sql("DELETE FROM PARANFEWS");
  auto m = utils();
  PAlteraParaNfeWSv200(*m);
  sql("UPDATE PARANFEWS SET URLWS = 'antigo'");
  PAlteraParaNfeWSv200(*m);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFEWS WHERE VERSAOXML = '2.00'"), "176");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFEWS WHERE URLWS = 'antigo'"), "0");
  EXPECT_EQ(linhas("SELECT UFWS, COUNT(*) FROM PARANFEWS GROUP BY UFWS ORDER BY UFWS"),
            QStringList({"AN|14", "BA|14", "CE|16", "GO|14", "MG|16", "MS|16", "MT|14", "PE|16", "RS|14", "SN|12",
                         "SP|16", "SV|14"}));
  const auto ls = FLinhasWebServiceV200({"GO", "SN", "CE", "MS"});
  QStringList r;
  for (const auto& l : ls) r << l.uf + l.ambiente + l.tipo;
  EXPECT_EQ(r.mid(0, 14).join(','), "GO11,GO12,GO13,GO14,GO15,GO16,GO1C,GO21,GO22,GO23,GO24,GO25,GO26,GO2C");
  EXPECT_EQ(r.mid(14, 12).join(','), "SN21,SN22,SN23,SN24,SN25,SN26,SN11,SN12,SN13,SN14,SN15,SN16");
  const auto& h = FHostsServicosNFe();
  EXPECT_EQ(ls[6].url, "http://" + h.value("GO.CP") + " acesse consultas >> consulta completa");
  EXPECT_EQ(ls[13].url, "http://" + h.value("GO.CH") + "/nfe/index.php?idEditoria=3631");
  EXPECT_EQ(ls[14].url, "https://" + h.value("SN.H") + "/SCAN/NfeStatusServico2/NfeStatusServico2.asmx");
  EXPECT_EQ(ls[20].url, "https://" + h.value("SN.P") + "/NfeStatusServico2/NfeStatusServico2.asmx");
  EXPECT_EQ(ls[26 + 15].url, "http://" + h.value("CE.CH") + "/portal/consulta.aspx?tipoConsulta=completa&tipoConteudo=" +
                                     h.value("CE.TIPOCONTEUDO"));
  EXPECT_EQ(ls[42 + 6].url, "https://" + h.value("MS.P") + "/producao/services2/CadConsultaCadastro2");
}

// The schema files and the branches' schema folders: codes 1 to 4 for two
// branches without rows, the files 1 to 8 in the same order; a branch with
// the 1.10 row only gets the 2.00 one; nothing twice.
TEST_F(PassosBanco1407, ArquivosDeEsquemaPorFilial)
{
  sql("DELETE FROM PARANFEXSD;DELETE FROM PARANFEIMPXSD;DELETE FROM PARANFEIMP;DELETE FROM PARANFE;"
      "DELETE FROM FILIAIS WHERE CODEMPRESA IN ('91', '92', '93')");
  auto m = utils();
  PAlteraParaNFeXSDv200(*m);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFEXSD WHERE VERSAOXML = '2.00'"), "11");
  EXPECT_EQ(valor("SELECT MIN(IDNFEXSD) FROM PARANFEXSD"), "1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFEIMP"), "0") << "sem parâmetros de NF-e";

  sql("INSERT INTO FILIAIS (CODEMPRESA) VALUES ('91');INSERT INTO FILIAIS (CODEMPRESA) VALUES ('92');"
      "INSERT INTO PARANFE (CODEMPRESA, DIRETORIOXSD) VALUES ('91', 'C:\\XSD91');"
      "INSERT INTO PARANFE (CODEMPRESA, DIRETORIOXSD) VALUES ('92', 'C:\\XSD92')");
  PAlteraParaNFeXSDv200(*m);
  PAlteraParaNFeXSDv200(*m);
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFEXSD"), "11");
  EXPECT_EQ(linhas("SELECT CODIGO, CODEMPRESA, VERSAOLAYOUT, DIRETORIOXSD FROM PARANFEIMP ORDER BY CODIGO"),
            QStringList({"1|91|1.10|C:\\XSD91", "2|91|2.00|C:\\XSD91", "3|92|1.10|C:\\XSD92", "4|92|2.00|C:\\XSD92"}));
  EXPECT_EQ(linhas("SELECT CODIGO, CODPARANFEIMP, ORDEM, NOMEARQUIVO FROM PARANFEIMPXSD ORDER BY CODIGO"),
            QStringList({"1|1|1|leiauteNFe_v1.10.xsd", "2|1|2|procNFe_v1.10.xsd", "3|2|1|leiauteNFe_v2.00.xsd",
                         "4|2|2|procNFe_v2.00.xsd", "5|3|1|leiauteNFe_v1.10.xsd", "6|3|2|procNFe_v1.10.xsd",
                         "7|4|1|leiauteNFe_v2.00.xsd", "8|4|2|procNFe_v2.00.xsd"}));

  sql("INSERT INTO FILIAIS (CODEMPRESA) VALUES ('93');INSERT INTO PARANFE (CODEMPRESA, DIRETORIOXSD) VALUES ('93', 'X');"
      "INSERT INTO PARANFEIMP (CODIGO, CODEMPRESA, VERSAOLAYOUT, DIRETORIOXSD) VALUES (9, '93', '1.10', 'X')");
  PAlteraParaNFeXSDv200(*m);
  EXPECT_EQ(linhas("SELECT CODIGO, VERSAOLAYOUT FROM PARANFEIMP WHERE CODEMPRESA = '93' ORDER BY CODIGO"),
            QStringList({"9|1.10", "10|2.00"}));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFEIMPXSD WHERE CODEMPRESA = '93' AND CODPARANFEIMP = 10"), "2");

  // The three-argument form renames the row of the type and order.
  PAlterarParaNFeXsd(*m, "NFE", "2", "tiposBasico_v9.xsd");
  PAlterarParaNFeXsd(*m, "NFE", "2", "tiposBasico_v9.xsd");
  EXPECT_EQ(linhas("SELECT NOMEARQUIVO, VERSAOXML FROM PARANFEXSD WHERE TIPOARQUIVO = 'NFE' AND ORDEM = 2"),
            QStringList{"tiposBasico_v9.xsd|2.00"});
}

// One column for every branch, the name of a primary key, the companion
// programs' versions.
TEST_F(PassosBanco1407, CampoVersoesEChavePrimaria)
{
  sql("DELETE FROM PARANFE;DELETE FROM VERSAOEXEZIV");
  auto m = utils();
  PAtualizaCampoParaNfe(*m, "VERSAOCONTIGXML", "1.01");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFE"), "0");
  sql("INSERT INTO PARANFE (CODEMPRESA) VALUES ('01');INSERT INTO PARANFE (CODEMPRESA) VALUES ('02')");
  PAtualizaCampoParaNfe(*m, "VERSAOCONTIGXML", "1.01");
  EXPECT_EQ(valor("SELECT LIST(VERSAOCONTIGXML, ',') FROM PARANFE"), "1.01,1.01");

  EXPECT_EQ(FRetornaNomeDaPrimaryKey(*m, "paranfews").trimmed(), chave("PARANFEWS").section(':', 0, 0));
  EXPECT_FALSE(chave("PARANFEWS").isEmpty());
  EXPECT_EQ(FRetornaNomeDaPrimaryKey(*m, "VERSAOEXEZIV"), "");

  PAtualizarVersaoExeZiv(*m, "2.9.5.3", "2.8.1.1", "");
  PAtualizarVersaoExeZiv(*m, "3.0", "3.1", "3.2");
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(linhas("SELECT VERSAOEXENFE, VERSAOEXENFSE, VERSAOEXENFCE FROM VERSAOEXEZIV"), QStringList{"3.0|3.1|3.2"});

  // Without the NFC-e column (a later step adds it) nothing is written.
  sql("DELETE FROM VERSAOEXEZIV;ALTER TABLE VERSAOEXEZIV DROP VERSAOEXENFCE");
  PAtualizarVersaoExeZiv(*m, "1", "2", "3");
  ASSERT_EQ(erros.size(), 1);
  EXPECT_TRUE(erros[0].startsWith("PAtualizarVersaoExeZiv | Exceção: ")) << erros[0].toStdString();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM VERSAOEXEZIV"), "0");
  sql("ALTER TABLE VERSAOEXEZIV ADD VERSAOEXENFCE VARCHAR20");
}

// The installation's company decides the column two customers asked for
// and the clearing of the passwords that several users share (its name
// trimmed, exactly); the projects parameter decides the project indices.
// A cleared password matches no typed one: the user waits for a new one.
TEST_F(PassosBanco1407, AcoesPorEmpresaEIndicesDeProjetos)
{
  sql("CREATE TABLE PARASFA (CODEMPRESA VARCHAR(2))");
  const QStringList senhasGuardadas = {"REPETE1=IGUAL", "REPETE2=IGUAL", "UNICO=SO MINHA"};
  const QStringList senhasLimpas = {"REPETE1=(nula)", "REPETE2=(nula)", "UNICO=SO MINHA"};
  const struct {
    const char* empresa;
    const char* projetos;
    bool coluna;
    int indicesProjeto;
    bool limpaSenhas;
  } casos[] = {
    {"MORAVIA ZINCO E LUZ", "S", true, 2, true},
    {" MORAVIA ZINCO E LUZ  ", "N", true, 0, true},
    {"  MORAVIA LAMINADOS INDUSTRIAIS ", "N", true, 0, false},
    {"MORAVIA ZINCO", "S", false, 2, false},
    {"OUTRA EMPRESA", "N", false, 0, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.empresa);
    sql("DELETE FROM CADUSUA WHERE USUARIO IN ('REPETE1', 'REPETE2', 'UNICO');"
        "INSERT INTO CADUSUA (USUARIO, SENHA) VALUES ('REPETE1', 'IGUAL');"
        "INSERT INTO CADUSUA (USUARIO, SENHA) VALUES ('REPETE2', 'IGUAL');"
        "INSERT INTO CADUSUA (USUARIO, SENHA) VALUES ('UNICO', 'SO MINHA')");
    falhaDe("ALTER TABLE PARASFA DROP VENDAVISTACLIBLOQ");
    falhaDe("DROP INDEX DOCUREC_PRJ01");
    falhaDe("DROP INDEX DOCUPAG_PRJ01");
    sql(QStringLiteral("UPDATE PARAFAT SET USACONTROLEPROJETOS = '%1'").arg(QString::fromLatin1(c.projetos)));
    TSessao::get()->setNomeEmpresa(QString::fromLatin1(c.empresa));
    erros.clear();
    pendente(99);
    roda({99});
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_TRUE(gravado(99));
    EXPECT_EQ(valor("SELECT TRIM(RDB$FIELD_SOURCE) || COALESCE(RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS "
                    "WHERE RDB$RELATION_NAME = 'PARASFA' AND RDB$FIELD_NAME = 'VENDAVISTACLIBLOQ'"),
              c.coluna ? "VARCHAR11" : "");
    EXPECT_EQ(indices("'DOCUREC_PRJ01', 'DOCUPAG_PRJ01'"), c.indicesProjeto);
    EXPECT_EQ(linhas("SELECT TRIM(USUARIO) || '=' || COALESCE(TRIM(SENHA), '(nula)') FROM CADUSUA WHERE USUARIO IN "
                     "('REPETE1', 'REPETE2', 'UNICO') ORDER BY USUARIO"),
              c.limpaSenhas ? senhasLimpas : senhasGuardadas);
  }
  sql("DROP TABLE PARASFA");
}

// Each statement of 14.07 that fails is reported under its routine's title as
// the update window's error list shows it, whole, and ends the step's
// actions there; the passwords shared by several users are cleared all
// together or not at all.
TEST_F(PassosBanco1407, TitulosDasFalhas)
{
  TSessao::get()->setNomeEmpresa(QString::fromLatin1(kEmpresaZincoELuz));
  pendente(99);
  roda({99});
  const QString chaveItens = chave("RECEITAOFTALMOLOGICA").section(':', 1);
  ASSERT_FALSE(chaveItens.isEmpty());
  // What the step finds again before each run: two pairs of users sharing a
  // password and the old foreign key of the prescription items.
  const auto prepara = [&] {
    sql("DELETE FROM CADUSUA WHERE USUARIO IN ('REPETE1', 'REPETE2', 'REPETE3', 'REPETE4', 'UNICO');"
        "INSERT INTO CADUSUA (USUARIO, SENHA) VALUES ('REPETE1', 'IGUAL');"
        "INSERT INTO CADUSUA (USUARIO, SENHA) VALUES ('REPETE2', 'IGUAL');"
        "INSERT INTO CADUSUA (USUARIO, SENHA) VALUES ('REPETE3', 'OUTRA');"
        "INSERT INTO CADUSUA (USUARIO, SENHA) VALUES ('REPETE4', 'OUTRA');"
        "INSERT INTO CADUSUA (USUARIO, SENHA) VALUES ('UNICO', 'SO MINHA')");
    if (valor("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = "
              "'FK_CABRECECEITA_STATUSRECEITA'") == "0")
      sql("ALTER TABLE RECEITAOFTALMOLOGICA ADD CONSTRAINT FK_CABRECECEITA_STATUSRECEITA FOREIGN KEY (" + chaveItens +
          ") REFERENCES RECEITAOFTALMOLOGICA (" + chaveItens + ")");
    pendente(99);
  };
  const QString senhas = QStringLiteral("SELECT COUNT(SENHA) FROM CADUSUA WHERE USUARIO IN ('REPETE1', 'REPETE2', "
                                        "'REPETE3', 'REPETE4', 'UNICO')");
  const struct {
    const char* comando; // how the statement made to fail begins
    bool ultimo;         // the last such statement of the run, not the first
    const char* titulo;
  } casos[] = {
    {"UPDATE CADUSUA SET SENHA = NULL", true, "pAtualizaScript1407/PLimpaSenhasRepetidas TAB: CADUSUA "},
    {" alter table RECEITAOFTALMOLOGICA drop constraint FK_CABRECECEITA_STATUSRECEITA", false,
     "pAtualizaScript1407/FK_CABRECECEITA_STATUSRECEITA TAB: ReceitaOftalmologica "},
    {"DELETE FROM PARANFEXSD WHERE NOMEARQUIVO IN", false, "pAtualizaScript1407/PExcluirParaNFeXsdV110 TAB: ParanfeXsd "},
    {"UPDATE PARANFE SET URLWSZIVINFORMATICA", false,
     "pAtualizaScript1407/PAlterarConteudoCamposArmazenamentoNFe TAB: ParaNFe "},
    {"UPDATE PARANFE SET UFWS = 'AN'", false, "pAtualizaScript1407/PAlterarWSParaSefazVirtual TAB: ParaNFe "},
    {"DELETE FROM PARANFEWS WHERE UFWS = 'ES'", false, "pAtualizaScript1407/PAlterarWSParaSefazVirtual TAB: ParaNFeWS "},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.comando);
    const QString falha = falhaNoComando(99, QString::fromLatin1(c.comando), c.ultimo, prepara);
    EXPECT_EQ(erros, QStringList{QString::fromLatin1(c.titulo) + " | Exceção: " + falha});
    EXPECT_EQ(valor(senhas), QString::fromLatin1(c.ultimo ? "5" : "1"));
  }
}
