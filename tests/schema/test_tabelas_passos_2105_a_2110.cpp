// The tables that steps 21.05 to HOMOLOGACAO ECF 21.10 of the older list
// (entries 154 to 160) make on a database that lacks them: every column with
// its domain, null rule and default in the order the step adds them, and the
// primary key. A second run leaves them as they are.
#include "UPassosAnterioresTeste.h"
#include "schema/steps/UPassosBanco2107.h"
#include <QFile>
#include <QRegularExpression>

namespace {

struct TTabelaPasso2105a2110 {
  int posicao;
  const char* tabela;
  std::initializer_list<const char*> colunas; // "NAME DOMAIN [NN] [=default]"
  const char* chave;                          // "PK_NAME:COL1,COL2"
};

const TTabelaPasso2105a2110 kTabelasPassos2105a2110[] = {
  {154, "PRODUTODESCONTOATACADO",
   {"CODPROD VARCHAR6 NN", "CODGRADE VARCHAR4 NN", "CODEMPRESA VARCHAR2 NN", "MULTIPLO INTEIRO =0",
    "QTMINIMA NUMERICO =0", "DESCUNITARIO NUMERICO =0"},
   "PK_PRODUTODESCONTOATACADO:CODPROD,CODGRADE,CODEMPRESA"},
  {154, "VALORESDESCONTOATACADO",
   {"CODEMPRESA VARCHAR2 NN", "CODPEDIDO VARCHAR8 NN", "TIPOPEDIDO VARCHAR2 NN", "CODPROD VARCHAR6 NN",
    "CODGRADE VARCHAR4 NN", "ID_ITEM INTEIRO NN =0", "QUANTIDADE NUMERICO =0", "VLRDESCONTO NUMERICO =0",
    "DATAPEDIDO DATA"},
   "PK_VALORESDESCONTOATACADO:CODEMPRESA,CODPEDIDO,TIPOPEDIDO,CODPROD,CODGRADE,ID_ITEM"},
  {155, "CONFEMISSAONFELOTE",
   {"CODEMPRESA CHAR2 NN", "CODOPERDUF VARCHAR3", "CODOPERFUF VARCHAR3", "EMITIRBOLETO INTEIRO", "CODBANCO VARCHAR4",
    "AGENCIA VARCHAR5", "CONTA VARCHAR15", "CODCART VARCHAR3", "IMPRESSORABOLETO VARCHAR50",
    "SOLICPREPARAIMPBOLETO INTEIRO", "EMITIRDUPLICATA INTEIRO", "TIPOIMPRESSORA INTEIRO", "NROVIAS INTEIRO",
    "IMPRESSORADUPLICATA VARCHAR50", "SOLICPREPARAIMPDUPLICATA INTEIRO", "IMPRESSAOAGRUPADA INTEIRO",
    "CODOPERDUFECF VARCHAR3", "CODOPERFUFECF VARCHAR3"},
   "PK_CONFEMISSAONFELOTE:CODEMPRESA"},
  {155, "CNAE", {"CODIGOCNAE VARCHAR7 NN", "DESCRICAO VARCHAR250"}, "PK_CNAE:CODIGOCNAE"},
  {155, "CNAEPORFILIAL", {"CODIGOCNAE VARCHAR7 NN", "CODEMPRESA VARCHAR2 NN", "CNAEPRINCIPAL INTEIRO =0"},
   "PK_CNAEPORFILIAL:CODIGOCNAE,CODEMPRESA"},
  // The regime's number and type stay optional: the branch register saves a
  // regime before they are filled.
  {155, "REGIMEESPECIAL",
   {"ID INTEIRO NN", "CODEMPRESA VARCHAR2 NN", "CODREGIMEESPECIAL VARCHAR15", "DESCRICAO VARCHAR50", "TIPO INTEIRO",
    "PERIODOINICIAL DATA", "PERIODOFINAL DATA"},
   "PK_REGIMEESPECIAL:ID,CODEMPRESA"},
  {155, "CSOSN_PROD",
   {"CODCSOSN VARCHAR4 NN", "CODPROD VARCHAR6 NN", "OPERACAO INTEIRO", "TIPOPESSOA INTEIRO", "PADRAO INTEIRO"},
   "PK_CSOSN_PROD:CODCSOSN,CODPROD"},
  {156, "PRODUTOAUT",
   {"CODCLIENTE CHAR8 NN", "CODPROD CHAR6 NN", "CODGRADE CHAR4 NN", "QUANTMAX NUMERICO", "VALORMAX NUMERICO"}, ""},
  {156, "CLIENTEAUT", {"CODCLIENTE CHAR8 NN"}, ""},
  {156, "GREL_QUERY_USUARIOS", {"CODQUERY INTEIRO NN =0", "USUARIO VARCHAR10 NN"},
   "PK_GREL_QUERY_USUARIOS:CODQUERY,USUARIO"},
  {156, "LIBERAORVALISGESTOR",
   {"DATALIBERACAO DATA", "USUARIO VARCHAR10 NN", "TOKENUSUARIO VARCHAR250", "CODEMPRESA VARCHAR2 NN",
    "TOKENEMPRESA VARCHAR50", "TOKENSEGURANCA VARCHAR250"},
   "PK_LIBERAORVALISGESTOR:USUARIO,CODEMPRESA"},
  {156, "LIBERACOES",
   {"ID INTEIRO NN =0", "CODEMPRESA VARCHAR2", "TIPODOCUMENTO VARCHAR2", "DOCUMENTO VARCHAR15", "ROTINA INTEIRO =0",
    "USUARIO VARCHAR10", "TIPOSOLICITACAO INTEIRO =0", "TIPOLIBERACAO VARCHAR10", "CODPROD VARCHAR6",
    "CODGRADE VARCHAR4", "ID_ITEM INTEIRO =0", "QUANTIDADE NUMERICO"},
   "PK_LIBERACOES:ID"},
  {157, "SERIESNFMAQUINA",
   {"ID INTEIRO NN", "CODEMPRESA CHAR2 NN", "SERIE CHAR2 NN", "NOMEMAQUINA VARCHAR50 NN", "SERIALHD VARCHAR50 NN"},
   "PK_SERIESNFMAQUINA:ID"},
  {157, "NUMERACAOSERIENFE", {"ID INTEIRO NN", "CODEMPRESA CHAR2 NN", "SERIE CHAR2 NN", "NUMERO INTEIRO NN =0"},
   "PK_NUMERACAOSERIENFE:ID"},
  {157, "ENCEFATVARIOSPEDIDOS",
   {"CODEMPRESA VARCHAR2 NN", "NUMERONFE VARCHAR8 NN", "SERIENFE VARCHAR3 NN", "DT_MOVIMENTO DATA",
    "CODVENDEDOR VARCHAR4", "VLRDESCONTO NUMERICO", "VLRACRESCIMO NUMERICO", "VLRCHEQUE NUMERICO",
    "VLRCHPREDATADO NUMERICO", "VLRCONVENIO NUMERICO", "VLRDINHEIRO NUMERICO", "VLRTROCO NUMERICO",
    "VLRRECEBER NUMERICO", "VLRCARTAO NUMERICO", "OBSERVACAO VARCHAR128", "CODCLIENTE VARCHAR8", "CODPRAZO VARCHAR3",
    "CONVENIO VARCHAR4", "NUMCARTAO VARCHAR8", "CARDADMIN VARCHAR30", "NUMTRANSTEF VARCHAR12",
    "HORATRANSTEF VARCHAR8", "DATATRANSTEF DATA", "FINALIZACAO VARCHAR30", "MATRICULA VARCHAR20",
    "CONVENIADO VARCHAR50", "VLRFINANC NUMERICO", "VLRFINLIQ NUMERICO", "CONTROLE VARCHAR15", "TURNO VARCHAR2",
    "VLRCHTROCO NUMERICO", "VLRCTF NUMERICO", "VLRBANCO NUMERICO =0", "CONTACX VARCHAR7", "VLRTICKET NUMERICO",
    "CODIGOOPERADOR VARCHAR5"},
   "PK_ENCEFATVARIOSPEDIDOS:CODEMPRESA,NUMERONFE,SERIENFE"},
  {157, "PEDIDOSSELNFVARPED",
   {"ID INTEIRO NN", "CODEMPRESA CHAR2 NN", "TIPOPEDIDO CHAR2 NN", "CODPEDIDO VARCHAR8 NN", "DATASELECAO DATA NN",
    "USUARIO VARCHAR10 NN"},
   "PK_PEDIDOSSELNFVARPED:ID"},
  // Keyed without the member's registration, which an agreement paid in
  // cash leaves empty (the data dictionary keys it so).
  {157, "CONVENCEFATVARPED",
   {"CODEMPRESA VARCHAR2 NN", "NUMERONFE VARCHAR8 NN", "SERIENFE VARCHAR3 NN", "CONVENIO CHAR4 NN",
    "MATRICULA VARCHAR20", "CONVENIADO VARCHAR50", "VALOR NUMERICO", "CODAUTORIZACAO VARCHAR10"},
   "PK_CONVENCEFATVARPED:CODEMPRESA,NUMERONFE,SERIENFE,CONVENIO"},
  {158, "LOGPRECOSPRODUTO",
   {"ID INTEIRO NN =0", "CODEMPRESA VARCHAR2", "CODPROD VARCHAR6", "HORAALTERACAO VARCHAR5", "DATAALTERACAO DATA",
    "TIPOPRECO VARCHAR2", "USUARIO VARCHAR10", "PRECOANTERIOR NUMERICO", "PRECO NUMERICO",
    "PERCENTUALDIFERENCA NUMERICO", "UNIDADEPRODUTO VARCHAR6", "LOTEPRODUTO VARCHAR20"},
   "PK_LOGPRECOSPRODUTO:ID"},
  {159, "PADRAOPRODIMPORTADO",
   {"CODEMPRESA VARCHAR2 NN", "INDICADORPRODUCAO INTEIRO", "TIPOPRODUTO INTEIRO", "UNIDADEENTRADA VARCHAR6",
    "UNIDADESAIDA VARCHAR6", "CSOSN VARCHAR4", "CST VARCHAR3", "ALIQICMSSAIDA NUMERICO", "BASEICMSSAIDA NUMERICO",
    "ALIQECFSAIDA NUMERICO", "USASTENTRADA INTEIRO =0", "LUCROSTENTRADA NUMERICO", "IVASTENTRADA NUMERICO",
    "USASTNASAIDA INTEIRO =0", "BASEREDSTSAIDA NUMERICO", "MVASTSAIDA NUMERICO", "BASESTSAIDA NUMERICO",
    "ICMSSTSAIDA NUMERICO", "SEGMENTOST VARCHAR3", "CODCEST VARCHAR7", "USASTNASAIDAUF INTEIRO =0",
    "CADASTROEMLOTE INTEIRO =0"},
   "PK_PADRAOPRODIMPORTADO:CODEMPRESA"},
  {159, "FORMULASDIFAL",
   {"ID INTEIRO NN =0", "DESCRICAO VARCHAR60", "FORMULAUFDESTINO BLOB50", "FORMULAUFORIGEM BLOB50"},
   "PK_FORMULASDIFAL:ID"},
  {159, "FORMULASDIFALPORESTADO",
   {"UFORIGEM VARCHAR2 NN", "UFDESTINO VARCHAR2 NN", "FORMULACLICONTRIB INTEIRO", "FORMULACLINAOCONTRIB INTEIRO"},
   "PK_FORMULASDIFALPORESTADO:UFORIGEM,UFDESTINO"},
  {159, "CUPOMTROCA",
   {"ID INTEIRO NN", "CODEMPRESA VARCHAR2", "NUMCUPOMTROCA VARCHAR6", "PDV VARCHAR4", "CUPOM VARCHAR6",
    "NUMNF VARCHAR8", "SERIE VARCHAR2", "CODPROD VARCHAR6", "CODGRADE VARCHAR4", "UNIDADE VARCHAR5",
    "QUANTIDADE NUMERICO", "VALIDADE DATA", "DEVOLVIDO INTEIRO", "SEQUENCIA INTEIRO"},
   "PK_CUPOMTROCA:ID"},
  {159, "CONTACT",
   {"CONTAREDU INTEIRO NN", "CONTAANAL VARCHAR20", "CODEMPRESA VARCHAR2 NN", "DESCRICAO VARCHAR50",
    "NATLANCAMENTOS VARCHAR1", "NATSALDO VARCHAR1 =I", "ANALSINT VARCHAR1 =S", "GRAU INTEIRO", "CONTAREF VARCHAR20",
    "CODALTERDATA VARCHAR10"},
   "PK_CONTACT:CONTAREDU"},
  {159, "CONTASREF",
   {"CONTAREFF VARCHAR20 NN", "DESCRICAO VARCHAR60", "TIPOCONTA VARCHAR1", "NIVELCONTA INTEIRO",
    "GRUPOCONTA VARCHAR2", "DTCADASTRO DATA"},
   "PK_CONTASREF:CONTAREFF"},
  {160, "ECF_REGISTROJ1",
   {"ID INTEIRO NN", "CODEMPRESA VARCHAR2", "CNPJ VARCHAR14", "DATAEMISSAO DATA", "SUBTOTAL NUMERICO",
    "DESCSUBTOTAL NUMERICO", "INDTIPODESC VARCHAR1", "ACRESCSUBTOTAL NUMERICO", "INDTIPOACRESC VARCHAR1",
    "VALORTOTLIQ NUMERICO", "INDCANCELAMENTO VARCHAR1", "VALORCANCACRESC NUMERICO", "ORDEMDESCACRESC VARCHAR1",
    "NOMECLIENTE VARCHAR40", "CGCCLIENTE VARCHAR14", "NUMNOTAFISCAL VARCHAR10", "SERIENOTAFISCAL VARCHAR3",
    "CHAVEACESSO VARCHAR44", "TIPODOC VARCHAR1"},
   "PK_ECF_REGISTROJ1:ID"},
  {160, "ESPELHOECF_REGISTROJ1", {"ID INTEIRO NN", "MD5 VARCHAR32"}, "PK_ESPELHOECF_REGISTROJ1:ID"},
  {160, "ECF_REGISTROJ2",
   {"ID INTEIRO NN", "CODEMPRESA VARCHAR2", "CNPJ VARCHAR14", "DATAEMISSAO DATA", "ITEM VARCHAR3",
    "CODPROD VARCHAR14", "DESCRICAO VARCHAR100", "QUANTIDADE NUMERICO", "UNIDADE VARCHAR3", "VALORUNIT NUMERICO",
    "DESCITEM NUMERICO", "ACRESCITEM NUMERICO", "VALORTOTLIQ NUMERICO", "TOTALIZADORPARC VARCHAR7",
    "CASASDECQUANT INTEIRO", "CASASDECVALOR INTEIRO", "NUMNOTAFISCAL VARCHAR10", "SERIENOTAFISCAL VARCHAR3",
    "CHAVEACESSO VARCHAR44", "TIPODOC VARCHAR1"},
   "PK_ECF_REGISTROJ2:ID"},
  {160, "ESPELHOECF_REGISTROJ2", {"ID INTEIRO NN", "MD5 VARCHAR32"}, "PK_ESPELHOECF_REGISTROJ2:ID"},
  {160, "REDUCAOZ",
   {"CODEMPRESA CHAR2 NN", "DATAREDUCAO DATA NN", "NUMSERIE VARCHAR30 NN", "MAQUINA VARCHAR4 NN", "CRZ VARCHAR4 NN",
    "STATUS INTEIRO", "RECIBO BLOB50", "XMLASSINADO BLOBBINARIO", "XMLTRANSMITIDO BLOBBINARIO",
    "XMLCONSULTADO BLOBBINARIO"},
   "PK_REDUCAOZ:CODEMPRESA,DATAREDUCAO,NUMSERIE"},
};

// The indices the steps make on their own tables, by name and columns.
const struct {
  int posicao;
  const char* indice;
  const char* colunas;
} kIndicesPassos2105a2110[] = {
  // Beside the key's own index on the same columns.
  {154, "PRODUTODESCONTOATACADO_IDX1", "CODPROD,CODGRADE,CODEMPRESA"},
  {154, "VALORESDESCONTOATACADO_IDX1", "CODPROD,CODGRADE"},
  {154, "VALORESDESCONTOATACADO_IDX2", "CODEMPRESA,CODPEDIDO"},
  {154, "VALORESDESCONTOATACADO_IDX3", "DATAPEDIDO"},
  {155, "CODEMPRESA_IDX", "CODEMPRESA"},
  {155, "TIPO_IDX", "TIPO"},
  {159, "CUPOMTROCA_IDX_VALIDADE", "VALIDADE"},
  {159, "CUPOMTROCA_IDX_TROCA", "CODEMPRESA,NUMCUPOMTROCA"},
  {159, "CUPOMTROCA_IDX_CUPOM", "CODEMPRESA,PDV,CUPOM"},
  {159, "CUPOMTROCA_IDX_NFCE", "CODEMPRESA,NUMNF,SERIE"},
  {160, "ECF_REGISTROJ1_IDX1", "CODEMPRESA,NUMNOTAFISCAL,SERIENOTAFISCAL"},
  {160, "ECF_REGISTROJ2_IDX1", "CODEMPRESA,NUMNOTAFISCAL,SERIENOTAFISCAL,ITEM"},
};

// The tables numbered by a generator on every insert, and the trigger.
const struct {
  int posicao;
  const char* tabela;
  const char* gerador;
  const char* gatilho;
} kNumeradosPassos2105a2110[] = {
  {157, "SERIESNFMAQUINA", "G_SERIESNFMAQUINA", "SERIESNFMAQUINA_BI0"},
  {157, "NUMERACAOSERIENFE", "G_NUMERACAOSERIENFE", "NUMERACAOSERIENFE_BI0"},
  {157, "PEDIDOSSELNFVARPED", "G_PEDIDOSSELNFVARPED", "PEDIDOSSELNFVARPED_BI0"},
  {159, "FORMULASDIFAL", "GEN_FORMULASDIFAL", "FORMULASDIFAL_BI0"},
  {160, "ECF_REGISTROJ1", "G_REGISTROJ1", "ECF_REGISTROJ1_BI0"},
  {160, "ECF_REGISTROJ2", "G_REGISTROJ2", "ECF_REGISTROJ2_BI0"},
};

} // namespace

class TabelasPassos2105a2110 : public PassosAnterioresTeste {
protected:
  bool existeTabela(const QString& tabela)
  {
    return valor("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '" + tabela + "'") == "1";
  }
  QString colunasDoIndice(const char* indice)
  {
    return valor(QStringLiteral("SELECT LIST(TRIM(RDB$FIELD_NAME), ',') FROM (SELECT RDB$FIELD_NAME FROM "
                                "RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = '%1' ORDER BY RDB$FIELD_POSITION)")
                   .arg(QLatin1String(indice)));
  }
};

// Each step on a database without its tables, then again. The engine is
// given the program's dictionary without these tables, so that each of their
// columns gets the domain the step asks for.
TEST_F(TabelasPassos2105a2110, TabelasComoOPassoAsFaz)
{
  // The correction of step 21.07 keeps what the program's own dictionary
  // requires: read while it is whole.
  PCorrigeNotNullCodEmpresa(*motor({}));
  // A table that procedures or views of other steps read stays.
  QSet<QString> refeitas;
  for (const TTabelaPasso2105a2110& t : kTabelasPassos2105a2110) {
    const QString tabela = QString::fromLatin1(t.tabela);
    if (existeTabela(tabela) && falhaDe("DROP TABLE " + tabela).isEmpty()) refeitas << tabela;
  }
  for (const auto& n : kNumeradosPassos2105a2110)
    if (refeitas.contains(QString::fromLatin1(n.tabela)) &&
        valor(QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = '%1'")
                .arg(QLatin1String(n.gerador))) == "1")
      sql(QStringLiteral("DROP GENERATOR %1").arg(QLatin1String(n.gerador)));
  QFile origem(TAtualizacaoBaseDados::recursoDicionario());
  ASSERT_TRUE(origem.open(QIODevice::ReadOnly));
  QString documento = QString::fromUtf8(origem.readAll());
  for (const QString& tabela : refeitas)
    documento.remove(QRegularExpression(QStringLiteral("<Tabela Nome=\"%1\"[ >].*?</Tabela>").arg(tabela),
                                        QRegularExpression::DotMatchesEverythingOption));
  usaDicionario(documento.toUtf8());
  for (int posicao = 154; posicao <= 160; ++posicao) {
    SCOPED_TRACE(posicao);
    for (int vez = 0; vez < 2; ++vez) {
      SCOPED_TRACE(vez);
      pendente(posicao);
      erros.clear();
      roda({posicao});
      EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
      EXPECT_TRUE(gravado(posicao));
      for (const TTabelaPasso2105a2110& t : kTabelasPassos2105a2110) {
        const QString tabela = QString::fromLatin1(t.tabela);
        if (t.posicao != posicao || !refeitas.contains(tabela)) continue;
        SCOPED_TRACE(t.tabela);
        QStringList esperadas;
        for (const char* c : t.colunas) esperadas << QString::fromLatin1(c);
        EXPECT_EQ(colunas(tabela), esperadas);
        EXPECT_EQ(chave(tabela), QString::fromLatin1(t.chave));
      }
      if (posicao == 157)
        for (const char* unica : {"UNQ_SERIESNFMAQUINA:SERIESNFMAQUINA:CODEMPRESA,SERIE,NOMEMAQUINA,SERIALHD",
                                  "UNQ_NUMERACAOSERIENFE:NUMERACAOSERIENFE:CODEMPRESA,SERIE"}) {
          const QStringList partes = QString::fromLatin1(unica).split(':');
          EXPECT_EQ(valor("SELECT TRIM(RC.RDB$RELATION_NAME) || ':' || (SELECT LIST(TRIM(S.RDB$FIELD_NAME), ',') "
                          "FROM (SELECT S2.RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS S2 WHERE S2.RDB$INDEX_NAME = "
                          "RC.RDB$INDEX_NAME ORDER BY S2.RDB$FIELD_POSITION) S) FROM RDB$RELATION_CONSTRAINTS RC "
                          "WHERE RC.RDB$CONSTRAINT_TYPE = 'UNIQUE' AND RC.RDB$CONSTRAINT_NAME = '" + partes[0] + "'"),
                    partes[1] + ':' + partes[2]);
        }
      for (const auto& i : kIndicesPassos2105a2110)
        if (i.posicao == posicao) EXPECT_EQ(colunasDoIndice(i.indice), QString::fromLatin1(i.colunas)) << i.indice;
      for (const auto& n : kNumeradosPassos2105a2110) {
        if (n.posicao != posicao || !refeitas.contains(QString::fromLatin1(n.tabela))) continue;
        SCOPED_TRACE(n.tabela);
        // Active, before insert, first position.
        EXPECT_EQ(valor(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) || ':' || RDB$TRIGGER_TYPE || ':' || "
                                       "COALESCE(RDB$TRIGGER_INACTIVE, 0) || ':' || RDB$TRIGGER_SEQUENCE FROM "
                                       "RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = '%1'")
                          .arg(QLatin1String(n.gatilho))),
                  QString::fromLatin1(n.tabela) + ":1:0:0");
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = '%1'")
                          .arg(QLatin1String(n.gerador))),
                  "1");
      }
    }
  }
  // Most of them are made by the step here.
  EXPECT_GE(refeitas.size(), 25) << QStringList(refeitas.values()).join(',').toStdString();
}

namespace {

// "UF|service|environment|version|path and query" of a seeded address.
QStringList enderecosNFCe2105a2108(const QStringList& linhas)
{
  QStringList r;
  for (const QString& l : linhas) {
    const QStringList c = l.split('|');
    r << QStringList{c[0], c[1], c[2], c[3], '/' + c[4].section('/', 3)}.join('|');
  }
  return r;
}

} // namespace

// An older database of the suite: the NFC-e addresses of MS (21.05), ES and
// PR (21.07), PI and PE (21.08) by service, environment and layout, and the
// national DF-e distribution rows pointed to layout 1.01 where they exist.
TEST_F(TabelasPassos2105a2110, EnderecosNFCeEDistribuicaoDFe)
{
  sql("DELETE FROM SCRIPTS WHERE SCRIPT = 'BANCO NO FORMATO DO DICIONARIO'");
  sql("DELETE FROM PARANFCEWS WHERE UFWS IN ('MS', 'ES', 'PR', 'PI', 'PE')");
  sql("DELETE FROM PARANFEWS WHERE UFWS = 'AN' AND TIPOWS = 'D'");
  sql("INSERT INTO PARANFEWS (UFWS, TIPOWS, TIPOAMB, VERSAOXML, URLWS) VALUES ('AN', 'D', '1', '1.00', 'https://x/a')");
  sql("INSERT INTO PARANFEWS (UFWS, TIPOWS, TIPOAMB, VERSAOXML, URLWS) VALUES ('AN', 'D', '2', '1.00', 'https://x/b')");
  // Run as on a database of the older suite: its mark is not put back.
  const auto rodaComoAntigo = [this](std::initializer_list<int> posicoes) {
    for (int p : posicoes) pendente(p);
    erros.clear();
    auto m = motor(posicoes);
    m->setIgnoraPassosAusentes(false);
    m->PExecutaAtualizacaoAnterior();
  };
  rodaComoAntigo({154, 155, 156});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();

  QStringList esperados;
  const char* const ms[] = {"NfeStatusServico2", "NfeAutorizacao", "NfeRetAutorizacao",
                            "RecepcaoEvento",    "NfeInutilizacao2", "NfeConsulta2"};
  const char* const pr[] = {"NFeStatusServico3", "NFeAutorizacao3", "NFeRetAutorizacao3",
                            "NFeRecepcaoEvento", "NFeInutilizacao3", "NFeConsulta3"};
  for (const char* amb : {"1", "2"}) {
    const QString a = QString::fromLatin1(amb);
    const QString ambiente = a == QLatin1String("1") ? QStringLiteral("producao") : QStringLiteral("homologacao");
    for (int i = 0; i < 6; ++i) {
      esperados << QStringLiteral("MS|%1|%2|3.10|/%3/services2/%4").arg(i + 1).arg(a, ambiente, QLatin1String(ms[i]));
      esperados << QStringLiteral("PR|%1|%2|%3|/nfce/%4")
                     .arg(i + 1)
                     .arg(a, i == 3 ? QStringLiteral("1.00") : QStringLiteral("3.10"), QLatin1String(pr[i]));
    }
    esperados << "MS|C|" + a + "|3.10|/nfce/" << "MS|Q|" + a + "|3.10|/nfce/QRcode?";
    esperados << "PR|C|" + a + "|3.10|/modules/conteudo/conteudo.php?conteudo=100"
              << "PR|Q|" + a + "|3.10|/dfe-portal/rest/servico/consultaNFCe?";
    esperados << "ES|C|" + a + "|3.10|/ConsultaNFCe"
              << "ES|Q|" + a + "|3.10|" + (a == QLatin1String("1") ? "/portal/consultarNFCe.jsp?"
                                                                   : "/ConsultaNFCe/qrcode.aspx?");
    const QString pi = a == QLatin1String("1") ? "/nfceweb/consultarNFCe.jsf?" : "/nfceweb-homologacao/consultarNFCe.jsf?";
    esperados << "PI|C|" + a + "|3.10|" + pi << "PI|Q|" + a + "|3.10|" + pi;
    esperados << "PE|C|" + a + "|3.10|/nfce-web/consultarNFCe" << "PE|Q|" + a + "|3.10|/nfce-web/consultarNFCe?";
  }
  QStringList obtidos = enderecosNFCe2105a2108(
    linhas("SELECT TRIM(UFWS), TRIM(TIPOWS), TRIM(TIPOAMB), TRIM(VERSAOXML), TRIM(URLWS) FROM PARANFCEWS WHERE UFWS "
           "IN ('MS', 'ES', 'PR', 'PI', 'PE')"));
  obtidos.sort();
  esperados.sort();
  EXPECT_EQ(obtidos, esperados);
  // The state's services over TLS, its consultation portal without.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFCEWS WHERE UFWS = 'MS' AND TIPOWS IN ('1', '2', '3', '4', '5', '6') AND "
                  "URLWS STARTING WITH 'https://'"),
            "12");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFCEWS WHERE UFWS = 'MS' AND TIPOWS IN ('C', 'Q') AND URLWS STARTING WITH "
                  "'http://'"),
            "4");
  // The consultation portals of MS and PR are one address for both
  // environments.
  EXPECT_EQ(valor("SELECT COUNT(DISTINCT URLWS) FROM PARANFCEWS WHERE UFWS = 'MS' AND TIPOWS = 'C'"), "1");
  EXPECT_EQ(valor("SELECT COUNT(DISTINCT URLWS) FROM PARANFCEWS WHERE UFWS = 'PR' AND TIPOWS IN ('C', 'Q')"), "2");
  // Pernambuco's homologation portal is another host.
  EXPECT_NE(valor("SELECT URLWS FROM PARANFCEWS WHERE UFWS = 'PE' AND TIPOWS = 'C' AND TIPOAMB = '1'"),
            valor("SELECT URLWS FROM PARANFCEWS WHERE UFWS = 'PE' AND TIPOWS = 'C' AND TIPOAMB = '2'"));

  EXPECT_EQ(enderecosNFCe2105a2108(linhas("SELECT TRIM(UFWS), TRIM(TIPOWS), TRIM(TIPOAMB), TRIM(VERSAOXML), "
                                          "TRIM(URLWS) FROM PARANFEWS WHERE UFWS = 'AN' AND TIPOWS = 'D' ORDER BY 3")),
            QStringList({"AN|D|1|1.01|/NFeDistribuicaoDFe/NFeDistribuicaoDFe.asmx",
                         "AN|D|2|1.01|/NFeDistribuicaoDFe/NFeDistribuicaoDFe.asmx"}));
  // Without the rows nothing is made.
  sql("DELETE FROM PARANFEWS WHERE UFWS = 'AN' AND TIPOWS = 'D'");
  rodaComoAntigo({156});
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PARANFEWS WHERE UFWS = 'AN' AND TIPOWS = 'D'"), "0");
}
