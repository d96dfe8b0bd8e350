#include "schema/steps/UPassosBanco2205.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UIdentidadeTabela.h"
#include "schema/steps/UListaAnterior.h"
#include "schema/steps/UPassosBanco2003.h"

void pAtualizaScript2205(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "CADUSUA", {"PERMISSAOLISTACLIENTES INTEIRO"});
  PGaranteColunas(m, "NFENTRI", {"IPIPORVALOR INTEIRO =0"});
  PGaranteColunas(m, "PARAFAT", {"CTACXAPADRAO VARCHAR7"});
  // An existing column is widened; the names it holds stay.
  PGaranteColunas(m, "CEP", {"CIDADE VARCHAR60"});
  PGaranteColunas(m, "PARAPAG",
                  {"CODEMPRESAPROFISSIONAL VARCHAR2", "CODOPERPROFISSIONAL VARCHAR5", "TIPODOCTOPROFISSIONAL VARCHAR2",
                   "CODMOEDAPROFISSIONAL VARCHAR2", "CONTACXAPROFISSIONAL VARCHAR7", "CODBANCOPROFISSIONAL VARCHAR4",
                   "CODCARTPROFISSIONAL VARCHAR3", "CENTROCUSTOPROFISSIONAL VARCHAR7",
                   "CODHISTORICOPROFISSIONAL VARCHAR5"});
  // A date the user set stays.
  m.PAtualizaParaDiv(QStringLiteral("DATA_NFE_4.0"), QStringLiteral("D"), QStringLiteral("02.07.2018"), false);
  m.PAtualizaParaDiv(QStringLiteral("DATA_NT_1.5"), QStringLiteral("D"), QStringLiteral("04.06.2018"), false);
  PAtualizaProcedurePTotalizaPedidoCI(m);
  if (m.FVerificaExiste({}, QStringLiteral("PERFILIMPOSTO_TRIBUTACAO_UF"), tvTabela))
    PGaranteColunas(m, "PERFILIMPOSTO_TRIBUTACAO_UF", {"ALIQFCPST NUMERICO =0"});
  PGaranteColunas(m, "PARAFAT", {"ULTRAPASSARDESCONTOMAXIMOGRUPO INTEIRO =0"});
  PGaranteColunas(m, "GRUPROD", {"DESCONTOMAXIMOGRUPO NUMERICO"});
  PGaranteColunasNovas(m, "REGISTRO_1400",
                       {"ID INTEIRO NN =0", "CODEMPRESA VARCHAR2", "PERIODOCOMPETENCIA VARCHAR7",
                        "CODIGOITEM VARCHAR60", "CODIGOMUNICIPIO VARCHAR7", "VALOR NUMERICO"});
  PGaranteChaveSeFaltar(m, QStringLiteral("REGISTRO_1400"), QStringLiteral("PK_REGISTRO_1400"), QStringLiteral("ID"));
  PCriaIdentidadeTabela(m, QStringLiteral("REGISTRO_1400"), QStringLiteral("G_REGISTRO_1400"),
                        QStringLiteral("REGISTRO_1400_BI0"), true);
  PGaranteColunas(m, "FAMILIA",
                  {"DIASESTMAXIMO NUMERICO", "DIASESTMINIMO NUMERICO", "COEFICIENTESEGURANCA NUMERICO"});
  PGaranteColunas(m, "GRUPROD", {"COEFICIENTESEGURANCA NUMERICO"});
  PGaranteColunas(m, "SUBGRUP", {"COEFICIENTESEGURANCA NUMERICO"});
  PGaranteColunas(m, "COMPPROD",
                  {"COEFICIENTESEGURANCA NUMERICO", "DIASESTMINIMO NUMERICO", "DIASESTMAXIMO NUMERICO"});
  m.PAtualizaParaDiv(QStringLiteral("UF_GERAVEICULOTRANSPORTE"), QStringLiteral("S"),
                     QStringLiteral("AC,AL,AM,AP,BA,CE,DF,ES,GO,MA,MG,MS,MT,PA,PB,PE,PI,PR,RJ,RN,RO,RR,RS,SC,SE,SP,TO"),
                     false);
  PGaranteIndice(m, QStringLiteral("MVGERAL_IDX3"), QStringLiteral("MVGERAL"), QStringLiteral("CODPROD"));
  if (m.FVerificaExiste({}, QStringLiteral("ENCEFAT"), tvTabela)) PGaranteColunas(m, "ENCEFAT", {"VLRCHTROCO NUMERICO"});
  PGaranteColunas(m, "PRODUTO", {"CODREGISTROANVISA NUMERICO =0"});
  PGaranteColunas(m, "PARATLM", {"GRUPOETQPRODPDV VARCHAR500"});
  if (m.FVerificaExiste({}, QStringLiteral("VERSOESCAB"), tvTabela))
    PGaranteColunas(m, "VERSOESCAB", {"CAMINHOVALIDO INTEIRO =0"});
  if (m.FVerificaExiste({}, QStringLiteral("PARAMDAV"), tvTabela)) PGaranteColunas(m, "PARAMDAV", {"LAYOUT VARCHAR50"});
}

void PRegistraPassosBanco2205(TRegistroPassosAnteriores& r)
{
  r.adiciona({TMomentoPasso::Passos, 165, QString::fromUtf8(FListaAnterior()[164].nome), true, pAtualizaScript2205,
              QStringLiteral("Script 22.05")});
}
