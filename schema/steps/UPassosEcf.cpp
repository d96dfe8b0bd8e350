#include "schema/steps/UPassosEcf.h"
#include "schema/steps/UProcGravaMvIntegGeral.h"
#include "schema/steps/UPassosVendas.h"
#include "schema/steps/UPassosBanco1302.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/sessao/USessao.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UColunasPasso.h"
#include <QFile>

static void ecf_iniciaRecursos() { Q_INIT_RESOURCE(ecf); }

QString FTextoObjetoEcf(const QString& nome)
{
  ecf_iniciaRecursos();
  QFile f(QStringLiteral(":/ecf/") + nome.toUpper() + QStringLiteral(".sql"));
  if (!f.open(QIODevice::ReadOnly)) throw EErro(QStringLiteral("Objeto do ponto de venda desconhecido: ") + nome);
  return QString::fromUtf8(f.readAll());
}

namespace {

QStringList ecf_linhas(TAtualizaBaseDados& m, const QString& sql) { return FLinhasDoPasso(m, sql, '|'); }

// ENCERRA and VENDPDV are re-keyed: their triggers go, and every index with
// them (the constraint that owns one is dropped instead). Each statement
// stands alone; one that fails is rolled back and the others go on.
void ecf_limpaEncerraVendpdv(TAtualizaBaseDados& m)
{
  try { m.PConfirmaTransacao(1); } catch (const EErro&) {}
  QStringList triggers, indices;
  try {
    triggers = ecf_linhas(m, QStringLiteral("SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME IN "
                                            "('ENCERRA', 'VENDPDV') AND RDB$FLAGS = 1 AND "
                                            "COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
  } catch (const EErro&) {
  }
  for (const QString& t : triggers) {
    PExecutaSemRelatar(m, "ALTER TRIGGER " + t + " INACTIVE");
    PExecutaSemRelatar(m, "DROP TRIGGER " + t);
  }
  try {
    // Foreign keys first: a key referenced by none of them can then go.
    indices = ecf_linhas(m, QStringLiteral(
      "SELECT I.RDB$INDEX_NAME, I.RDB$RELATION_NAME, COALESCE((SELECT FIRST 1 RC.RDB$CONSTRAINT_NAME FROM "
      "RDB$RELATION_CONSTRAINTS RC WHERE RC.RDB$INDEX_NAME = I.RDB$INDEX_NAME), '') FROM RDB$INDICES I "
      "WHERE I.RDB$RELATION_NAME IN ('ENCERRA', 'VENDPDV') AND COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 "
      "ORDER BY CASE WHEN I.RDB$FOREIGN_KEY IS NULL THEN 1 ELSE 0 END, I.RDB$INDEX_NAME"));
  } catch (const EErro&) {
  }
  for (const QString& linha : indices) {
    const QStringList p = linha.split('|');
    if (p.value(2).isEmpty()) {
      PExecutaSemRelatar(m, "ALTER INDEX " + p[0] + " INACTIVE");
      PExecutaSemRelatar(m, "DROP INDEX " + p[0]);
    } else {
      PExecutaSemRelatar(m, "ALTER TABLE " + p[1] + " DROP CONSTRAINT " + p[2]);
    }
  }
}

void ecf_indice(TAtualizaBaseDados& m, const QString& nome, const QString& tabela, const QString& campos)
{
  m.fbAtualizaEstruturaIndex(nome, tabela, campos, false, false);
}

} // namespace

void PAtualizaECF911c(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PARAMECF",
                  {"CODEMPRESA CHAR2 NN", "VALIDAREST VARCHAR1", "ALTERARCLIENTE VARCHAR1", "IMPORCFECHADO VARCHAR1",
                   "LIBCLIEBLOQUEADO VARCHAR1", "DESCONTOITEM VARCHAR1", "DESCONTOFINAL VARCHAR1",
                   "SOLICITAVENDEDOR VARCHAR1", "IMPDADOSCLIENTE VARCHAR1", "IMPRELGERZ VARCHAR1",
                   "IMPMSGDOCAUX VARCHAR1", "CDOPERECF VARCHAR3", "ENCERRAMENTORAPIDO VARCHAR1", "FOCOQUANT VARCHAR1",
                   "GERARCXAPRE VARCHAR1", "MENSAGEMFIXA VARCHAR40", "CDOPERIMP VARCHAR3", "IMPDOCAUXVENDA VARCHAR1",
                   "USARICMSPEDIDO VARCHAR1", "PRIORIDADEESTOQUEECF VARCHAR1", "RATEIAFRETE VARCHAR1",
                   "PATHCUPOMEMIT VARCHAR100", "TIPOGERCUPOMEMIT INTEIRO", "CONDIMPCUPOMVINCULADO INTEIRO",
                   "DADOSCUPOMVINCULADO BLOB50", "VIASCUPOMVINCULADO INTEIRO", "ATUALIZAEST VARCHAR1",
                   "HISTCLIBDSERV VARCHAR1", "MOSTRABOTOESIMPORTACAO VARCHAR1", "AGRUPARVENDAS VARCHAR1",
                   "TPDOCRECPAD VARCHAR2"});
  PGaranteChave(m, "PARAMECF", "PK_PARAMECF", "CODEMPRESA");
  PGaranteColunas(m, "CADOPER",
                  {"CODOPER CHAR5 NN", "NOME VARCHAR30", "SENHA VARCHAR30", "SANGRIA VARCHAR1", "CANCELAITEM VARCHAR1",
                   "CANCELAVENDA VARCHAR1", "LEITURAX VARCHAR1", "LEITURAZ VARCHAR1", "LEITURAMEMORIA VARCHAR1",
                   "ABERTURAGAVETA VARCHAR1", "CANCELAATUAL VARCHAR1", "USUARIO VARCHAR10",
                   "HISTORICOCLIENTE INTEIRO =2"});
  PGaranteColunas(m, "ENCERRA",
                  {"CODEMPRESA CHAR2 NN", "PDV CHAR4 NN", "CUPOM CHAR6 NN", "DT_MOVIMENTO DATA", "CODVENDEDOR VARCHAR4",
                   "VLRDESCONTO NUMERICO", "VLRACRESCIMO NUMERICO", "VLRCHEQUE NUMERICO", "VLRCHPREDATADO NUMERICO",
                   "VLRCONVENIO NUMERICO", "VLRDINHEIRO NUMERICO", "VLRTROCO NUMERICO", "VLRRECEBER NUMERICO",
                   "VLRCARTAO NUMERICO", "VLRTICKET NUMERICO", "VLRCREDITO NUMERICO", "OBSERVACAO VARCHAR50",
                   "CODCLIENTE VARCHAR8", "CODPRAZO VARCHAR3", "CONVENIO VARCHAR4", "NUMCARTAO VARCHAR8",
                   "CARDADMIN VARCHAR30", "NUMTRANSTEF VARCHAR12"});
  // The 24 instalments, each value before its date.
  for (int i = 1; i <= 24; ++i) {
    m.fbAtualizaCampo("ENCERRA", "VLRPARC" + QString::number(i), "NUMERICO", {}, {});
    m.fbAtualizaCampo("ENCERRA", "DT_PARC" + QString::number(i), "DATA", {}, {});
  }
  PGaranteColunas(m, "ENCERRA",
                  {"HORATRANSTEF VARCHAR8", "DATATRANSTEF DATA", "FINALIZACAO VARCHAR30", "MATRICULA VARCHAR12",
                   "CONVENIADO VARCHAR50", "CODIGOOPERADOR VARCHAR5", "MAQUINA VARCHAR4", "CANCELADO VARCHAR1",
                   "FLAG VARCHAR1", "CRO VARCHAR4", "CARTAO VARCHAR4", "BANDEIRA VARCHAR3"});
  PGaranteColunas(m, "VENDPDV",
                  {"CODEMPRESA CHAR2 NN", "PDV CHAR4 NN", "CUPOM CHAR6 NN", "ITEM CHAR3 NN", "CODPROD CHAR6 NN",
                   "CODGRADE GRADE NN", "QUANTIDADE NUMERICO", "VLRUNIT NUMERICO", "CODCLIENTE VARCHAR8",
                   "CODPRAZO VARCHAR3", "CODSAIDA VARCHAR2", "ALIQICMS NUMERICO", "TIPOALIQZERO VARCHAR1",
                   "BAIXOUEST VARCHAR1", "MAQUINA VARCHAR4", "VLRDESC NUMERICO", "CANCELADO VARCHAR1", "FLAG VARCHAR1"});
  // The machine code has three characters: its default too.
  PGaranteColunas(m, "PDVFISC", {"CODEMPRESA CHAR2 NN =00", "MAQUINA CHAR3 NN =000", "NUMSERIE VARCHAR60"});
  PGaranteColunas(m, "PARAMPDV",
                  {"CODEMPRESA VARCHAR2 =00", "IDENBALANCACODBARRA VARCHAR6", "DIGSREFCODBARRA INTEIRO",
                   "TIPOCODBARRA VARCHAR1", "DIGSVALORCODBARRA INTEIRO", "DECIMAISCODBARRA INTEIRO",
                   "DIGSPRBALANCA INTEIRO", "TAMCODENVIO INTEIRO"});
  ecf_limpaEncerraVendpdv(m);
  PGaranteChave(m, "ENCERRA", "PK_ENCERRA", "CODEMPRESA,PDV,CUPOM");
  PGaranteChave(m, "VENDPDV", "PK_VENDPDV", "CODEMPRESA,PDV,CUPOM,ITEM,CODPROD,CODGRADE");
  ecf_indice(m, "ENCERRA_IDX1", "ENCERRA", "CODEMPRESA,DT_MOVIMENTO");
  ecf_indice(m, "ENCERRA_IDX2", "ENCERRA", "PDV,CUPOM");
  ecf_indice(m, "VENDPDV_IDX1", "VENDPDV", "PDV,CUPOM,ITEM,CODPROD,CODGRADE");
}

void PAtualizaECF912c(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PARATLM", {"INTEGGERAL INTEIRO =0"});
  PGaranteColunas(m, "CDOPERC", {"IMPRIMENF CHAR1"});
  PGaranteColunas(m, "ENCCARTAO",
                  {"CODEMPRESA CHAR2 NN", "PDV CHAR4 NN", "CUPOM CHAR6 NN", "IDENTIFICACAO CHAR12 NN",
                   "CONVENIO VARCHAR4", "VALOR NUMERICO", "NOMEREDE VARCHAR30", "DOCUMENTO VARCHAR12", "DATA DATA",
                   "HORA VARCHAR8", "BANDEIRA INTEIRO", "DADOS BLOB50", "CANCELADO VARCHAR1", "CODDOCTO VARCHAR15"});
  PGaranteChave(m, "ENCCARTAO", "PK_ENCCARTAO", "CODEMPRESA,PDV,CUPOM,IDENTIFICACAO");
  PGaranteColunas(m, "MVINTEGGERAL",
                  {"ORDEM INTEIRO NN =0", "ACAO VARCHAR1", "TABELA VARCHAR30", "CHAVE0 VARCHAR30", "CHAVE1 VARCHAR30",
                   "CHAVE2 VARCHAR30", "CHAVE3 VARCHAR30", "CHAVE4 VARCHAR30", "CHAVE5 VARCHAR30", "CHAVE6 VARCHAR30",
                   "CHAVE7 VARCHAR30", "CHAVE8 VARCHAR30", "CHAVE9 VARCHAR30"});
  PGaranteChave(m, "MVINTEGGERAL", "PK_MVINTEGGERAL", "ORDEM");
  PGaranteColunas(m, "INTEGECF",
                  {"CODEMPRESA CHAR2 NN = ", "ECF CHAR4 NN = ", "ARQUIVO CHAR20 NN = ", "ATUALIZOU VARCHAR1",
                   "DATAATUAL DATA", "HORAATUAL VARCHAR5"});
  PGaranteChave(m, "INTEGECF", "PK_INTEGECF", "CODEMPRESA,ECF,ARQUIVO");
  ecf_indice(m, "INTEGECF_IDX1", "INTEGECF", "ARQUIVO");
  PGaranteColunas(m, "ENCERRA", {"VLRFINANCEIRA NUMERICO"});
  PGaranteColunas(m, "VENDPDV", {"NUMSERIE VARCHAR20"});
  PGaranteColunas(m, "PARAMECF", {"USAGERENCDIAL VARCHAR1 =N", "USAGERENCDISC VARCHAR1 =N", "ALTERARPRAZO VARCHAR1 =N"});
  // The integration queue is there now: its procedure too.
  PCriaObjetosBaseMvGeral(m);
}

void PAtualizaECF1003a(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PARAMECF", {"CODSERVICOFRETE VARCHAR6"});
}

void PAtualizaECF1004e(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PARAMECF",
                  {"DADOSCLIENTECONFIGMANUAL BLOB50", "GRUPOCOMBUSTIVEL VARCHAR3", "USAPOSTO VARCHAR1",
                   "CDOPERLIQECF VARCHAR3", "VENDASUBSIDIO VARCHAR1 =N", "USARNOMEADMNAFORMAPAGTO VARCHAR1 =N"});
  PGaranteColunas(m, "ENCERRA", {"VLRFINLIQ NUMERICO =0"});
  PGaranteColunas(m, "CADOPER", {"LIQUIDADOCUREC VARCHAR1 =N"});
  ecf_indice(m, "ENCERRA_IDX3", "ENCERRA", "CODEMPRESA,MAQUINA,CANCELADO,FLAG");
}

void PAtualizaECF1006b(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PARAMECF", {"NUMEROVIASRECIBO INTEIRO =0"});
}

void PAtualizaECF1007a(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PARAMECF",
                  {"ALTERARDESCACRE VARCHAR1 =S", "IMPORTAPEDIDO VARCHAR1 =S", "IMPORTAORCAMENTO VARCHAR1 =S"});
  PGaranteColunas(m, "VENDPDV", {"CODALIQICMS VARCHAR4", "BASEICMS NUMERICO =100"});
}

void PAtualizaECF1008a(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PEDIDOI", {"FONE VARCHAR15", "CONTRATO VARCHAR8", "NUMNF VARCHAR8"});
  PGaranteColunas(m, "PDVFISC", {"GERAINTEGRACAO VARCHAR1 =S"});
  PGaranteColunas(m, "PARAMECF",
                  {"PORTACDL INTEIRO =0", "IPCDL VARCHAR30 = ", "OPERCDL VARCHAR10 = ", "SENHACDL VARCHAR8 = ",
                   "ACESSOCDL VARCHAR2 = ", "USACONSCDL VARCHAR1 =N", "REIMPORTAPEDIDO VARCHAR1 =S",
                   "IMPRIMEREFERENCIA VARCHAR1 =N"});
  PGaranteColunas(m, "SERVCDL", {"CODIGO CHAR2 = ", "DESCRICAO VARCHAR30 = ", "CHECKED VARCHAR1 = "});
  PGaranteChave(m, "SERVCDL", "PK_SERVCDL", "CODIGO");
  // Each service goes in only when its code is missing: a code the
  // installation already has keeps its row and stops none of the others.
  static const char* const servicos[][2] = {
    {"00", "ALTERAR SENHA"},        {"01", "SPC MASTER JURIDICO"},          {"02", "SPC TOP FISICO"},
    {"03", "SPC MIX"},              {"04", "SPC"},                          {"05", "SPC CHEQUE SINTETICO"},
    {"06", "SPC CHEQUE ANALITICO"}, {"07", "DADOS TELEFONICOS"},            {"08", "SPC MASTER FISICA"},
    {"10", "CONFIRME PF"},          {"11", "CONFIRME PJ"},                  {"12", "SPC JURIDICO"},
    {"13", "SO CHEQUE"},            {"14", "SPC TOP JURIDICO"},             {"16", "SPC CTBC"},
    {"50", "GARANTIA DE CHEQUE"},   {"55", "CANCELAMENTO GARANTIA CHEQUE"}, {"70", "INCLUIR CREDITO CONCEDIDO"}};
  for (const auto& s : servicos) {
    const QString codigo = TUtilsAtualizaBD::QuotedStr(QString::fromLatin1(s[0]));
    m.fbAtualizaDados("I", "SERVCDL", "CODIGO, DESCRICAO, CHECKED",
                      "SELECT " + codigo + ", " + TUtilsAtualizaBD::QuotedStr(QString::fromLatin1(s[1])) +
                        ", 'N' FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM SERVCDL WHERE CODIGO = " + codigo + ")");
  }
}

void PAtualizaECF1010b(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PARAMECF", {"TIMEOUTCDL INTEIRO", "GRAVACLIENTE VARCHAR1 =N", "VENDEDOROPERADOR VARCHAR1 =N"});
}

void PAtualizaECF1102a(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PARAMECF",
                  {"CALCULAJUROSMEDIO VARCHAR1 =N", "CONTACXALIQ VARCHAR7", "PERMITETROCOCHEQUE VARCHAR1 =N",
                   "CONTACXATROCOCHEQUE VARCHAR7"});
  PGaranteColunas(m, "VENDPDV", {"UNIDADESAIDA VARCHAR6"});
}

void PAtualizaECF1104a(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PEDIDOI", {"OPERACAO INTEIRO =0"});
  PGaranteColunas(m, "PARAMECF", {"SOLICITAVENDEDOR2 VARCHAR1 =N", "SINCRONIZARVENDA VARCHAR1 =N"});
}

void PAtualizaECF1105a(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PARAMECF", {"IMPORTASOMENTEPEDIDOFATURADO VARCHAR1 =N"});
  PGaranteColunas(m, "REDUCAOZ_C",
                  {"NUMSERIE VARCHAR30 NN", "DATAREDUCAO DATA NN", "MAQUINA VARCHAR4", "COOINICIAL VARCHAR6",
                   "COOFINAL VARCHAR6", "CONTADORREDUCOES VARCHAR4", "REINICIOOPERACAO VARCHAR6",
                   "VENDABRUTA NUMERICO", "TOTALIZADORGERAL NUMERICO", "CANCELAMENTOS NUMERICO", "DESCONTOS NUMERICO"});
  PGaranteChave(m, "REDUCAOZ_C", "PK_REDUCAOZ_C", "NUMSERIE,DATAREDUCAO");
  PGaranteColunas(m, "REDUCAOZ_I",
                  {"NUMSERIE VARCHAR30 NN", "DATAREDUCAO DATA NN", "ICMS VARCHAR5 NN", "VALORICMS NUMERICO"});
  PGaranteColunas(m, "PARATLM", {"PERMITEVENDASEMPLANO VARCHAR1 =N"});
  PGaranteChave(m, "REDUCAOZ_I", "PK_REDUCAOZ_I", "NUMSERIE,DATAREDUCAO,ICMS");
  PGaranteColunas(m, "PARAMECF", {"CONTACXAPRAZO VARCHAR7"});
}

void PAtualizaBanco1105a(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "DOCUPAGFATURA",
                  {"CODEMPRESA CHAR2", "TIPODOCTO CHAR2", "CODDOCTO CHAR15", "CODFORNEC CHAR8", "FATURA VARCHAR8",
                   "DT_ENTRADA DATA", "DT_EMISSAO DATA", "DT_VENCIMENTO DATA", "CODMOEDA VARCHAR2",
                   "VALORDOCTO NUMERICO", "VALORDESC NUMERICO", "VALORPAGO NUMERICO", "NUMORD VARCHAR12",
                   "DOCTOFORNEC VARCHAR12", "CODBCOPGTO VARCHAR4", "CONTACXA VARCHAR7", "SIST_MANU VARCHAR1",
                   "SITUACAO VARCHAR1", "CODOPER VARCHAR3", "ORDEM VARCHAR1", "ANOTACOES BLOB50", "DATAFATURA DATA",
                   "DATAHORA VARCHAR12", "USUARIO VARCHAR10", "CODEMPRESAMOV VARCHAR2"});
  PGaranteColunas(m, "ORCCABE", {"NOMECLIENTE VARCHAR60", "CONTATO VARCHAR50"});
  PGaranteColunas(m, "CADUSUA",
                  {"PODEBAIXARCHEQUE VARCHAR1 =N", "PODEESTORNARCHEQUE VARCHAR1 =N",
                   "PODEALTERARNUMERODOVOID VARCHAR1 =N"});
  PGaranteColunas(m, "PARAWEB", {"INFNUMCONTRATO VARCHAR1 =S"});
  PGaranteColunas(m, "PARAPDV", {"NAOVISUALIZAIMPRESSAO VARCHAR1 =N"});
  PGaranteColunas(m, "CDOPERC", {"IPIBASEST VARCHAR1 =N"});
  PGaranteColunas(m, "MATERIAIS", {"TIPOMATERIAL VARCHAR1"});
  PGaranteColunas(m, "PARAOS", {"CAMINHOOSRAVE VARCHAR100"});
  PGaranteColunas(m, "PARAREC", {"INFORMARNUMFATURAMANUAL VARCHAR1 =N"});
  PGaranteColunas(m, "PRETERC", {"JUROS NUMERICO"});
  PGaranteColunas(m, "PRELIQCHE", {"JUROS NUMERICO"});
  PGaranteColunas(m, "OCCABEC", {"CODCOTACAO VARCHAR6"});
  PGaranteColunas(m, "CADLINHA", {"CODLINHA INTEIRO NN", "DESCRICAO VARCHAR30"});
  PGaranteColunas(m, "LINHASFORNEC", {"CODFORNEC CHAR6 NN", "CODLINHA INTEIRO NN"});
  PGaranteColunas(m, "PROPOSTACOMPL",
                  {"CODEMPRESA CHAR2", "CODCOTACAO CHAR6", "CODFORNEC CHAR6", "NOMEFORNECEDOR VARCHAR50",
                   "CONTATO VARCHAR40", "TELEFONE VARCHAR20", "EMAIL VARCHAR40", "DESCVALOR NUMERICO",
                   "CODPRAZO VARCHAR3", "CIFFOB VARCHAR1", "DISTORCAO NUMERICO", "VALORFRETE NUMERICO",
                   "CELULAR VARCHAR15", "CODTRANSPT VARCHAR4", "ACRESCIMO NUMERICO", "OBSERVACAO BLOB50"});
  for (int i = 1; i <= 5; ++i) {
    const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    m.fbAtualizaCampo("PROPOSTACOMPL", "VENCPARC" + n, "DATA", {}, {});
    m.fbAtualizaCampo("PROPOSTACOMPL", "VLRPARC" + n, "NUMERICO", {}, {});
  }
  PGaranteColunas(m, "TABULAOS", {"TABELACHAVE VARCHAR20"});
  PGaranteColunas(m, "PARAFAT", {"SOLICITASENHAACERTOINV VARCHAR1 =N", "SOLICITASENHAINICIOESTOQUE VARCHAR1 =N"});
  PGaranteColunas(m, "PARATLM", {"EXIGECONTROLEENTREGA VARCHAR1 =N"});
  PGaranteColunas(m, "PARACXA", {"SOLICITASENHAALTEXCLANC VARCHAR1 =N"});
  m.fbAtualizaDados("A", "CADUSUA", "GERENTE = 'S'", "USUARIO = 'ADMIN'");
  PGaranteChave(m, "PROPOSTACOMPL", "PK_PROPOSTACOMPL", "CODEMPRESA,CODCOTACAO,CODFORNEC");
  PGaranteChave(m, "LINHASFORNEC", "PK_LINHASFORNEC", "CODFORNEC,CODLINHA");
  PGaranteChave(m, "CADLINHA", "PK_CADLINHA", "CODLINHA");
  PGaranteChave(m, "DOCUPAGFATURA", "PK_DOCUPAGFATURA", "CODEMPRESA,TIPODOCTO,CODDOCTO,CODFORNEC");
  ecf_indice(m, "DOCUPAG_IDX1", "DOCUPAG", "NUMEROAP");
  PGaranteColunas(m, "PROPOSTA", {"DESCPERC NUMERICO"});
}

void PAtualizaBanco1106a(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "TIPOSMIDIA", {"CODIGOMIDIA CHAR4 NN", "DESCRICAOMIDIA VARCHAR50", "ATIVO CHAR1"});
  PGaranteChave(m, "TIPOSMIDIA", "PK_TIPOSMIDIA", "CODIGOMIDIA");
}

void PGaranteRegistroParaNF(TAtualizaBaseDados& m)
{
  TConsulta q(m.conexao());
  q.setSQL(QStringLiteral("SELECT COUNT(*) AS TOTAL FROM PARANF"));
  q.Open();
  const int total = q.Fields(0).AsInteger();
  q.Close();
  if (total == 0) {
    q.setSQL(QStringLiteral("INSERT INTO PARANF (CALCTRIBUTPISCOFINS) VALUES ('N')"));
    q.ExecSQL();
  }
}

void PAlteraProcedurePConvBaixa(TAtualizaBaseDados& m)
{
  if (TSessao::get()->getNomeEmpresa().trimmed() == QLatin1String(kEmpresaConvBaixaPropria)) return;
  try {
    TConsulta q(m.conexao());
    q.setParamCheck(false);
    q.setSQL(FTextoObjetoEcf(QStringLiteral("PCONV_BAIXA_QUANT_PRECO_DESC"))
               .replace(QLatin1String("CREATE OR ALTER PROCEDURE"), QLatin1String("ALTER PROCEDURE")));
    m.PIniciaTransacao(1);
    q.ExecSQL();
    m.PConfirmaTransacao(1);
  } catch (const EErro&) {
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
  }
  if (m.catalogoRetido()) m.PRetemCatalogo();
}

void PCriaObjetosBaseEcf(TUtilsAtualizaBD& m)
{
  m.fbAtualizaException(QStringLiteral("ENAO_ACHOU_CODPROD"), QStringLiteral("Produto não encontrado."));
  if (!m.FVerificaExiste(QStringLiteral("PCONV_BAIXA_QUANT_PRECO_DESC"), {}, tvProcedure))
    m.PExecutaSQL(FTextoObjetoEcf(QStringLiteral("PCONV_BAIXA_QUANT_PRECO_DESC")),
                  QStringLiteral("PCriaObjetosBaseEcf"), false);
  PCriaObjetosBaseVendas(m);
  PCriaPreprocessaMvGeralVazia(m);
  PCriaObjetosBaseMvGeral(m);
}
