// The bodies of the older list's steps. Each step carried by this version is
// registered here with one line: moment Passos, its entry's position in the
// list (UListaAnterior.cpp), its name, record flag true, its routine, e.g.
//
//   r.adiciona({TMomentoPasso::Passos, 27, "ATUALIZANDO GERACAO MATERIAIS", true, PGeracaoMateriais});
//
// An entry whose step is not carried yet has no line here.
#include "schema/steps/URegistroPassos.h"
#include "schema/steps/UPassosArquivoMorto.h"
#include "schema/steps/UPassosBanco.h"
#include "schema/steps/UPassosBanco1302.h"
#include "schema/steps/UPassosBanco1311.h"
#include "schema/steps/UPassosBanco1407.h"
#include "schema/steps/UPassosBanco1011.h"
#include "schema/steps/UPassosBanco1111.h"
#include "schema/steps/UPassosBanco1504.h"
#include "schema/steps/UPassosBanco1603.h"
#include "schema/steps/UPassosBanco1608.h"
#include "schema/steps/UPassosBanco1612.h"
#include "schema/steps/UPassosBanco1704.h"
#include "schema/steps/UPassosBanco1705.h"
#include "schema/steps/UPassosTelefoniaDav.h"
#include "schema/steps/UPassosCorrecoes17.h"
#include "schema/steps/UPassosBanco1712.h"
#include "schema/steps/UPassosBanco1805.h"
#include "schema/steps/UPassosBanco1808.h"
#include "schema/steps/UPassosBanco1812.h"
#include "schema/steps/UPassosBanco1901.h"
#include "schema/steps/UPassosTelefonia10Pos.h"
#include "schema/steps/UPassosBanco1904.h"
#include "schema/steps/UPassosBanco1907.h"
#include "schema/steps/UPassosBanco2003.h"
#include "schema/steps/UPassosBanco2002.h"
#include "schema/steps/UPassosBanco2005.h"
#include "schema/steps/UPassosBanco2008.h"
#include "schema/steps/UPassosNovoDav.h"
#include "schema/steps/UPassosRefactoryNFEnt.h"
#include "schema/steps/UPassosRefactory2009.h"
#include "schema/steps/UPassosBanco2102.h"
#include "schema/steps/UPassosBanco2104.h"
#include "schema/steps/UPassosBanco2109.h"
#include "schema/steps/UPassosBanco2110.h"
#include "schema/steps/UPassosHomologacaoEcf2110.h"
#include "schema/steps/UPassosBanco2202.h"
#include "schema/steps/UPassosBanco2105.h"
#include "schema/steps/UPassosBanco2107.h"
#include "schema/steps/UPassosBanco2108.h"
#include "schema/steps/UPassosNFSimultanea2110.h"
#include "schema/steps/UPassosContabilidade.h"
#include "schema/steps/UPassosEcf.h"
#include "schema/steps/UPassosCompras.h"
#include "schema/steps/UPassosMateriaisPedidos.h"
#include "schema/steps/UPassosPosto.h"
#include "schema/steps/UPassosVendas.h"
#include "schema/steps/UPassosBanco2203.h"
#include "schema/steps/UPassosPerfilImposto.h"
#include "schema/steps/UPassosBanco2204.h"
#include "schema/steps/UPassosBanco2205.h"
#include "schema/steps/UPassosBanco2206.h"

void PRegistraPassosAnteriores(TRegistroPassosAnteriores& r)
{
  PRegistraPassosEcf(r);
  PRegistraPassosCompras(r);
  PRegistraPassosPosto(r);
  PRegistraPassosMateriaisPedidos(r);
  PRegistraPassosContabilidade(r);
  PRegistraPassosArquivoMorto(r);
  PRegistraPassosVendas(r);
  PRegistraPassosBanco(r);
  PRegistraPassosBanco1302(r);
  PRegistraPassosBanco1311(r);
  PRegistraPassosBanco1407(r);
  PRegistraPassosBanco1011(r);
  PRegistraPassosBanco1111(r);
  PRegistraPassosBanco1504(r);
  PRegistraPassosBanco1603(r);
  PRegistraPassosBanco1608(r);
  PRegistraPassosBanco1612(r);
  PRegistraPassosBanco1704(r);
  PRegistraPassosBanco1705(r);
  PRegistraPassosTelefoniaDav(r);
  PRegistraPassosCorrecoes17(r);
  PRegistraPassosBanco1712(r);
  PRegistraPassosBanco1805(r);
  PRegistraPassosBanco1808(r);
  PRegistraPassosBanco1812(r);
  PRegistraPassosBanco1901(r);
  PRegistraPassosTelefonia10Pos(r);
  PRegistraPassosBanco1904(r);
  PRegistraPassosBanco1907(r);
  PRegistraPassosBanco2003(r);
  PRegistraPassosBanco2002(r);
  PRegistraPassosBanco2005(r);
  PRegistraPassosBanco2008(r);
  PRegistraPassosNovoDav(r);
  PRegistraPassosRefactoryNFEnt(r);
  PRegistraPassosRefactory2009(r);
  PRegistraPassosBanco2102(r);
  PRegistraPassosBanco2104(r);
  PRegistraPassosBanco2203(r);
  PRegistraPassosPerfilImposto(r);
  PRegistraPassosBanco2204(r);
  PRegistraPassosBanco2205(r);
  PRegistraPassosBanco2206(r);
  PRegistraPassosBanco2109(r);
  PRegistraPassosBanco2110(r);
  PRegistraPassosHomologacaoEcf2110(r);
  PRegistraPassosBanco2202(r);
  PRegistraPassosBanco2105(r);
  PRegistraPassosBanco2107(r);
  PRegistraPassosBanco2108(r);
  PRegistraPassosNFSimultanea2110(r);
}
