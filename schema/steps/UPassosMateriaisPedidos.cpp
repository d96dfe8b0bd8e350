#include "schema/steps/UPassosMateriaisPedidos.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UColunasPasso.h"

void PAtualizaMateriais(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "LOTES", {"PARTIDA VARCHAR20"});
  PGaranteColunas(m, "MVLOTES", {"PARTIDA VARCHAR20"});
}

void PAtualizaMateriais1102A(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "NFENTRCMAT",
                  {"TOTALISS NUMERICO =0", "ALIQICMSENCARGOS NUMERICO =0", "PESOLIQUIDO NUMERICO =0",
                   "PESOLIQNF NUMERICO =0"});
  PGaranteColunas(m, "PARAMAT",
                  {"ALTERAFICHAENTRADAACABADOS VARCHAR1 =N", "CODMATERIALEMP VARCHAR1 =N", "DIFNFENTRADA VARCHAR1 =0",
                   "CONTACXARAT VARCHAR7", "INFCONTACXAREQ VARCHAR1 =N", "INFCENTROCUSREQ VARCHAR1 =N",
                   "INFCONTAREDUREQ VARCHAR1 =N", "VALIDARESTOQUE VARCHAR1 =N", "TAMANHOFOLHAREQ VARCHAR1 =0",
                   "EMISSFORAPERCTB VARCHAR1 =N", "INFPATRIMONIO INTEIRO =0"});
  PGaranteColunas(m, "MATERIAIS", {"PESO NUMERICO =0", "CODPROD VARCHAR6", "CODCLASFIS VARCHAR6"});
  // The sub-group left the materials groups; a database without it goes on.
  PExecutaSemRelatar(m, QStringLiteral("ALTER TABLE GRUPOMATERIAIS DROP CODSUBGRUPOMAT"));
}

void PAtualizaPedidoCs(TAtualizaBaseDados&, const QString&, bool) {}

void PAtualizaPedidoCs1011a(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PARAPED", {"REIMPRIMEPEDIDO VARCHAR1 =S"});
}

void PAtualizaPedidoCs1407a(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PARAPED", {"CONTROLAALTERACAOPEDIDOS VARCHAR1 =N", "CONTROLAALTERACAOSAIDA VARCHAR1 =N"});
}

void PAtualizaTareRoi(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "CONFENV", {"ENVDATA VARCHAR1", "ENVNFCANCELADA VARCHAR1"});
}

void pAtualizaScriptCallCenter1104dc(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "GUIAVISITA", {"RESULTADOVISITA BLOB50"});
}

void PRegistraPassosMateriaisPedidos(TRegistroPassosAnteriores& r)
{
  using P = TMomentoPasso;
  r.adiciona({P::Passos, 44, "ATUALIZANDO MATERIAIS", true, PAtualizaMateriais});
  r.adiciona({P::Passos, 45, "ATUALIZANDO MATERIAIS 11.02A", true, PAtualizaMateriais1102A});
  r.adiciona({P::Passos, 49, "ATUALIZANDO PEDIDOCS", true, PAtualizaPedidoCs});
  r.adiciona({P::Passos, 50, "ATUALIZANDO PEDIDOCS 10.11a", true, PAtualizaPedidoCs1011a});
  r.adiciona({P::Passos, 51, "ATUALIZANDO PEDIDOCS 14.07a", true, PAtualizaPedidoCs1407a});
  r.adiciona({P::Passos, 53, "ATUALIZANDO TARE/ROI", true, PAtualizaTareRoi});
  r.adiciona({P::Passos, 54, "ATUALIZANDO CALLCENTER11.04dc", true, pAtualizaScriptCallCenter1104dc});
}
