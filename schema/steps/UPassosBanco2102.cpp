#include "schema/steps/UPassosBanco2102.h"
#include "core/base/UExcecao.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UListaAnterior.h"

namespace {

bool b2102_tabela(TUtilsAtualizaBD& m, const char* tabela)
{
  return m.FVerificaExiste({}, QString::fromLatin1(tabela), tvTabela);
}

// The operator of a card contract is part of the contract's key: it always
// holds a value (a missing one is stored blank).
void b2102_contratosOperadora(TUtilsAtualizaBD& m)
{
  const QString tabela = QStringLiteral("CONTRATOOPERADORACARTAOCREDITO");
  PGaranteColunasNovas(m, tabela, {"CODEMPRESA VARCHAR2 NN"});
  PGaranteColunasNovas(m, tabela, {"CODOPERADORA VARCHAR2 NN"});
  if (!m.FVerificaExiste(QStringLiteral("CODOPERADORA"), tabela, tvCampoNotNull)) {
    const QString titulo = QStringLiteral("Erro ao alterar o not null do campo CODOPERADORA da tabela "
                                          "CONTRATOOPERADORACARTAOCREDITO. ");
    m.PExecutaSQL(QStringLiteral("UPDATE CONTRATOOPERADORACARTAOCREDITO SET CODOPERADORA = '' WHERE CODOPERADORA IS "
                                 "NULL"),
                  titulo, true);
    m.PExecutaSQL(QStringLiteral("ALTER TABLE CONTRATOOPERADORACARTAOCREDITO ALTER CODOPERADORA SET NOT NULL"), titulo,
                  true);
  }
  PGaranteColunasNovas(m, tabela, {"CONTRATO VARCHAR10 NN"});
  PRechaveia(m, tabela, QStringLiteral("PK_CONTRATOOPERADORA"),
             QStringLiteral("CODEMPRESA,CODOPERADORA,CONTRATO"));
}

const char* const kColunasDifal2102[] = {"BASEDEST",      "ALIQFCPUFDEST", "ALIQICMSUFDEST", "ALIQICMSINTER",
                                         "ALIQICMSOPINTERESTADUAL", "VLRFCPUFDEST", "VLRICMSUFDEST",
                                         "VLRICMSUFORIG"};

// The promotional prices of the PDA; the key keeps the name the PDA reads.
void b2102_promocaoPda(TUtilsAtualizaBD& m)
{
  PGaranteColunasNovas(m, "PROMOCAOPDA", {"CODPROD VARCHAR6 NN", "DTINICIO DATA", "DTFIM DATA", "PRECO NUMERICO"});
  PGaranteChaveSeFaltar(m, QStringLiteral("PROMOCAOPDA"), QStringLiteral("PK_CODPROD"), QStringLiteral("CODPROD"));
}

} // namespace

void AtualizaValorBaseDestDifal(TUtilsAtualizaBD& m)
{
  try {
    m.PExecutaSQL(QStringLiteral("UPDATE NFSAIDI SET BASEDEST = VLRBASEICMS WHERE BASEDEST = 0 AND "
                                 "ALIQICMSINTER > 0 AND ALIQICMSOPINTERESTADUAL > 0"),
                  QStringLiteral("Erro ao atualizar o valor da base de destino dos itens com difal"), false);
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("AtualizaValorBaseDestDifal"),
                   "Erro ao atualizar o valor da base de destino dos itens com difal: " + e.mensagem());
  }
}

void pAtualizaScript2102(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "CDOPERC", {"CONTRANOTAPRODUTOR VARCHAR1 =N"});
  PGaranteColunasNovas(m, "CONTRANOTAPRODUTOR",
                       {"CODEMPRESA VARCHAR2 NN", "TIPOPEDIDO VARCHAR2 NN", "CODPEDIDO VARCHAR8 NN",
                        "NUMNFPRODUTOR VARCHAR9", "SERIENFPRODUTOR VARCHAR3", "MODELONFPRODUTOR VARCHAR2",
                        "DTEMISSAONFPRODUTOR DATA"});
  PGaranteChaveSeFaltar(m, QStringLiteral("CONTRANOTAPRODUTOR"), QStringLiteral("PK_CONTRANOTAPRODUTOR"),
                        QStringLiteral("CODEMPRESA,TIPOPEDIDO,CODPEDIDO"));
  b2102_contratosOperadora(m);
  PGaranteColunas(m, "PARAPDV", {"EXIBETELADEMEDIDA VARCHAR1 =S"});
  PGaranteColunas(m, "PARANF", {"EXIBETELADEMEDIDA VARCHAR1 =S"});
  PGaranteColunas(m, "PRODUTODETALHE", {"INCIDEMPDOBEM INTEIRO =0"});
  for (const char* tabela : {"NFENTRI", "PEDIDOI"})
    for (const char* coluna : kColunasDifal2102)
      m.fbAtualizaEstruturaCampo(QString::fromLatin1(tabela), QString::fromLatin1(coluna), QStringLiteral("NUMERICO"),
                                 {}, {}, false, {}, {});
  PGaranteColunas(m, "NFSAIDI", {"BASEDEST NUMERICO"});
  m.fbAtualizaTrigger(QStringLiteral("PRODUTO"), QStringLiteral("MULTDIVIDE_PROD"), ttExcluir, {});
  m.fbAtualizaTrigger(QStringLiteral("UNIDADES"), QStringLiteral("MULTDIVIDE_UNID"), ttExcluir, {});
  AtualizaValorBaseDestDifal(m);
  PGaranteColunas(m, "PARAMECF", {"USANOTAFISCALGOIANA VARCHAR1 =N"});
  PGaranteColunas(m, "PARAFAT", {"UTILIZADADOSGERENCIAIS VARCHAR1 =N", "UTILIZAPRECOPROMOCAOPDA INTEIRO =0"});
  PGaranteColunasNovas(m, "AMBIENTE", {"CODAMBIENTE INTEIRO NN", "DESCRICAO VARCHAR60"});
  PGaranteChaveSeFaltar(m, QStringLiteral("AMBIENTE"), QStringLiteral("PK_AMBIENTE"), QStringLiteral("CODAMBIENTE"));
  PGaranteColunasNovas(m, "DOCUMENTOAMBIENTE",
                       {"CODDOCUMENTOAMBIENTE INTEIRO NN", "CODAMBIENTE INTEIRO NN", "QUANTIDADE NUMERICO =0",
                        "CODEMPRESA VARCHAR2", "CODORC VARCHAR8", "CODPROD VARCHAR6", "CODGRADE VARCHAR4"});
  PGaranteChaveSeFaltar(m, QStringLiteral("DOCUMENTOAMBIENTE"), QStringLiteral("PK_DOCUMENTOAMBIENTE"),
                        QStringLiteral("CODDOCUMENTOAMBIENTE"));
  PGaranteIndice(m, QStringLiteral("DOCUMENTOAMBIENTE_IDX2"), QStringLiteral("DOCUMENTOAMBIENTE"),
                 QStringLiteral("CODEMPRESA,CODORC,CODPROD,CODGRADE"));
  PGaranteColunas(m, "NFSAIDC", {"NUMNOTAREMESSAPRODUTO VARCHAR8", "VLRDEDUCAOBASEISS NUMERICO"});
  PGaranteColunas(m, "CDOPERC", {"INFORMARDEDUCAOBASEISS INTEIRO =0"});
  // The blind-check parameters exist only where the purchasing module made
  // them: a table of this one column would serve nobody.
  if (b2102_tabela(m, "PARACONFCEGA")) PGaranteColunas(m, "PARACONFCEGA", {"UNIDADESQUANTIDADE VARCHAR100"});
  b2102_promocaoPda(m);
}

void pAtualizaScript2103(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "SUBDIV_I", {"ID_ITEMPRINCIPAL INTEIRO NN =0"});
  PRechaveia(m, QStringLiteral("SUBDIV_I"), QStringLiteral("PK_SUBDIV_I"),
             QStringLiteral("CODSUBDIV,CODPRODPRINCIPAL,CODPRODSUBDIV,ID_ITEMPRINCIPAL"));
  PGaranteColunas(m, "PEDIDOC", {"CODTRANSFESTOQUE VARCHAR10", "CODEMPRESAORIGEM VARCHAR2"});
  PGaranteIndice(m, QStringLiteral("PEDIDOC_IDXTRANSF"), QStringLiteral("PEDIDOC"),
                 QStringLiteral("CODTRANSFESTOQUE,CODEMPRESAORIGEM"));
  PGaranteColunas(m, "PARAMECF", {"USAFECHAMENTOCAIXAPORECF INTEIRO =0"});
  PGaranteColunasNovas(m, "FECHAMENTOCXAECFC",
                       {"CODEMPRESA CHAR2 NN", "DATAMOVIMENTO DATA NN", "USUARIO CHAR10 NN", "CODTURNO CHAR2 NN",
                        "CODOPERADOR INTEIRO NN", "CAIXA INTEIRO NN", "SALDOINICIAL NUMERICO",
                        "FATURAMENTO NUMERICO", "SALDOFINAL NUMERICO", "SITUACAO INTEIRO =0", "OBSERVACAO BLOB50"});
  PGaranteChaveSeFaltar(m, QStringLiteral("FECHAMENTOCXAECFC"), QStringLiteral("PK_FECHAMENTOCXAECFC"),
                        QStringLiteral("CODEMPRESA,DATAMOVIMENTO,USUARIO,CODTURNO,CODOPERADOR,CAIXA"));
  PGaranteIndice(m, QStringLiteral("FECHAMENTOCXAECFC_IDX1"), QStringLiteral("FECHAMENTOCXAECFC"),
                 QStringLiteral("CODEMPRESA,DATAMOVIMENTO,USUARIO,SITUACAO"));
  PGaranteColunasNovas(m, "FECHAMENTOCXAECFI",
                       {"CODEMPRESA CHAR2 NN", "DATAMOVIMENTO DATA NN", "USUARIO CHAR10 NN", "CODTURNO CHAR2 NN",
                        "CODOPERADOR INTEIRO NN", "CAIXA INTEIRO NN", "CODFORMA CHAR2 NN", "VALORCALCULADO NUMERICO",
                        "VALORDIGITADO NUMERICO", "DIFERENCA NUMERICO", "OBSERVACAO BLOB50"});
  PGaranteChaveSeFaltar(m, QStringLiteral("FECHAMENTOCXAECFI"), QStringLiteral("PK_FECHAMENTOCXAECFI"),
                        QStringLiteral("CODEMPRESA,DATAMOVIMENTO,USUARIO,CODTURNO,CODOPERADOR,CODFORMA,CAIXA"));
  PGaranteColunasNovas(m, "CAIXAECF", {"ID INTEIRO NN", "CAIXA VARCHAR20"});
  PGaranteChaveSeFaltar(m, QStringLiteral("CAIXAECF"), QStringLiteral("PK_CAIXAECF"), QStringLiteral("ID"));
  PGaranteColunas(m, "ABERTURACAIXA", {"IDCAIXA INTEIRO"});
  PGaranteColunasNovas(m, "OCORRENCIAFECHAMENTOCXA",
                       {"CODEMPRESA CHAR2 NN", "DATAMOVIMENTO DATA NN", "USUARIO CHAR10 NN", "CODFORMA CHAR2 NN",
                        "CODTURNO CHAR2 NN", "TIPOOCORRENCIA INTEIRO =0", "MOTIVO INTEIRO =0", "DIFERENCA NUMERICO"});
  PGaranteChaveSeFaltar(m, QStringLiteral("OCORRENCIAFECHAMENTOCXA"), QStringLiteral("PK_OCORRENCIAFECHAMENTOCXA"),
                        QStringLiteral("CODEMPRESA,DATAMOVIMENTO,USUARIO,CODFORMA,CODTURNO"));
  PGaranteColunas(m, "PARAFAT", {"UTILIZAPRECOPROMOCAOPDA INTEIRO =0"});
  // The table step 21.02 made is there already: it is completed, never
  // created twice, so that the DAV parameters below are always added.
  b2102_promocaoPda(m);
  PGaranteColunas(m, "PARAMDAV", {"USAPROFISSIONAL INTEIRO =0", "USATIPOVENDA INTEIRO =0"});
}

void PRegistraPassosBanco2102(TRegistroPassosAnteriores& r)
{
  r.adiciona({TMomentoPasso::Passos, 151, QString::fromUtf8(FListaAnterior()[150].nome), true, pAtualizaScript2102,
              QStringLiteral("Script 21.02")});
  r.adiciona({TMomentoPasso::Passos, 152, QString::fromUtf8(FListaAnterior()[151].nome), true, pAtualizaScript2103,
              QStringLiteral("Script 21.03")});
}
