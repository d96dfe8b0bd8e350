#include "schema/steps/UPassosBanco1704.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UListaAnterior.h"
#include "schema/steps/UParametrosNFe.h"
#include "schema/steps/UPassosBanco1612.h"
#include <QHash>

namespace {

bool b17_campo(TUtilsAtualizaBD& m, const QString& tabela, const QString& campo)
{
  return m.FVerificaExiste(campo, tabela, tvCampo);
}

// The order number is as wide as PEDIDOC.CODPEDIDO.
const char* const kTotalizaPedidoCi1704 =
  "CREATE OR ALTER PROCEDURE PTOTALIZA_PEDIDOCI (PCODEMPRESA VARCHAR(2), PTIPOPEDIDO VARCHAR(2),\r\n"
  "  PCODPEDIDO VARCHAR(10), PCODCLIENTE VARCHAR(8))\r\n"
  "AS\r\n"
  "DECLARE VARIABLE TOTALITENS DOUBLE PRECISION;\r\n"
  "DECLARE VARIABLE TOTALCABEC DOUBLE PRECISION;\r\n"
  "BEGIN\r\n"
  "  SELECT SUM(COALESCE(QUANTIDADE, 0) * (COALESCE(PRECOUNIT, 0) - COALESCE(DESCONTOVLR, 0))) FROM PEDIDOI\r\n"
  "   WHERE CODEMPRESA = :PCODEMPRESA AND TIPOPEDIDO = :PTIPOPEDIDO AND CODPEDIDO = :PCODPEDIDO\r\n"
  "    INTO :TOTALITENS;\r\n"
  "  TOTALITENS = COALESCE(TOTALITENS, 0);\r\n"
  "  UPDATE PEDIDOC SET FLAGINTEGRACAO = '%'\r\n"
  "   WHERE CODEMPRESA = :PCODEMPRESA AND TIPOPEDIDO = :PTIPOPEDIDO AND CODPEDIDO = :PCODPEDIDO;\r\n"
  "  UPDATE PEDIDOI SET FLAGINTEGRACAO = '%'\r\n"
  "   WHERE CODEMPRESA = :PCODEMPRESA AND TIPOPEDIDO = :PTIPOPEDIDO AND CODPEDIDO = :PCODPEDIDO;\r\n"
  "  TOTALCABEC = NULL;\r\n"
  "  SELECT FIRST 1 :TOTALITENS * (1 - COALESCE(DESCONTOPERC, 0) / 100) - COALESCE(DESCONTOVLR, 0)\r\n"
  "         + COALESCE(VLRACRESCIMO, 0)\r\n"
  "    FROM PEDIDOC WHERE CODEMPRESA = :PCODEMPRESA AND TIPOPEDIDO = :PTIPOPEDIDO AND CODPEDIDO = :PCODPEDIDO\r\n"
  "    INTO :TOTALCABEC;\r\n"
  "  TOTALCABEC = COALESCE(TOTALCABEC, 0);\r\n"
  "  UPDATE PEDIDOC SET TOTALPEDIDO = :TOTALCABEC, FLAGINTEGRACAO = ' '\r\n"
  "   WHERE CODEMPRESA = :PCODEMPRESA AND TIPOPEDIDO = :PTIPOPEDIDO AND CODPEDIDO = :PCODPEDIDO;\r\n"
  "  IF (TOTALITENS = 0) THEN\r\n"
  "  BEGIN\r\n"
  "    TOTALITENS = 1;\r\n"
  "    TOTALCABEC = 1;\r\n"
  "  END\r\n"
  "  UPDATE PEDIDOI SET\r\n"
  "    TOTALITEM = COALESCE(QUANTIDADE, 0) * (COALESCE(PRECOUNIT, 0) - COALESCE(DESCONTOVLR, 0)),\r\n"
  "    TOTALRATEADO = COALESCE(QUANTIDADE, 0) * (COALESCE(PRECOUNIT, 0) - COALESCE(DESCONTOVLR, 0))\r\n"
  "                   * :TOTALCABEC / :TOTALITENS,\r\n"
  "    FLAGINTEGRACAO = ' '\r\n"
  "   WHERE CODEMPRESA = :PCODEMPRESA AND TIPOPEDIDO = :PTIPOPEDIDO AND CODPEDIDO = :PCODPEDIDO;\r\n"
  "END";

struct TColunaListagem {
  const char* tabela;
  const char* campo;
  const char* descricao;
  bool mascara;
};

const TColunaListagem kColunasListagemProduto[] = {
  {"PRODGRADE", "CODGRADE", "CODIGO DA GRADE", false},
  {"PRODGRADE", "CODBARRA", "CODIGO DE BARRAS", false},
  {"PRODGRADE", "PRECOGRADE", "PRECO DA GRADE", true},
  {"PRODUTODETALHE", "CONTROLERECEITUARIO", "CONT.RECEITUARIO", false},
  {"PRODUTODETALHE", "CODIGOATIVIDADE", "COD.ATIVIDADE", false},
  {"PRODUTODETALHE", "CODIGOLISTASERVICO", "COD.LISTA SERVIÇO", false},
  {"PRODUTODETALHE", "CODPROMOCAO", "COD.PROMOCAO", false},
  {"PRODUTODETALHE", "ALIQPIS", "ALIQ.PIS", true},
  {"PRODUTODETALHE", "PIS_CST", "CST PIS", false},
  {"PRODUTODETALHE", "PIS_ST", "PIS ST", false},
  {"PRODUTODETALHE", "ALIQCOFINS", "ALIQ.COFINS", true},
  {"PRODUTODETALHE", "COFINS_CST", "CST COFINS", false},
  {"PRODUTODETALHE", "COFINS_ST", "COFINS ST", false},
  {"PRODUTODETALHE", "CODCSOSN", "COD.CSOSN", false},
  {"PRODUTODETALHE", "PISENT_CST", "CST PIS ENT.", false},
  {"PRODUTODETALHE", "COFINSENT_CST", "CST COFINS ENT.", false},
  {"PRODUTODETALHE", "PISENT_ST", "PIS ST ENT.", false},
  {"PRODUTODETALHE", "COFINSENT_ST", "COFINS ST ENT.", false},
  {"PRODUTODETALHE", "ALIQPISENT", "ALIQ.PIS ENT.", true},
  {"PRODUTODETALHE", "ALIQCOFINSENT", "ALIQ.COFINS ENT.", true},
  {"PRODUTODETALHE", "CODCFPS", "COD.CFPS", false},
};

void b17_criaTabelaEnceLiq(TUtilsAtualizaBD& m)
{
  try {
    PGaranteColunasNovas(m, "ENCELIQ",
                         {"CODEMPRESA VARCHAR2 NN", "CODPESSOA VARCHAR8", "TIPODOCTO VARCHAR2", "DOCUMENTO VARCHAR15",
                          "ORIGEM VARCHAR8", "TELALIQ VARCHAR2", "DATALIQ DATA", "VLRDINHEIRO NUMERICO",
                          "VLRCARTAO NUMERICO", "VLRCHEQUE NUMERICO", "VLRDEPOSITO NUMERICO", "VLRCREDITO NUMERICO",
                          "NUMORD VARCHAR12", "NUMORD2 VARCHAR12", "SEQUENCIA INTEIRO NN"});
    m.fbAtualizaGenerator(QStringLiteral("G_ENCELIQ"));
    PGaranteChaveSeFaltar(m, QStringLiteral("ENCELIQ"), QStringLiteral("PK_ENCELIQ"), QStringLiteral("CODEMPRESA,SEQUENCIA"));
  } catch (const EErro& e) {
    m.PReportaErro(QString::fromUtf8("Não foi possivel criar a tabela ENCELIQ. "), "Exceção: " + e.mensagem());
  }
}

// The event-reception services of layout 2.00 (service "4").
struct TEventoNFe {
  const char* uf;
  const char* producao;
  const char* homologacao; // nullptr: the same path
};

const TEventoNFe kEventos1702[] = {
  {"AM", "/services2/services/RecepcaoEvento", nullptr},
  {"BA", "/webservices/sre/RecepcaoEvento.asmx", nullptr},
  {"CE", "/nfe2/services/RecepcaoEvento", nullptr},
  {"GO", "/nfe/services/v2/RecepcaoEvento?wsdl", "/nfe/services/v2/NfeRecepcaoEvento?wsdl"},
  {"MT", "/nfews/v2/services/RecepcaoEvento?wsdl", nullptr},
  {"MS", "/producao/services2/RecepcaoEvento", "/homologacao/services2/RecepcaoEvento"},
  {"MG", "/nfe2/services/RecepcaoEvento", nullptr},
  {"PE", "/nfe-service/services/RecepcaoEvento", nullptr},
  {"RS", "/ws/recepcaoevento/recepcaoevento.asmx", nullptr},
  {"SP", "/eventosWEB/services/RecepcaoEvento.asmx", nullptr},
  {"PR", "/nfe-evento/NFeRecepcaoEvento?wsdl", nullptr},
  {"SV", "/ws/recepcaoevento/recepcaoevento.asmx", nullptr},
  {"AN", "/RecepcaoEvento/RecepcaoEvento.asmx", nullptr},
  {"SN", "/RecepcaoEvento/RecepcaoEvento.asmx", "/SCAN/RecepcaoEvento/RecepcaoEvento.asmx"},
};

// The hosts the shared map lacks.
QString b17_host(const QString& uf, const QString& ambiente)
{
  static const QHash<QString, QString> proprios = {{"AM.P", "nfe.sefaz.am.gov.br"},
                                                    {"AM.H", "homnfe.sefaz.am.gov.br"},
                                                    {"PR.P", "nfe.fazenda.pr.gov.br"},
                                                    {"PR.H", "homologacao.nfe.fazenda.pr.gov.br"}};
  const QString chave = uf + (ambiente == QLatin1String("1") ? ".P" : ".H");
  const QString h = FHostsServicosNFe().value(chave, proprios.value(chave));
  if (h.isEmpty()) throw EErro("Endereço de serviço da NF-e não configurado: " + chave);
  return h;
}

// CARGATRIB, the approximate tax burden per fiscal code (TABELA is made
// required by the key).
void b17_cargaTributaria(TUtilsAtualizaBD& m)
{
  PGaranteColunasNovas(m, "CARGATRIB",
                       {"CODIGO INTEIRO NN", "EX INTEIRO", "TABELA VARCHAR1", "DESCRICAO VARCHAR500",
                        "ALIQNAC NUMERICO =0", "ALIQIMP NUMERICO =0", "VERSAO VARCHAR5"});
  PGaranteChaveSeFaltar(m, QStringLiteral("CARGATRIB"), QStringLiteral("PK_CARGATRIB"), QStringLiteral("CODIGO,TABELA"));
}

// A column made now fills its null rows with the text; one already there
// keeps what it holds.
void b17_colunaPreenchida(TUtilsAtualizaBD& m, const char* tabela, const char* coluna, const QString& valor)
{
  const QString t = QString::fromLatin1(tabela);
  const QString c = QString::fromLatin1(coluna).section(' ', 0, 0);
  const bool nova = !b17_campo(m, t, c);
  PGaranteColunas(m, t, {coluna});
  if (nova) PExecutaComValores(m, "UPDATE " + t + " SET " + c + " = :VALOR WHERE " + c + " IS NULL", {{"VALOR", valor}});
}

} // namespace

void PAlteraPTOTALIZA_PEDIDOCI(TUtilsAtualizaBD& m)
{
  try {
    m.PExecutaSQL(QString::fromLatin1(kTotalizaPedidoCi1704),
                  QStringLiteral("Erro ao corrigir a Procedure PTOTALIZA_PEDIDOCI"), false);
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("PAlteraPTOTALIZA_PEDIDOCI"),
                   "Erro ao corrigir a procedure PTOTALIZA_PEDIDOCI: " + e.mensagem());
  }
}

void PIncluiSerieServicoFiliais(TUtilsAtualizaBD& m)
{
  try {
    m.PIniciaTransacao(1);
    TConsulta c(m.conexao());
    c.setSQL(QStringLiteral("SELECT FIRST 1 1 FROM FILIAISSERIESERVICO"));
    c.Open();
    if (c.IsEmpty()) {
      TConsulta q(m.conexao());
      q.setSQL(QStringLiteral("INSERT INTO FILIAISSERIESERVICO (CODEMPRESA, SERIE) "
                              "SELECT CODEMPRESA, SERIEFILIAISSERVICO FROM FILIAIS "
                              "WHERE COALESCE(TRIM(SERIEFILIAISSERVICO), '') <> ''"));
      q.ExecSQL();
    }
    m.PConfirmaTransacao(1);
  } catch (const EErro& e) {
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
    m.PReportaErro(QStringLiteral("Script 17.08"),
                   QString::fromUtf8("Erro ao atualizar série nfse padrão das filiais. Exceção: ") + e.mensagem());
  }
}

void PAtualizaRegimeTributarioFiliais(TAtualizaBaseDados& m)
{
  QString semRegime;
  try {
    m.PIniciaTransacao(1);
    // The branches and what their parameters say, read at once.
    TConsulta f(m.conexao());
    f.setSQL(QStringLiteral(
      "SELECT F.CODEMPRESA, "
      " (SELECT FIRST 1 S.REGIMECONTABIL FROM PARAMSPED S WHERE S.CODEMPRESA = F.CODEMPRESA), "
      " (SELECT FIRST 1 S.APURACAOLUCROPRES FROM PARAMSPED S WHERE S.CODEMPRESA = F.CODEMPRESA), "
      " (SELECT FIRST 1 N.OPTANTESIMPLES FROM PARANFSE N WHERE N.CODEMPRESA = F.CODEMPRESA), "
      " (SELECT FIRST 1 E.CODREGTRIBUT FROM PARANFE E WHERE E.CODEMPRESA = F.CODEMPRESA) "
      "FROM FILIAIS F WHERE COALESCE(TRIM(F.REGIMETRIBUTARIO), '') = '' ORDER BY F.CODEMPRESA"));
    f.Open();
    struct TFilial {
      QString codigo, regime;
      int apuracao;
    };
    QList<TFilial> filiais;
    for (f.First(); !f.Eof(); f.Next()) {
      QString regime;
      int apuracao = -1;
      const QString contabil = f.Fields(1).AsString().trimmed();
      if (contabil == QLatin1String("P")) {
        regime = QStringLiteral("P");
        const QString apura = f.Fields(2).AsString().trimmed();
        apuracao = apura == QLatin1String("C") ? 0 : apura == QLatin1String("P") ? 1 : -1;
      } else if (contabil == QLatin1String("R")) {
        regime = QStringLiteral("R");
      }
      // The NFS-e and then the NF-e parameters: "1" is the simplified
      // regime; another value settles only a branch still undetermined.
      for (int i : {3, 4}) {
        if (f.Fields(i).IsNull()) continue;
        const QString v = f.Fields(i).AsString().trimmed();
        if (v.isEmpty()) continue;
        if (v == QLatin1String("1"))
          regime = QStringLiteral("S");
        else if (regime.isEmpty())
          regime = QStringLiteral("R");
      }
      filiais.append({f.Fields(0).AsString().trimmed(), regime, regime == QLatin1String("P") ? apuracao : -1});
    }
    f.Close();
    TConsulta u(m.conexao());
    u.setSQL(QStringLiteral("UPDATE FILIAIS SET REGIMETRIBUTARIO = :REGIME, FORMAAPURACAOLPRESUMIDO = :APURACAO "
                            "WHERE CODEMPRESA = :CODEMPRESA"));
    for (const TFilial& fl : filiais) {
      u.ParamByName("REGIME").setAsString(fl.regime);
      u.ParamByName("APURACAO").setAsInteger(fl.apuracao);
      u.ParamByName("CODEMPRESA").setAsString(fl.codigo);
      u.ExecSQL();
      if (fl.regime.isEmpty()) semRegime += fl.codigo + ", ";
    }
    m.PConfirmaTransacao(1);
  } catch (const EErro& e) {
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
    m.PReportaErro(QStringLiteral("Script 17.08"),
                   QString::fromUtf8("Erro ao atualizar regime tributário de filiais. Exceção: ") + e.mensagem());
  }
  m.FFiliaisSemRegime = semRegime;
}

void pAtualizaScript1704(TAtualizaBaseDados& m, const QString&, bool)
{
  // 1.
  PGaranteColunas(m, "PEDIDOC", {"PEDIDOCOMPRA VARCHAR15"});
  PGaranteColunas(m, "PEDIDOI", {"LINHAPEDIDOCOMPRA NUMERICO"});
  PGaranteColunas(m, "NFSAIDC", {"PEDIDOCOMPRA VARCHAR15"});
  PGaranteColunas(m, "NFSAIDI", {"LINHAPEDIDOCOMPRA NUMERICO"});
  PGaranteColunas(m, "PARANFE", {"USARPEDIDOCOMPRA VARCHAR1 =N"});
  PGaranteColunas(m, "TRANSPNF", {"RNTC VARCHAR20"});
  PAmpliaParaVarchar500(m, QStringLiteral("PARAFAT"), QStringLiteral("USUARIOALTPRECO"));
  PGaranteColunas(m, "PARATLM", {"EXIBIRMSGTELAVARPEDINTCAIXA VARCHAR1 =S"});
  PGaranteColunas(m, "PARANFSE", {"DIRETORIOXML VARCHAR100"});
  // 2. The columns the product listing offers.
  PGaranteColunas(m, "PARAPDV", {"ACEITARECEBERMAIS VARCHAR1 =N"});
  for (const TColunaListagem& c : kColunasListagemProduto)
    m.PAtualizaVarCoRel(QString::fromLatin1(c.tabela), QString::fromLatin1(c.campo), QStringLiteral("FPROPRODU"),
                        QString::fromUtf8(c.descricao), 20, c.mascara ? QStringLiteral("###,##0.00") : QString(),
                        false, {}, false);
  PGaranteColunas(m, "CADUSUA", {"ORDENAMENU VARCHAR1 =N"});
  // 3. The point-of-sale synchronisation.
  PGaranteColunas(m, "ENCERRA", {"ERRO_SINC_JAVA BLOB50"});
  PGaranteColunas(m, "CLIENTE", {"VERSION DATA"});
  PGaranteColunas(m, "PRODUTO", {"VERSION DATA"});
  PGaranteColunas(m, "CONDPAG", {"VERSION DATA", "COD_CONDPAG_JAVA VARCHAR18"});
  PGaranteColunas(m, "VENDEND", {"VERSION DATA", "COD_VENDEDOR_JAVA VARCHAR18"});
  PGaranteColunas(m, "CARTCON", {"VERSION DATA", "COD_CONV_JAVA VARCHAR18", "COD_CONV_PLANO_JAVA VARCHAR18"});
  PGaranteColunas(m, "CADUSUA", {"VERSION DATA"});
  PGaranteColunas(m, "PARAMECF", {"INTERVALOSINCJAVA INTEIRO =3", "VERSION_IMPOSTO_JAVA DATA"});
  PGaranteColunas(m, "PARAMREM", {"RANGENOSSONUMERO VARCHAR5", "TIPOOPNORDESTE VARCHAR2"});
  // 4.
  PAlteraPTOTALIZA_PEDIDOCI(m);
  // 5.
  PGaranteColunas(m, "PARAMREM", {"CODDOUSUARIO VARCHAR3"});
  PGaranteColunas(m, "LANCCTB", {"RATEIOCTB VARCHAR1"});
  PGaranteColunasNovas(m, "PCONTAS_CONTACT", {"CONTACXA VARCHAR7 NN", "CONTAREDU VARCHAR11 NN"});
  PGaranteChaveSeFaltar(m, QStringLiteral("PCONTAS_CONTACT"), QStringLiteral("PK_PCONTAS_CONTACT"),
            QStringLiteral("CONTACXA,CONTAREDU"));
  // 6.
  b17_criaTabelaEnceLiq(m);
  // 7.
  PGaranteColunas(m, "MOVIREC", {"SEQUENCIAENCELIQ INTEIRO"});
  PGaranteColunasNovas(m, "MVUSOSERIAL",
                       {"CODEMPRESA VARCHAR2 NN", "CODDOCTO VARCHAR8 NN", "TIPODOCTO VARCHAR2 NN",
                        "CODCLIENTE VARCHAR8 NN", "CODPROD VARCHAR6 NN", "NUMSERIE VARCHAR20 NN"});
  PGaranteChaveSeFaltar(m, QStringLiteral("MVUSOSERIAL"), QStringLiteral("PK_MVUSOSERIAL"),
            QStringLiteral("CODEMPRESA,CODDOCTO,TIPODOCTO,CODCLIENTE,CODPROD,NUMSERIE"));
  PGaranteColunas(m, "PARAPDV", {"IMPRIMESERIENOPDV VARCHAR1 =N"});
  PGaranteColunas(m, "PARAFAT", {"USARPREVIEWFASTREPORT VARCHAR1 =N"});
  PGaranteColunas(m, "NFENTRCMAT", {"NAODIMINUIRDESCTOTALNF VARCHAR1 =N"});
  PGaranteColunas(m, "PARAFAT", {"VENDEAGROTOXICOS VARCHAR1 =N"});
  PGaranteColunas(m, "PRODUTO", {"AGROTOXICO VARCHAR1 =N", "CODIGOMAPA VARCHAR7", "CODIGOEMBALAGEM VARCHAR7"});
  PGaranteColunas(m, "CLIENTE",
                  {"REVENDAGROTOXICO VARCHAR1 =N", "ENDERECOPR VARCHAR60", "BAIRROPR VARCHAR30",
                   "CODCIDADEPR VARCHAR5", "ESTADOPR VARCHAR2", "CEPPR VARCHAR8", "NOMEPROP VARCHAR60",
                   "CODCIDADEPROP VARCHAR5", "ESTADOPROP VARCHAR2"});
  PGaranteColunas(m, "PARAMSPED", {"APURACAOLUCROPRES VARCHAR1 =P"});
  PGaranteColunas(m, "PARABAN",
                  {"CONTACTCUSTODIACREDITO INTEIRO", "CONTACTCUSTODIADEBITO INTEIRO", "CONTACTCHEQUEDEVOLVIDO INTEIRO"});
  PGaranteColunas(m, "PRETERC", {"NUMORDLANCCTB VARCHAR12"});
  PGaranteColunas(m, "CONTSER", {"CODPEDIDO VARCHAR10"});
  PGaranteColunas(m, "PARAPDV", {"CONSDESCTPVENDAMAX VARCHAR1 =S"});
  PGaranteColunas(m, "PARAREC", {"PERMITECANCCADOCORCOBRANCINF VARCHAR1 =N"});
}

void pAtualizaScript1708(TAtualizaBaseDados& m, const QString&, bool)
{
  // 1. The SPED register F600.
  PGaranteColunas(m, "PARACALL", {"CAMINHOGUIARAV VARCHAR250"});
  PGaranteColunasNovas(m, "SPEDREGISTROF600",
                       {"ID INTEIRO NN", "COMPETENCIA VARCHAR7", "DTRETENCAO DATA", "NATUREZARETENCAO VARCHAR2",
                        "BASECALCULO NUMERICO", "VLRTOTALRETIDO NUMERICO", "VLRRETIDOPIS NUMERICO",
                        "VLRRETIDOCOFINS NUMERICO", "CODIGORECEITA VARCHAR4", "NATUREZARECEITA VARCHAR1",
                        "CNPJ VARCHAR14", "INDICADORCONDICAO VARCHAR1"});
  PGaranteChaveSeFaltar(m, QStringLiteral("SPEDREGISTROF600"), QStringLiteral("PK_ID"), QStringLiteral("ID"));
  PGaranteIndice(m, QStringLiteral("SPEDREGISTROF600_DTRETENCAO"), QStringLiteral("SPEDREGISTROF600"),
                 QStringLiteral("DTRETENCAO"));
  PGaranteIndice(m, QStringLiteral("SPEDREGISTROF600_COMP_DTRET"), QStringLiteral("SPEDREGISTROF600"),
                 QStringLiteral("COMPETENCIA,DTRETENCAO"));
  // 2. The regime columns; the SPED parameters made now take their
  // defaults in the rows already there.
  PGaranteColunas(m, "FILIAIS", {"REGIMETRIBUTARIO VARCHAR1", "FORMAAPURACAOLPRESUMIDO INTEIRO =-1"});
  b17_colunaPreenchida(m, "PARAMSPED", "CRITERIOAPURACAOLPRESUMIDO INTEIRO =-1", QStringLiteral("-1"));
  b17_colunaPreenchida(m, "PARAMSPED", "REGIMECONTABIL VARCHAR1 =R", QStringLiteral("R"));
  b17_colunaPreenchida(m, "PARAMSPED", "APURACAOLUCROPRES VARCHAR1 =P", QStringLiteral("P"));
  PGaranteColunasNovas(m, "FILIAISSERIESERVICO", {"CODEMPRESA VARCHAR2 NN", "SERIE VARCHAR2 NN"});
  PGaranteChaveSeFaltar(m, QStringLiteral("FILIAISSERIESERVICO"), QStringLiteral("PK_FILIAISSERIESERVICO"),
            QStringLiteral("CODEMPRESA,SERIE"));
  // 3.
  if (b17_campo(m, QStringLiteral("FILIAIS"), QStringLiteral("SERIEFILIAISSERVICO"))) PIncluiSerieServicoFiliais(m);
  // 4. The price labels.
  PGaranteColunas(m, "PARANF", {"DESCABATEIPI VARCHAR1 =S"});
  PGaranteColunas(m, "PRODUTODETALHE", {"CODCIDADE_USONFSE VARCHAR5"});
  PGaranteColunas(m, "CONFIGETIQUETA", {"ATENDERDECRETO5903 VARCHAR1 =N"});
  PGaranteColunas(m, "PRODUTO",
                  {"ETQPRECOBASE INTEIRO =1", "ETQPARCELAMENTO INTEIRO", "ETQTXMES NUMERICO", "ETQINFTXMES VARCHAR30",
                   "ETQINFPRECOBASE VARCHAR30", "ETQINFPRECOAPRAZO VARCHAR30", "ETQINFTXDIA VARCHAR30"});
  // 5. A branch whose regime is set keeps it; the others have it derived.
  PAtualizaRegimeTributarioFiliais(m);
}

void pAtualizaScript1702NotaFiscal(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PARANFE", {"GERARVENCECF VARCHAR1 =N"});
  PGaranteColunas(m, "PARACAD", {"PORTACOMUNICACAO INTEIRO =587"});
  PGaranteColunas(m, "PARANFE",
                  {"IMPDESCONTOITEM VARCHAR1 =N", "USARREFGRADE VARCHAR1 =N", "IMPDECIMAISIPI VARCHAR1 =N"});
  for (const char* ambiente : {"1", "2"})
    for (const TEventoNFe& e : kEventos1702) {
      const QString amb = QString::fromLatin1(ambiente);
      const char* caminho = amb == QLatin1String("2") && e.homologacao ? e.homologacao : e.producao;
      m.PAlterarWebServiceVersao(QString::fromLatin1(e.uf), QStringLiteral("4"), amb,
                                 "https://" + b17_host(QString::fromLatin1(e.uf), amb) + QString::fromLatin1(caminho),
                                 QStringLiteral("2.00"));
    }
  PAlterarParaNFeXsd(m, QStringLiteral("PCN"), QStringLiteral("1"), QStringLiteral("envEventoCancNFe_v1.00.xsd"),
                     QStringLiteral("2.00"));
  PAlterarParaNFeXsd(m, QStringLiteral("PCN"), QStringLiteral("2"), QStringLiteral("procEventoCancNFe_v1.00.xsd"),
                     QStringLiteral("2.00"));
}

void pAtualizaScript1704NotaFiscal(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "NFSAIDI", {"VLRBASEIPI NUMERICO =0"});
  PGaranteColunas(m, "NFSAIDC", {"VALORBASEICM NUMERICO =0"});
}

void pAtualizaScript1705NotaFiscal(TAtualizaBaseDados& m, const QString&, bool) { b17_cargaTributaria(m); }

void pAtualizaScript1707NotaFiscal(TAtualizaBaseDados& m, const QString&, bool)
{
  b17_cargaTributaria(m);
  PGaranteColunas(m, "PARANF", {"CALCTRIBUTOAPROX VARCHAR1 =S", "FONTETRIBUTOAPROX VARCHAR7 =IBPT"});
  PGaranteColunas(m, "PARATLM", {"QUANTIDADEMAXIMARPSPORLOTE INTEIRO =0"});
}

void pAtualizaScript1708NotaFiscal(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "CLIENTE", {"PLACA VARCHAR20", "KM VARCHAR20"});
  b17_colunaPreenchida(m, "FILIAIS", "SERIESINTEGRA VARCHAR3", QStringLiteral(" "));
  b17_colunaPreenchida(m, "COMPLNFE", "SERIEARQUIVOELETRONICO VARCHAR3", QStringLiteral(" "));
}

void PRegistraPassosBanco1704(TRegistroPassosAnteriores& r)
{
  const auto nome = [](int posicao) { return QString::fromUtf8(FListaAnterior()[posicao - 1].nome); };
  r.adiciona({TMomentoPasso::Passos, 108, nome(108), true, pAtualizaScript1704, QStringLiteral("Script 17.04")});
  r.adiciona({TMomentoPasso::Passos, 109, nome(109), true, pAtualizaScript1708, QStringLiteral("Script 17.08")});
  r.adiciona({TMomentoPasso::Passos, 110, nome(110), true, pAtualizaScript1702NotaFiscal,
              QStringLiteral("Script 17.02 Celula de Nota")});
  r.adiciona({TMomentoPasso::Passos, 111, nome(111), true, pAtualizaScript1704NotaFiscal,
              QStringLiteral("Script 17.04 Celula de Nota")});
  r.adiciona({TMomentoPasso::Passos, 114, nome(114), true, pAtualizaScript1705NotaFiscal,
              QStringLiteral("Script 17.05 Celula de Nota")});
  r.adiciona({TMomentoPasso::Passos, 116, nome(116), true, pAtualizaScript1707NotaFiscal,
              QStringLiteral("Script 17.07 Celula de Nota")});
  r.adiciona({TMomentoPasso::Passos, 119, nome(119), true, pAtualizaScript1708NotaFiscal,
              QStringLiteral("Script 17.08 Celula de Nota")});
}
