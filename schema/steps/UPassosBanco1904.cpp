#include "schema/steps/UPassosBanco1904.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UListaAnterior.h"

namespace {

// The consultation portal of the NFC-e of Rondônia.
const char* const kPortalNfceRO = "http://www.nfce.sefin.ro.gov.br";

// An identifier taken from the generator on every insert, whatever the
// insert gave.
void b1904_gatilhoIdentidade(TUtilsAtualizaBD& m, const QString& tabela, const QString& gatilho,
                             const QString& gerador)
{
  m.fbAtualizaGenerator(gerador);
  m.fbAtualizaTrigger(tabela, gatilho, ttBeforeInsert, "BEGIN\r  NEW.ID = GEN_ID(" + gerador + ", 1);\rEND");
}

// LOTES.ID numbered from GEN_LOTES_ID: the lots without one take a value
// each, and every new lot its next value.
void b1904_identificadorLotes(TUtilsAtualizaBD& m)
{
  PGaranteColunas(m, "LOTES", {"ID INTEIRO"});
  PGaranteColunas(m, "LOTEMOVBAIXA", {"ID_LOTE INTEIRO"});
  m.fbAtualizaGenerator(QStringLiteral("GEN_LOTES_ID"));
  m.PExecutaSQL(QStringLiteral("UPDATE LOTES SET ID = GEN_ID(GEN_LOTES_ID, 1) WHERE ID IS NULL"),
                QStringLiteral("Atualizando identificador de lote"), false);
  m.fbAtualizaTrigger(QStringLiteral("LOTES"), QStringLiteral("LOTES_ID"), ttBeforeInsert,
                      QStringLiteral("BEGIN\r  NEW.ID = GEN_ID(GEN_LOTES_ID, 1);\rEND"));
}

// The approximate-tax table is marked as not updated when its latest
// validity ended before July 2015.
void b1904_cargaTribVencida(TUtilsAtualizaBD& m)
{
  m.PExecutaSQL(QStringLiteral("UPDATE PARANF SET ATUALIZOUCARGATRIB = 'N' WHERE (SELECT MAX(VIGENCIAFIM) FROM "
                               "CARGATRIB) < CAST('2015-07-01' AS DATE)"),
                QStringLiteral("Erro ao alterar parametro AtualizouCargaTrib."), false);
}

} // namespace

int FTamanhoCampo(TUtilsAtualizaBD& m, const QString& tabela, const QString& campo)
{
  try {
    return FLarguraTexto(m, tabela, campo);
  } catch (const EErro& e) {
    m.PReportaErro("Erro ao consultar o tamanho do campo: " + campo + " da tabela: " + tabela,
                   "Exceção: " + e.mensagem());
    return 0;
  }
}

void pAtualizaScript1904(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "CDOPERC", {"DEVOLUCAOVARIOSPEDIDOS VARCHAR1"});
  m.fbAtualizaEstruturaDominio(QStringLiteral("BLOB80"), QStringLiteral("BLOB SUB_TYPE 1 SEGMENT SIZE 80"));
  PGaranteColunas(m, "PARAMREM", {"CODFLASH VARCHAR3"});
  PGaranteColunas(m, "COBRANCACBR454", {"CODEMPRESA VARCHAR2", "MENSAGEM01 BLOB80", "MENSAGEM02 BLOB80"});
  PGaranteColunas(m, "COBRANCAITAUMENSAGEM", {"CODEMPRESA VARCHAR2", "MENSAGEM01 BLOB80", "MENSAGEM02 BLOB80"});
  PGaranteColunas(m, "COBRANCABRADESCOREG2", {"CODEMPRESA VARCHAR2", "MENSAGEM01 BLOB80"});
  PGaranteColunasNovas(m, "LIQRECEBERCONV",
                       {"CODEMPRESA VARCHAR2 NN", "ORDEMLIQRECEBER INTEIRO NN", "CONVENIO VARCHAR4 NN",
                        "MATRICULA VARCHAR20", "CONVENIADO VARCHAR50", "VALOR NUMERICO", "CODAUTORIZACAO VARCHAR10",
                        "DOCTODAUTORIZACAO VARCHAR10"});
  // A key with the member's registration (the later shape) stays.
  if (!FCamposChavePrimaria(m, QStringLiteral("LIQRECEBERCONV")).contains(QLatin1String("MATRICULA")))
    PGaranteChaveSeFaltar(m, QStringLiteral("LIQRECEBERCONV"), QStringLiteral("PK_LIQRECEBERCONV"),
                          QStringLiteral("CODEMPRESA,ORDEMLIQRECEBER,CONVENIO"));
  PGaranteColunas(m, "CARTCON", {"CARTAOPOS VARCHAR1"});
  PGaranteColunas(m, "LOTENFSE", {"CODIGOVERIFICACAO VARCHAR25"});
  PGaranteColunas(m, "FILIAIS", {"SEQUENCIALCRC VARCHAR30", "DATAVALIDADECRC DATA"});
  PGaranteColunas(m, "TRANSPT", {"NUMERO VARCHAR10"});
  // The version updater's settings. The database user and password of the
  // version server are secrets: whoever writes them stores their credential
  // code (FCodificaCredencial), never the text, and no window shows them.
  PGaranteColunas(m, "VERSOESCAB",
                  {"CAMINHOLOCALBACKUP VARCHAR250", "CAMINHOVERSOES VARCHAR250", "FAZERBACKUP VARCHAR1",
                   "NUMEROBACKUP INTEIRO", "ATUALIZARBASE VARCHAR1", "CAMINHOBANCOSERVIDORVERSAO VARCHAR250",
                   "USUARIOBANCOSERVIDORVERSAO VARCHAR250", "SENHABANCOSERVIDORVERSAO VARCHAR250",
                   "NOMESERVIDOR VARCHAR250", "USAPROXY VARCHAR1", "DT_AGENDAMENTO DATA", "HR_AGENDAMENTO VARCHAR5",
                   "USAATUALIZADORONLINE VARCHAR1 =N"});
  PGaranteColunas(m, "VERSOESITEM", {"VERSAOAATUALIZAR VARCHAR250"});
  PGaranteColunas(m, "VERSOESCAB", {"CODSISTEMA VARCHAR4", "CODCLIENTE VARCHAR8"});
  b1904_identificadorLotes(m);
  PGaranteColunas(m, "NFENTRC", {"DEDUZIRICMS VARCHAR1 =N"});
  PGaranteColunas(m, "NFSAIDC", {"SINCRONIZADO VARCHAR1 =N", "ERRO_SINC_JAVA BLOB50", "CODDAV VARCHAR8"});
  PGaranteColunas(m, "COMPLNFCE", {"QRCODE BLOB50"});
  PGaranteColunas(m, "CARGATRIB", {"IDCARGATRIBJAVA INTEIRO"});
  PGaranteColunas(m, "LOTES", {"PRECOVENDA NUMERICO"});
  PGaranteIndice(m, QStringLiteral("PEDIDOC_IDX_DATA_FILIAL"), QStringLiteral("PEDIDOC"),
                 QStringLiteral("DATAPEDIDO,CODEMPRESA"));
  // The authorisation number of a receivable from ten to twelve characters;
  // any other width stays.
  if (FTamanhoCampo(m, QStringLiteral("DOCUREC"), QStringLiteral("DOCTOAUTORIZACAO")) == 10)
    m.PExecutaSQL(QStringLiteral("ALTER TABLE DOCUREC ALTER DOCTOAUTORIZACAO TYPE VARCHAR(12)"),
                  QStringLiteral("Erro ao alterar o tamanho do campo DOCTOAUTORIZACAO da tabela DOCUREC. "), false);
  PGaranteColunas(m, "NFSAIDC", {"LANCAMENTOSAIDA VARCHAR1 =N"});
  PGaranteColunas(m, "PARANF", {"DATAALERTAIBPT DATA =31.12.1889"});
  PGaranteColunas(m, "NFENTRI", {"FRETE NUMERICO"});
  b1904_cargaTribVencida(m);
}

void pAtualizaScript1905(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PARANFSE",
                  {"GERARCREDITOISS VARCHAR1 =N", "ALIQCREDITOISSPF NUMERICO =30", "ALIQCREDITOISSPJ NUMERICO =5",
                   "ALIQCREDITOISSSN NUMERICO =10", "ALIQCREDITOISSCE NUMERICO =10",
                   "ALIQCREDITOISSMEEPP NUMERICO =3"});
  PGaranteColunas(m, "NFSAIDC",
                  {"ALIQUOTAPISRETIDO NUMERICO =0", "ALIQUOTACOFINSRETIDO NUMERICO =0", "ALIQUOTACSLL NUMERICO =0",
                   "VALORPISRETIDO NUMERICO =0", "VALORCOFINSRETIDO NUMERICO =0", "VALORCSLL NUMERICO =0",
                   "VALORBASEPISCOFINSRETIDO NUMERICO =0", "VALORBASECSLL NUMERICO =0",
                   "VALORBASEINSSRETIDO NUMERICO =0", "ALIQUOTACREDITOISS NUMERICO =0",
                   "VALORCREDITOISS NUMERICO =0"});
  PGaranteColunas(m, "NFSAIDI", {"PERCBASEREDST NUMERICO"});
  PGaranteColunas(m, "DADOSADICECOM", {"DESCRICAOBREVE BLOB50"});
  PGaranteColunas(m, "PARAECOM", {"DIRETORIOIMAGENS VARCHAR250 = "});
}

void pAtualizaScriptECF1906(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunasNovas(m, "ECF_REGISTROD3",
                       {"CODEMPRESA CHAR2 NN", "NUMDAV VARCHAR14 NN", "NUMITEM INTEIRO NN", "DT_INCLUSAO DATA",
                        "CODPROD VARCHAR6", "DESCRICAO VARCHAR50", "QUANTIDADE NUMERICO", "UNIDADE VARCHAR3",
                        "VLRUNIT NUMERICO", "VLRDESC NUMERICO", "VLRACRESC NUMERICO", "TOTALLIQUIDO NUMERICO",
                        "SITTRIBUT VARCHAR1", "ALIQUOTA NUMERICO", "CANCELADO VARCHAR1", "CASASDECIMAISQTDE INTEIRO",
                        "CASASDECIMAISVALOR INTEIRO"});
  PGaranteChaveSeFaltar(m, QStringLiteral("ECF_REGISTROD3"), QStringLiteral("PK_ECF_REGISTROD3"),
                        QStringLiteral("CODEMPRESA,NUMDAV,NUMITEM"));
  PGaranteColunasNovas(m, "ECF_REGISTROD4",
                       {"ID INTEIRO NN", "CODEMPRESA VARCHAR2", "NUMDAV VARCHAR14", "NUMITEM INTEIRO",
                        "DT_ALTERACAO DATA", "HORA_ALTERACAO VARCHAR8", "CODPROD VARCHAR6", "DESCRICAO VARCHAR50",
                        "QUANTIDADE NUMERICO", "UNIDADE VARCHAR3", "VLRUNIT NUMERICO", "VLRDESC NUMERICO",
                        "VLRACRESC NUMERICO", "TOTALLIQUIDO NUMERICO", "SITTRIBUT VARCHAR1", "ALIQUOTA NUMERICO",
                        "CANCELADO VARCHAR1", "CASASDECIMAISQTDE INTEIRO", "CASASDECIMAISVALOR INTEIRO",
                        "TIPOALTERACAO VARCHAR1"});
  PGaranteChaveSeFaltar(m, QStringLiteral("ECF_REGISTROD4"), QStringLiteral("PK_ECF_REGISTROD4"), QStringLiteral("ID"));
  b1904_gatilhoIdentidade(m, QStringLiteral("ECF_REGISTROD4"), QStringLiteral("ECF_REGISTROD4_BI0"),
                          QStringLiteral("G_REGISTROD4"));
  PGaranteColunasNovas(m, "ECF_REGISTROD2",
                       {"CODEMPRESA CHAR2 NN", "NUMDAV VARCHAR14 NN", "CNPJEMITENTE VARCHAR14",
                        "NROFABRICACAOECF VARCHAR20", "MFADICIONAL VARCHAR5", "TIPOECF VARCHAR7", "MARCAECF VARCHAR20",
                        "MODELOECF VARCHAR20", "COOIMPRESSAO VARCHAR9", "DATADAV DATA", "TITULODAV VARCHAR30",
                        "VALORDAV NUMERICO", "COOECFFISCAL VARCHAR9", "SEQUENCIALECFFISCAL INTEIRO",
                        "NOMECLIENTE VARCHAR60", "CNPJCLIENTE VARCHAR14", "VERSION DATA"});
  PGaranteChaveSeFaltar(m, QStringLiteral("ECF_REGISTROD2"), QStringLiteral("PK_ECF_REGISTROD2"),
                        QStringLiteral("CODEMPRESA,NUMDAV"));
  m.fbAtualizaEstruturaDominio(QStringLiteral("VARCHAR32"), QStringLiteral("VARCHAR(32)"));
  PGaranteColunasNovas(m, "ESPELHOECF_REGISTROD2", {"CODEMPRESA CHAR2 NN", "NUMDAV VARCHAR14 NN", "MD5 VARCHAR32"});
  PGaranteChaveSeFaltar(m, QStringLiteral("ESPELHOECF_REGISTROD2"), QStringLiteral("PK_ESPELHOECF_REGISTROD2"),
                        QStringLiteral("CODEMPRESA,NUMDAV"));
  PGaranteColunasNovas(m, "ESPELHOECF_REGISTROD3",
                       {"CODEMPRESA CHAR2 NN", "NUMDAV VARCHAR14 NN", "NUMITEM INTEIRO NN", "MD5 VARCHAR32"});
  PGaranteChaveSeFaltar(m, QStringLiteral("ESPELHOECF_REGISTROD3"), QStringLiteral("PK_ESPELHOECF_REGISTROD3"),
                        QStringLiteral("CODEMPRESA,NUMDAV,NUMITEM"));
  PGaranteColunasNovas(m, "ESPELHOECF_REGISTROD4", {"ID INTEIRO NN", "MD5 VARCHAR32"});
  PGaranteChaveSeFaltar(m, QStringLiteral("ESPELHOECF_REGISTROD4"), QStringLiteral("PK_ESPELHOECF_REGISTROD4"),
                        QStringLiteral("ID"));
  PGaranteColunasNovas(m, "ECF_REGISTROA2",
                       {"ID INTEIRO NN", "CODEMPRESA VARCHAR2", "DATA DATA", "CODTIPODOCTO VARCHAR1",
                        "TIPOPAGAMENTO INTEIRO", "DESCRICAO VARCHAR20", "VALOR NUMERICO"});
  PGaranteChaveSeFaltar(m, QStringLiteral("ECF_REGISTROA2"), QStringLiteral("PK_ECF_REGISTROA2"), QStringLiteral("ID"));
  b1904_gatilhoIdentidade(m, QStringLiteral("ECF_REGISTROA2"), QStringLiteral("ECF_REGISTROA2_BI0"),
                          QStringLiteral("G_REGISTROA2"));
  PGaranteColunasNovas(m, "ESPELHOECF_REGISTROA2", {"ID INTEIRO NN", "MD5 VARCHAR32"});
  PGaranteChaveSeFaltar(m, QStringLiteral("ESPELHOECF_REGISTROA2"), QStringLiteral("PK_ESPELHOECF_REGISTROA2"),
                        QStringLiteral("ID"));
  PGaranteColunas(m, "ESTOQUEULTIMAREDZ",
                  {"CNPJEMITENTE VARCHAR18", "DESCRICAO VARCHAR50", "UNIDADE VARCHAR6", "CODPRODCOMPLETO VARCHAR14"});
  PGaranteColunas(m, "PRODUTO", {"IAT VARCHAR1 =T"});
  PGaranteColunas(m, "ESTOQUEULTIMAREDZ_C", {"MAQUINA VARCHAR4"});
  PGaranteColunasNovas(m, "ESPELHOESTOQUEULTIMAREDZ_C",
                       {"CODEMPRESA CHAR2 NN", "NUMSERIE VARCHAR30 NN", "MD5 VARCHAR32"});
  PGaranteChaveSeFaltar(m, QStringLiteral("ESPELHOESTOQUEULTIMAREDZ_C"),
                        QStringLiteral("PK_ESPELHOESTOQUEULTIMAREDZ_C"), QStringLiteral("CODEMPRESA,NUMSERIE"));
  PGaranteColunasNovas(m, "ECF_REGISTROR07",
                       {"CODEMPRESA VARCHAR2 NN", "MAQUINA VARCHAR4 NN", "COO VARCHAR9 NN", "TIPOPAGAMENTO INTEIRO NN",
                        "DATA DATA", "NUMEROSERIE VARCHAR20", "MFADICIONAL VARCHAR5", "MODELOECF VARCHAR20",
                        "CCF INTEIRO", "GNF INTEIRO", "MEIOPAGTO VARCHAR20", "VALOR NUMERICO", "CANCELADO VARCHAR1",
                        "VALORCANCELADO NUMERICO"});
  PGaranteChaveSeFaltar(m, QStringLiteral("ECF_REGISTROR07"), QStringLiteral("PK_ECF_REGISTROR07"),
                        QStringLiteral("CODEMPRESA,COO,MAQUINA,TIPOPAGAMENTO"));
  PGaranteColunasNovas(m, "ESPELHOECF_REGISTROR07",
                       {"CODEMPRESA VARCHAR2 NN", "MAQUINA VARCHAR4 NN", "COO VARCHAR9 NN", "TIPOPAGAMENTO INTEIRO NN",
                        "MD5 VARCHAR32"});
  PGaranteChaveSeFaltar(m, QStringLiteral("ESPELHOECF_REGISTROR07"), QStringLiteral("PK_ESPELHOECF_REGISTROR07"),
                        QStringLiteral("CODEMPRESA,COO,MAQUINA,TIPOPAGAMENTO"));
  PGaranteColunas(m, "ENCERRA",
                  {"INDICADORDESCONTO VARCHAR1", "INDICADORACRESCIMO VARCHAR1", "NOMECLIENTE VARCHAR60",
                   "CPFCNPJ VARCHAR18", "SUBTOTAL NUMERICO =0", "TOTALLIQUIDO NUMERICO =0", "COO VARCHAR6",
                   "VLRCANCACRESCIMO NUMERICO =0", "ORDEMAPLICDESCACRESC VARCHAR1"});
  PGaranteColunas(m, "VENDPDV",
                  {"IAT VARCHAR1", "IPPT VARCHAR1", "CASASDECIMAISQTDE INTEIRO", "CASASDECIMAISVLR INTEIRO",
                   "QTDECANCELADA NUMERICO", "VLRCANCELADO NUMERICO", "VLRCANCELAMENTOACRESCIMO NUMERICO",
                   "DESCRICAO VARCHAR50", "TOTALIZADORICMS VARCHAR10", "COO VARCHAR6"});
  PGaranteColunas(m, "PARAMECF",
                  {"USACUPOMTROCA VARCHAR1 =N", "DIASVALIDOSCUPOMTROCA INTEIRO", "TEMPOVALIDOCUPOMTROCA INTEIRO"});
  PGaranteColunas(m, "CARTCON", {"TIPOCONVENIO INTEIRO =0"});
  PGaranteColunas(m, "SOFTWAREHOUSE", {"ERPAF VARCHAR4"});
  PGaranteColunas(m, "PDVFISC", {"NUMORDEMECF VARCHAR4"});
  // 2. The NFC-e consultation addresses of Rondônia.
  const QString portal = QString::fromLatin1(kPortalNfceRO);
  for (const char* ambiente : {"1", "2"})
    m.PAlterarWebServiceNFCe(QStringLiteral("RO"), QStringLiteral("C"), QString::fromLatin1(ambiente), portal,
                             QStringLiteral("3.10"));
  for (const char* ambiente : {"1", "2"})
    m.PAlterarWebServiceNFCe(QStringLiteral("RO"), QStringLiteral("Q"), QString::fromLatin1(ambiente),
                             portal + QStringLiteral("/consultanfce/consulta.jsp?"), QStringLiteral("3.10"));
}

void PRegistraPassosBanco1904(TRegistroPassosAnteriores& r)
{
  r.adiciona({TMomentoPasso::Passos, 132, QString::fromUtf8(FListaAnterior()[131].nome), true, pAtualizaScript1904,
              QStringLiteral("Script 19.04")});
  r.adiciona({TMomentoPasso::Passos, 134, QString::fromUtf8(FListaAnterior()[133].nome), true, pAtualizaScript1905,
              QStringLiteral("Script 19.05")});
  r.adiciona({TMomentoPasso::Passos, 135, QString::fromUtf8(FListaAnterior()[134].nome), true, pAtualizaScriptECF1906,
              QStringLiteral("Script ECF 19.06")});
}
