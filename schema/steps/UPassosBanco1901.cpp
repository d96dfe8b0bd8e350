#include "schema/steps/UPassosBanco1901.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/ULinhasIniciais.h"
#include "schema/steps/UListaAnterior.h"
#include "schema/steps/UPassosBanco1812.h"

namespace {

bool b1901_tabela(TUtilsAtualizaBD& m, const QString& tabela) { return m.FVerificaExiste({}, tabela, tvTabela); }
bool b1901_campo(TUtilsAtualizaBD& m, const QString& tabela, const QString& campo)
{
  return m.FVerificaExiste(campo, tabela, tvCampo);
}

// The company code of the branch the program is logged into; without one,
// the first branch's.
QString b1901_empresaLogada(TUtilsAtualizaBD& m)
{
  const TSessao* s = TSessao::get();
  if (s->existeFilialLogada()) return s->getFilialLogada()->GetCodempresa();
  const QStringList f = FLinhasDoPasso(m, QStringLiteral("SELECT MIN(CODEMPRESA) FROM FILIAIS"), '|');
  return f.value(0);
}

// Whether CARGATRIB is made again empty: the invoices take their
// approximate taxes from the IBPT table and it has not been loaded in the
// new layout yet.
bool b1901_recriaCargaTrib(TUtilsAtualizaBD& m)
{
  if (!b1901_campo(m, "PARANF", "CALCTRIBUTOAPROX") || !b1901_campo(m, "PARANF", "FONTETRIBUTOAPROX")) return false;
  const QStringList l = FLinhasDoPasso(
    m, QStringLiteral("SELECT FIRST 1 COALESCE(CALCTRIBUTOAPROX, ''), UPPER(COALESCE(FONTETRIBUTOAPROX, '')), "
                      "COALESCE(ATUALIZOUCARGATRIB, '') FROM PARANF"),
    '|');
  if (l.isEmpty()) return false;
  const QStringList c = l.first().split('|');
  return c.value(0) == QLatin1String("S") && c.value(1) == QLatin1String("IBPT") && c.value(2) != QLatin1String("S");
}

void b1901_colunasCargaTrib(TUtilsAtualizaBD& m)
{
  PGaranteColunasNovas(m, "CARGATRIB",
                       {"CODIGO INTEIRO NN", "EX INTEIRO NN", "TABELA VARCHAR1 NN", "DESCRICAO VARCHAR500",
                        "ALIQNAC NUMERICO =0", "ALIQIMP NUMERICO =0", "VERSAO VARCHAR10", "VERSION DATA",
                        "ESTADUAL NUMERICO =0", "MUNICIPAL NUMERICO =0", "VIGENCIAINICIO DATA", "VIGENCIAFIM DATA",
                        "CHAVE VARCHAR10", "CODEMPRESA VARCHAR2 NN"});
}

void b1901_cargaTrib(TUtilsAtualizaBD& m)
{
  if (b1901_recriaCargaTrib(m)) {
    if (b1901_tabela(m, "CARGATRIB"))
      m.PExecutaSQL(QStringLiteral("DROP TABLE CARGATRIB"), QStringLiteral("Erro ao recriar tabela CargaTrib [DROP]"),
                    true);
    try {
      b1901_colunasCargaTrib(m);
    } catch (const EErro& e) {
      m.PReportaErro(QStringLiteral("Erro ao recriar tabela CargaTrib [CREATE]"), "Exceção: " + e.mensagem());
      throw;
    }
    PGaranteChave(m, "CARGATRIB", "PK_CARGATRIB", "CODEMPRESA,CODIGO,TABELA,EX");
    return;
  }
  // In place: the rows are kept and take the logged company's code.
  PGaranteColunas(m, "CARGATRIB",
                  {"ESTADUAL NUMERICO =0", "MUNICIPAL NUMERICO =0", "VIGENCIAINICIO DATA", "VIGENCIAFIM DATA",
                   "CHAVE VARCHAR10"});
  PGaranteColunasNovas(m, "CARGATRIB", {"EX INTEIRO NN =0", "TABELA VARCHAR1 NN =0", "CODEMPRESA VARCHAR2"});
  try {
    PExecutaComValores(m,
                       QStringLiteral("UPDATE CARGATRIB SET CODEMPRESA = :EMPRESA WHERE CODEMPRESA IS NULL OR "
                                      "TRIM(CODEMPRESA) = ''"),
                       {{"EMPRESA", b1901_empresaLogada(m)}});
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("Erro ao atualizar Codempresa da tabela CARGATRIB!"), "Exceção: " + e.mensagem());
    throw;
  }
  PGaranteColunasNovas(m, "CARGATRIB", {"CODEMPRESA VARCHAR2 NN"});
  PRechaveia(m, "CARGATRIB", "PK_CARGATRIB", "CODEMPRESA,CODIGO,TABELA,EX");
  try {
    PGaranteColunas(m, "CARGATRIB", {"VERSAO VARCHAR10"});
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("Erro ao alterar o tamanho do campo VERSAO da tabela CARGATRIB!"),
                   "Exceção: " + e.mensagem());
    throw;
  }
  PGaranteColunas(m, "CARGATRIB", {"VERSION DATA"});
}

void b1901_entregas(TUtilsAtualizaBD& m)
{
  if (!b1901_campo(m, "CONTROLEENTREGA", "HORAENTREGA")) return;
  if (b1901_campo(m, "CONTROLEENTREGA", "CODMOTORISTA") && b1901_campo(m, "CONTROLEENTREGAROTA", "CODMOTORISTA") &&
      b1901_campo(m, "CONTROLEENTREGA", "CODROTA") && b1901_campo(m, "CONTROLEENTREGAROTA", "CODROTA"))
    m.PExecutaSQL(QStringLiteral("UPDATE CONTROLEENTREGA E SET E.CODMOTORISTA = (SELECT FIRST 1 R.CODMOTORISTA "
                                 "FROM CONTROLEENTREGAROTA R WHERE R.CODCONTENTREGA = E.CODCONTENTREGA AND "
                                 "R.CODEMPRESA = E.CODEMPRESA AND R.CODROTA = E.CODROTA) WHERE E.HORAENTREGA IS NULL"),
                  QStringLiteral("Atualiza código do motorista."), true);
  m.PExecutaSQL(QStringLiteral("UPDATE CONTROLEENTREGA SET HORAENTREGA = '00:00' WHERE HORAENTREGA IS NULL"),
                QStringLiteral("Atualiza hora da entrega."), true);
}

// ---- The portfolio type ----

struct TCarteiraBanco {
  const char* banco;
  const char* modelos;  // the remittance models, comma-separated
  const char* codigos;  // the old codes in the order of their new numbers
  const char* titulo;
};

const TCarteiraBanco kCarteiras[] = {
  {"0756", "14", "01,02,03", "Atualizando tipo de carteira banco Sicoob 400"},
  {"0756", "16", "1,3", "Atualizando tipo de carteira banco Sicoob 240"},
  {"0001", "1,6", "1,2,3,4,7", "Atualizando tipo de carteira Banco Brasil"},
  {"0033", "12,13", "1,3,4,5,6", "Atualizando tipo de carteira Banco Santander"},
  {"0021", "17,18", "1,3,4,5,6,7", "Atualizando tipo de carteira Banco Banestes"},
  {"0389", "21,22", "1,2,3,5,6,8", "Atualizando tipo de carteira Banco Mercantil"},
  {"0004", "23", "1,2,3,4,5,6,7,8,9,A,B,C,D,E,F,G,H,I,J,K", "Atualizando tipo de carteira Banco do Nordeste"},
  {"0399", "19,20", "01,08,09,98", "Atualizando tipo de carteira Banco HSBC"},
  {"0104", "8", "1,2,3,4", "Atualizando tipo de carteira Banco CEF"},
};

QString b1901_literais(const char* lista)
{
  QStringList r;
  for (const QString& v : QString::fromLatin1(lista).split(',')) r << TUtilsAtualizaBD::QuotedStr(v);
  return r.join(", ");
}

} // namespace

void pAtualizaScript1901(TAtualizaBaseDados& m, const QString&, bool)
{
  // 1. ST base reductions and the CSTs that give no ICMS credit.
  PGaranteColunas(m, "PRODUTODETALHE",
                  {"PERCBASEREDST NUMERICO", "PERCBASEREDST1 NUMERICO", "PERCBASEREDST2 NUMERICO",
                   "PERCBASEREDST3 NUMERICO", "PERCBASEREDST4 NUMERICO"});
  PGaranteColunas(m, "CST", {"NAOGERACREDITOICMS VARCHAR1 =N"});
  PGaranteColunas(m, "NFENTRI", {"NAOGERACREDITOICMS VARCHAR1 =N"});
  m.PExecutaSQL(QStringLiteral("UPDATE CST SET NAOGERACREDITOICMS = 'S' WHERE CODTRIBUT LIKE '%10' OR "
                               "CODTRIBUT LIKE '%60' OR CODTRIBUT LIKE '%70'"),
                QStringLiteral("Erro ao atualizar CSTs que não geram crédito ICMS."), true);
  // 2. The shop categories of a product.
  PGaranteColunasNovas(m, "CATEGORIASPRODUTOECOM", {"CODPROD CHAR6 NN", "CODCATEGORIA CHAR4 NN"});
  PGaranteChaveSeFaltar(m, "CATEGORIASPRODUTOECOM", "PK_CATEGORIASPRODUTOECOM", "CODPROD,CODCATEGORIA");
  if (b1901_campo(m, "DADOSADICECOM", "CODPROD") && b1901_campo(m, "DADOSADICECOM", "CODCATEGORIA"))
    m.PExecutaSQL(QStringLiteral("INSERT INTO CATEGORIASPRODUTOECOM (CODPROD, CODCATEGORIA) SELECT DISTINCT D.CODPROD, "
                                 "D.CODCATEGORIA FROM DADOSADICECOM D WHERE D.CODPROD IS NOT NULL AND "
                                 "TRIM(COALESCE(D.CODCATEGORIA, '')) <> '' AND NOT EXISTS (SELECT 1 FROM "
                                 "CATEGORIASPRODUTOECOM C WHERE C.CODPROD = D.CODPROD AND "
                                 "C.CODCATEGORIA = D.CODCATEGORIA)"),
                  QStringLiteral("Erro ao atualizar as categorias do E-Commerce."), true);
  // 3.
  PGaranteColunas(m, "PARACAD", {"PRECOECOMMERCE INTEIRO"});
  PGaranteColunas(m, "PARAECOM", {"CODTVENDA VARCHAR4"});
  m.PExecutaSQL(QStringLiteral("UPDATE CDOPERC SET FRETEINCIDEICMS = 'S' WHERE TPOPERACAO = '9'"),
                QStringLiteral("Atualiza TPO para manter o comportamento do sistema."), true);
  // 4. to 7.
  b1901_entregas(m);
  PGaranteColunas(m, "PARANF", {"ATUALIZOUCARGATRIB VARCHAR1 =N"});
  b1901_cargaTrib(m);
  // 8.
  PGaranteColunas(m, "NFSAIDC",
                  {"VLRAPROXTRIBFEDERAL NUMERICO", "VLRAPROXTRIBESTADUAL NUMERICO", "VLRAPROXTRIBMUNICIPAL NUMERICO",
                   "CHAVEIBPT VARCHAR10"});
  PGaranteColunas(m, "PARAFAT", {"VALIDAEMPRESAIMPORTAOC VARCHAR1 =S"});
  m.PExecutaSQL(QStringLiteral("UPDATE PARAFAT SET VALIDAEMPRESAIMPORTAOC = 'S'"),
                QStringLiteral("Erro ao atualizar VALIDAEMPRESAIMPORTAOC da tabela PARAFAT!"), true);
  if (b1901_tabela(m, "CONTROLEENTREGAROTA")) PGaranteColunas(m, "CONTROLEENTREGAROTA", {"HORAENTREGA VARCHAR5"});
  PGaranteColunas(m, "DOCUREC", {"ACRESCIMOBOLETO NUMERICO", "ACRESCIMOREMESSA NUMERICO"});
}

void pAtualizaScript1903(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PARANFE", {"IMPRIMEVENCIMENTOSDANFE VARCHAR1 =3"});
  // 2. The TEF mark of a card administrator's receivable moves before the
  // instalment: 123-1TEF becomes 123TEF-1, 55TEF becomes 55.
  if (b1901_campo(m, "CARTCON", "CODCLIENTE"))
    m.PExecutaSQL(QStringLiteral("UPDATE DOCUREC D SET D.CODDOCTO = REPLACE(REPLACE(TRIM(D.CODDOCTO), 'TEF', ''), "
                                 "'-', 'TEF-') WHERE TRIM(D.CODDOCTO) LIKE '%TEF' AND D.CODCLIENTE IN "
                                 "(SELECT C.CODCLIENTE FROM CARTCON C WHERE C.CODCLIENTE IS NOT NULL)"),
                  QStringLiteral("Correção da sigla TEF no código do documento"), true);
  m.PExecutaSQL(QStringLiteral("UPDATE DOCUREC SET DOCTOAUTORIZACAO = '' WHERE DOCTOAUTORIZACAO = '000000'"),
                QString(), true);
  // 4. No service of layout 1.10 is left.
  PAtualizaVersoesWebServicesNFe(m);
  // 5. The CT-e import settings.
  PGaranteColunasNovas(m, "CONFCTEIMPORTACAO",
                       {"CODIGO INTEIRO NN", "CODEMPRESA VARCHAR2 NN", "VERSAOLAYOUT VARCHAR10 NN",
                        "DIRETORIOXSD VARCHAR250 NN"});
  PGaranteChaveSeFaltar(m, "CONFCTEIMPORTACAO", "PK_CONFCTEIMPORTACAO", "CODIGO");
  m.fbCriaConstraint(QStringLiteral("UNQ"), QStringLiteral("UNQ_EMPRESA_VERSAOLAYOUT_CTE"),
                     QStringLiteral("CODEMPRESA,VERSAOLAYOUT"), QStringLiteral("CONFCTEIMPORTACAO"), {}, {});
  PGaranteColunasNovas(m, "CONFCTEIMPORTACAOXSD",
                       {"CODIGO INTEIRO NN", "CODIGOCONFCTEIMPORTACAO INTEIRO NN", "ORDEM INTEIRO NN",
                        "NOMEXSD VARCHAR100 NN"});
  PGaranteChaveSeFaltar(m, "CONFCTEIMPORTACAOXSD", "PK_CONFCTEIMPORTACAOXDS", "CODIGO");
  PGaranteColunasNovas(m, "PARACTE", {"PORTALFISCAL VARCHAR50 NN"});
  // The CT-e import's parameter row, where there is none.
  if (FLinhasDoPasso(m, QStringLiteral("SELECT FIRST 1 1 FROM PARACTE"), '|').isEmpty()) {
    try {
      PExecutaComValores(m, QStringLiteral("INSERT INTO PARACTE (PORTALFISCAL) VALUES (:PORTAL)"),
                         {{"PORTAL", QString::fromLatin1(kPortalFiscalCTe)}});
    } catch (const EErro& e) {
      m.PReportaErro(QStringLiteral("Incluindo endereço do portal CT-e na tabela PARACTE."), "Exceção: " + e.mensagem());
      throw;
    }
  }
  PGaranteColunas(m, "NFENTRCMAT",
                  {"TIPODOCTE INTEIRO", "REDUCAOBASEICMS NUMERICO", "VALORCREDITOICMS NUMERICO", "ALIQICMSST NUMERICO"});
  PGaranteColunasNovas(m, "CHAVENFEVINCULADACTE_NFENTRCMAT",
                       {"CODIGO INTEIRO NN", "CODEMPRESA VARCHAR2 NN", "CODFORNEC VARCHAR6 NN", "NUMERONF VARCHAR10 NN",
                        "CHAVEACESSO VARCHAR50 NN", "MODELOCHAVE VARCHAR2 NN"});
  PGaranteChaveSeFaltar(m, "CHAVENFEVINCULADACTE_NFENTRCMAT", "PK_CHAVENFEVINCULADACTE", "CODIGO");
  PGaranteColunas(m, "PARAMAT", {"TIPODOCPADRAO VARCHAR2"});
  PGaranteColunas(m, "CDOPERC", {"DEVOLUCAOSIMBOLICA VARCHAR1 =N"});
  // 6.
  PGaranteColunas(m, "PARACTB", {"EXPORTAALTERDATA VARCHAR1 =N"});
  PGaranteColunas(m, "PARAFAT", {"UTILIZAPCOVDALOTE VARCHAR1 =N"});
}

void pAtualizaScriptECF1904(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "CST", {"VERSION DATA", "IDCSTJAVA INTEIRO"});
  PGaranteColunasNovas(m, "DESCONTINUIDADE_ENCERRANTE",
                       {"CODDESCONTINUIDADE INTEIRO NN", "CODBOMBA VARCHAR2", "CODBICO VARCHAR2", "DATA DATA",
                        "HORA VARCHAR5", "ENCERRANTEINICIAL NUMERICO", "ENCERRANTEFINAL NUMERICO", "VARIACAO NUMERICO",
                        "MOTIVO BLOB50", "JUSTIFICATIVA BLOB50", "MEDIDAS BLOB50", "CODSUBSTITUICAO INTEIRO",
                        "CODEMPRESA CHAR2", "SEQUENCIA INTEIRO"});
  PGaranteChaveSeFaltar(m, "DESCONTINUIDADE_ENCERRANTE", "PK_DESCONTINUIDADE_ENCERRANTE", "CODDESCONTINUIDADE");
  // The pumps and supplies of the fuel station, where it keeps them.
  const bool bombas = b1901_tabela(m, "BOMBAS");
  if (bombas) {
    PGaranteColunas(m, "BOMBAS", {"DATAHORAFALHA DATA", "IMPRIMIRALERTA VARCHAR1"});
    m.PExecutaSQL(QStringLiteral("ALTER TABLE BOMBAS ALTER COLUMN IMPRIMIRALERTA SET DEFAULT 'S'"),
                  QStringLiteral("Atualizando campo IMPRIMIRALERTA da tabela BOMBAS."), true);
  }
  if (b1901_tabela(m, "MVABAST"))
    PGaranteColunas(m, "MVABAST",
                    {"REMANESCENTE VARCHAR1 =N", "VERIFICADO VARCHAR1 =N", "DIVERGENCIA_ENCERRANTE VARCHAR1 =N"});
  PGaranteColunas(m, "CARTCON", {"CARTAOPOS VARCHAR1 =N"});
  if (b1901_campo(m, "CARTCON", "TIPO"))
    m.PExecutaSQL(QStringLiteral("UPDATE CARTCON SET CARTAOPOS = 'S' WHERE TIPO <> '1'"),
                  QStringLiteral("Script ECF 19.04 Atualização do campo Cartão P.O.S no cadastro de administradora "
                                 "de cartão"),
                  true);
  PGaranteColunas(m, "PARAMECF", {"TROCANOMECONVCARTAO VARCHAR1 =N"});
  PGaranteColunas(m, "NFSAIDC",
                  {"VLRAPROXTRIBFEDERAL NUMERICO", "VLRAPROXTRIBESTADUAL NUMERICO", "VLRAPROXTRIBMUNICIPAL NUMERICO",
                   "CHAVEIBPT VARCHAR10"});
  PGaranteColunas(m, "ENCERRA", {"OBSERVACAO VARCHAR128"});
  PGaranteColunas(m, "ENCEFAT", {"OBSERVACAO VARCHAR128"});
  m.fbAtualizaEstruturaDominio(QStringLiteral("VARCHAR32"), QStringLiteral("VARCHAR(32)"));
  PGaranteColunasNovas(m, "ESPELHOMVABAST", {"DATA DATA NN", "HORA CHAR8 NN", "CODBICO CHAR5 NN", "MD5 VARCHAR32"});
  PGaranteChaveSeFaltar(m, "ESPELHOMVABAST", "PK_ESPELHOMVABAST", "DATA,HORA,CODBICO");
  PGaranteColunasNovas(m, "ESPELHO_SUBST_PLACA_ELETRONICA", {"CODSUBSTITUICAO INTEIRO NN", "MD5 VARCHAR32"});
  PGaranteChaveSeFaltar(m, "ESPELHO_SUBST_PLACA_ELETRONICA", "PK_ESPELHO_SUBST_PLACA", "CODSUBSTITUICAO");
  PGaranteColunas(m, "PARAMECF", {"UTILIZAPAFECF VARCHAR1 =N"});
  PGaranteColunas(m, "PEDIDOC", {"DATACUPOM DATA"});
  if (bombas) PGaranteColunas(m, "BOMBAS", {"MOTIVOBLOQUEIO VARCHAR500"});
  if (b1901_tabela(m, "PARANFCE")) PGaranteColunas(m, "PARANFCE", {"MENSAGEMINTERESSECONTRIBUINTE BLOB50"});
  PGaranteColunas(m, "NFSAIDC", {"ENTREGADOMICILIO VARCHAR1 =N"});
}

void pAtualizaScript1903TipoCarteira(TAtualizaBaseDados& m, const QString&, bool)
{
  if (!b1901_tabela(m, "PARAMREM")) return;
  // Only a text portfolio is converted: a column that is a number already
  // holds the new numbers (a database created later, or one converted
  // before), which a second conversion would shift.
  if (b1901_campo(m, "PARAMREM", "TIPOCARTEIRA") && FLarguraTexto(m, "PARAMREM", "TIPOCARTEIRA") > 0) {
    PGaranteColunas(m, "PARAMREM", {"TEMP VARCHAR2"});
    // A code longer than two characters is in no bank's list.
    m.PExecutaSQL(QStringLiteral("UPDATE PARAMREM SET TEMP = CASE WHEN CHAR_LENGTH(TRIM(TIPOCARTEIRA)) <= 2 "
                                 "THEN TRIM(TIPOCARTEIRA) END WHERE TEMP IS NULL"),
                  QStringLiteral("Atualizando campo TEMP = TIPOCARTEIRA"), true);
    m.PExecutaSQL(QStringLiteral("UPDATE PARAMREM SET TIPOCARTEIRA = NULL"),
                  QStringLiteral("Atualizando campo TIPOCARTEIRA = NULL"), true);
    // A text column cannot be retyped to a number in place: it is made again.
    m.PExcluiCampo(QStringLiteral("PARAMREM"), QStringLiteral("TIPOCARTEIRA"));
  }
  // Also where a run was cut short after the text column went (the codes
  // are then in TEMP).
  if (!b1901_campo(m, "PARAMREM", "TEMP")) return;
  try {
    PGaranteColunaOpcional(m, "PARAMREM", "TIPOCARTEIRA", "INTEIRO");
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("Alterando tipo de dado do campo TIPOCARTEIRA = INT"), "Exceção: " + e.mensagem());
    throw;
  }
  for (const TCarteiraBanco& b : kCarteiras) {
    QStringList casos;
    const QStringList codigos = QString::fromLatin1(b.codigos).split(',');
    for (int i = 0; i < codigos.size(); ++i)
      casos << "WHEN " + TUtilsAtualizaBD::QuotedStr(codigos[i]) + " THEN " + QString::number(i);
    m.PExecutaSQL("UPDATE PARAMREM SET TIPOCARTEIRA = CASE TRIM(TEMP) " + casos.join(' ') +
                    " END WHERE TIPOCARTEIRA IS NULL AND CODBANCO = " + TUtilsAtualizaBD::QuotedStr(b.banco) +
                    " AND MODELO IN (" + b1901_literais(b.modelos) + ")",
                  QString::fromUtf8(b.titulo), false);
  }
  m.PExecutaSQL(QStringLiteral("UPDATE PARAMREM SET TIPOCARTEIRA = -1 WHERE TIPOCARTEIRA IS NULL"),
                QStringLiteral("Atualizando campo TIPOCARTEIRA para bancos que não habilitam carteira"), true);
  try {
    m.PExcluiCampo(QStringLiteral("PARAMREM"), QStringLiteral("TEMP"));
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("Elimina campo TEMP"), "Exceção: " + e.mensagem());
    throw;
  }
}

void PRegistraPassosBanco1901(TRegistroPassosAnteriores& r)
{
  r.adiciona({TMomentoPasso::Passos, 126, QString::fromUtf8(FListaAnterior()[125].nome), true, pAtualizaScript1901,
              QStringLiteral("Script 19.01")});
  r.adiciona({TMomentoPasso::Passos, 127, QString::fromUtf8(FListaAnterior()[126].nome), true, pAtualizaScript1903,
              QStringLiteral("Script 19.03")});
  r.adiciona({TMomentoPasso::Passos, 128, QString::fromUtf8(FListaAnterior()[127].nome), true, pAtualizaScriptECF1904,
              QStringLiteral("Script ECF 19.04")});
  r.adiciona({TMomentoPasso::Passos, 129, QString::fromUtf8(FListaAnterior()[128].nome), true,
              pAtualizaScript1903TipoCarteira, QStringLiteral("Script 19.03 - TIPO CARTEIRA")});
}
