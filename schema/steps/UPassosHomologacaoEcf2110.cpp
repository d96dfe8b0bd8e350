#include "schema/steps/UPassosHomologacaoEcf2110.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UIdentidadeTabela.h"
#include "schema/steps/UListaAnterior.h"

void PAtualizaReducaoZHomologacao(TUtilsAtualizaBD& m)
{
  PGaranteColunasNovas(m, "REDUCAOZ",
                       {"CODEMPRESA CHAR2 NN", "DATAREDUCAO DATA NN", "NUMSERIE VARCHAR30 NN", "MAQUINA VARCHAR4 NN",
                        "CRZ VARCHAR4 NN", "STATUS INTEIRO", "RECIBO BLOB50"});
  // A key on other columns is dropped; rows repeating the new key make its
  // creation fail and leave the step to run again.
  PRechaveia(m, QStringLiteral("REDUCAOZ"), QStringLiteral("PK_REDUCAOZ"),
             QStringLiteral("CODEMPRESA,DATAREDUCAO,NUMSERIE"));
  PGaranteColunas(m, "REDUCAOZ",
                  {"XMLASSINADO BLOBBINARIO", "XMLTRANSMITIDO BLOBBINARIO", "XMLCONSULTADO BLOBBINARIO"});
}

void pAtualizaScriptHomologacaoECF2110(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PDVFISC", {"NUMEROREGISTROSEFAZ VARCHAR15"});
  PGaranteColunas(m, "VENDPDV", {"CODIGOOPERADOR VARCHAR5"});
  PGaranteColunas(m, "DETALHEREDUCOESZ", {"CODIGOOPERADOR VARCHAR5", "MFADICIONAL VARCHAR1"});
  // The J1 (document) and J2 (item) registers: numbered by their generators
  // on every insert, as every update makes them.
  PGaranteColunasNovas(m, "ECF_REGISTROJ1",
                       {"ID INTEIRO NN", "CODEMPRESA VARCHAR2", "CNPJ VARCHAR14", "DATAEMISSAO DATA",
                        "SUBTOTAL NUMERICO", "DESCSUBTOTAL NUMERICO", "INDTIPODESC VARCHAR1", "ACRESCSUBTOTAL NUMERICO",
                        "INDTIPOACRESC VARCHAR1", "VALORTOTLIQ NUMERICO", "INDCANCELAMENTO VARCHAR1",
                        "VALORCANCACRESC NUMERICO", "ORDEMDESCACRESC VARCHAR1", "NOMECLIENTE VARCHAR40",
                        "CGCCLIENTE VARCHAR14", "NUMNOTAFISCAL VARCHAR10", "SERIENOTAFISCAL VARCHAR3",
                        "CHAVEACESSO VARCHAR44", "TIPODOC VARCHAR1"});
  PGaranteChaveSeFaltar(m, QStringLiteral("ECF_REGISTROJ1"), QStringLiteral("PK_ECF_REGISTROJ1"), QStringLiteral("ID"));
  PCriaIdentidadeTabela(m, QStringLiteral("ECF_REGISTROJ1"), QStringLiteral("G_REGISTROJ1"),
                        QStringLiteral("ECF_REGISTROJ1_BI0"), true);
  PGaranteIndice(m, QStringLiteral("ECF_REGISTROJ1_IDX1"), QStringLiteral("ECF_REGISTROJ1"),
                 QStringLiteral("CODEMPRESA,NUMNOTAFISCAL,SERIENOTAFISCAL"));
  PGaranteColunasNovas(m, "ESPELHOECF_REGISTROJ1", {"ID INTEIRO NN", "MD5 VARCHAR32"});
  PGaranteChaveSeFaltar(m, QStringLiteral("ESPELHOECF_REGISTROJ1"), QStringLiteral("PK_ESPELHOECF_REGISTROJ1"),
                        QStringLiteral("ID"));
  PGaranteColunasNovas(m, "ECF_REGISTROJ2",
                       {"ID INTEIRO NN", "CODEMPRESA VARCHAR2", "CNPJ VARCHAR14", "DATAEMISSAO DATA", "ITEM VARCHAR3",
                        "CODPROD VARCHAR14", "DESCRICAO VARCHAR100", "QUANTIDADE NUMERICO", "UNIDADE VARCHAR3",
                        "VALORUNIT NUMERICO", "DESCITEM NUMERICO", "ACRESCITEM NUMERICO", "VALORTOTLIQ NUMERICO",
                        "TOTALIZADORPARC VARCHAR7", "CASASDECQUANT INTEIRO", "CASASDECVALOR INTEIRO",
                        "NUMNOTAFISCAL VARCHAR10", "SERIENOTAFISCAL VARCHAR3", "CHAVEACESSO VARCHAR44",
                        "TIPODOC VARCHAR1"});
  PGaranteChaveSeFaltar(m, QStringLiteral("ECF_REGISTROJ2"), QStringLiteral("PK_ECF_REGISTROJ2"), QStringLiteral("ID"));
  PCriaIdentidadeTabela(m, QStringLiteral("ECF_REGISTROJ2"), QStringLiteral("G_REGISTROJ2"),
                        QStringLiteral("ECF_REGISTROJ2_BI0"), true);
  PGaranteIndice(m, QStringLiteral("ECF_REGISTROJ2_IDX1"), QStringLiteral("ECF_REGISTROJ2"),
                 QStringLiteral("CODEMPRESA,NUMNOTAFISCAL,SERIENOTAFISCAL,ITEM"));
  PGaranteColunasNovas(m, "ESPELHOECF_REGISTROJ2", {"ID INTEIRO NN", "MD5 VARCHAR32"});
  PGaranteChaveSeFaltar(m, QStringLiteral("ESPELHOECF_REGISTROJ2"), QStringLiteral("PK_ESPELHOECF_REGISTROJ2"),
                        QStringLiteral("ID"));
  PAtualizaReducaoZHomologacao(m);
  PGaranteColunas(m, "ESTOQUEMENSAL",
                  {"XMLASSINADO BLOBBINARIO", "XMLTRANSMITIDO BLOBBINARIO", "XMLCONSULTADO BLOBBINARIO"});
  PGaranteColunas(m, "ECF_REGISTROD3", {"REFERENCIA VARCHAR14"});
  PGaranteColunas(m, "ECF_REGISTROD4", {"REFERENCIA VARCHAR14"});
  PGaranteColunas(m, "VENDPDV", {"REFERENCIA VARCHAR14"});
}

void PRegistraPassosHomologacaoEcf2110(TRegistroPassosAnteriores& r)
{
  r.adiciona({TMomentoPasso::Passos, 160, QString::fromUtf8(FListaAnterior()[159].nome), true,
              pAtualizaScriptHomologacaoECF2110, QStringLiteral("Script homologacao 21.10")});
}
