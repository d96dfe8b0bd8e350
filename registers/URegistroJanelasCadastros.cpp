#include "registers/URegistroJanelasCadastros.h"
#include "core/controles/UCatalogoJanelas.h"
#include "registers/master/UCadTipFor.h"
#include "registers/master/UCadTipoDoc.h"
#include "registers/agencias/UCadAgen.h"
#include "registers/bancos/UCadBanco.h"
#include "registers/company/UCadFili.h"
#include "registers/carteiras/UCadCart.h"
#include "registers/centroscusto/UFCentroCusto.h"
#include "registers/contasbancarias/UCadConta.h"
#include "registers/emissaocheques/UFEmisCheque.h"
#include "registers/formcheque/UFCadForCh.h"
#include "registers/formaspagamento/UCadForma.h"
#include "registers/contascaixa/UCadPContas.h"
#include "registers/cotacoes/UCadVlMoe.h"
#include "registers/historicos/UCadHisto.h"
#include "registers/historicosctb/UCadHistCtb.h"
#include "registers/moedas/UCadMoed.h"
#include "registers/planocontas/UCadCtCtb.h"
#include "registers/prazos/UCadCdPra.h"
#include "registers/segmentos/UCdSegm.h"
#include "registers/classescliente/UFCdClCli.h"
#include "registers/tiposoperacao/UCadTipoOP.h"
#include "registers/parametros/UFCdPara.h"
#include "registers/parametros/UFCdPaGe.h"
#include "registers/lugares/UCadEst.h"
#include "registers/lugares/UCadCid.h"
#include "registers/lugares/UFCadPaises.h"
#include "registers/modelosnf/UCadModeloNF.h"
#include "registers/operadoras/UFCdOpCel.h"

void PRegistraJanelasCadastros()
{
  TCatalogoJanelas::registrar(QStringLiteral("CadTipFor"), [](QWidget* pai) { return FJanelaUnica<TCadTipFor>(pai); });
  TCatalogoJanelas::registrar(QStringLiteral("CadTipoDoc"), [](QWidget* pai) { return FJanelaUnica<TCadTipoDoc>(pai); });
  TCatalogoJanelas::registrar(QStringLiteral("CadMoed"), [](QWidget* pai) { return FJanelaUnica<TCadMoed>(pai); });
  TCatalogoJanelas::registrar(QStringLiteral("CadVlMoe"), [](QWidget* pai) { return FJanelaUnica<TCadVlMoe>(pai); });
  TCatalogoJanelas::registrar(QStringLiteral("CdSegm"), [](QWidget* pai) { return FJanelaUnica<TCdSegm>(pai); });
  TCatalogoJanelas::registrar(QStringLiteral("CadHisto"), [](QWidget* pai) { return FJanelaUnica<TCadHisto>(pai); });
  TCatalogoJanelas::registrar(QStringLiteral("FCentroCusto"), [](QWidget* pai) { return FJanelaUnica<TFCentroCusto>(pai); });
  TCatalogoJanelas::registrar(QStringLiteral("CadCtCtb"), [](QWidget* pai) { return FJanelaUnica<TCadCtCtb>(pai); });
  TCatalogoJanelas::registrar(QStringLiteral("CadPContas"), [](QWidget* pai) { return FJanelaUnica<TCadPContas>(pai); });
  // Payment terms: opened by the windows that use them (no menu item).
  TCatalogoJanelas::registrar(QStringLiteral("CadCdPra"), [](QWidget* pai) { return FJanelaUnica<TCadCdPra>(pai); });
  TCatalogoJanelas::registrar(QStringLiteral("CadBanco"), [](QWidget* pai) { return FJanelaUnica<TCadBanco>(pai); });
  TCatalogoJanelas::registrar(QStringLiteral("CadAgen"), [](QWidget* pai) { return FJanelaUnica<TCadAgen>(pai); });
  TCatalogoJanelas::registrar(QStringLiteral("CadConta"), [](QWidget* pai) { return FJanelaUnica<TCadConta>(pai); });
  TCatalogoJanelas::registrar(QStringLiteral("FCadCart"), [](QWidget* pai) { return FJanelaUnica<TFCadCart>(pai); });
  TCatalogoJanelas::registrar(QStringLiteral("CadForma"), [](QWidget* pai) { return FJanelaUnica<TCadForma>(pai); });
  TCatalogoJanelas::registrar(QStringLiteral("FCadForCh"), [](QWidget* pai) { return FJanelaUnica<TFCadForCh>(pai); });
  TCatalogoJanelas::registrar(QStringLiteral("FEmisCheque"), [](QWidget* pai) { return FJanelaUnica<TFEmisCheque>(pai); });
  TCatalogoJanelas::registrar(QStringLiteral("CadTipoOp"), [](QWidget* pai) { return FJanelaUnica<TCadTipoOP>(pai); });
  // NF models: opened from the purchase entry's "Modelos" (no menu item).
  TCatalogoJanelas::registrar(QStringLiteral("CadModeloNF"), [](QWidget* pai) { return FJanelaUnica<TCadModeloNF>(pai); });
  TCatalogoJanelas::registrar(QStringLiteral("CadHistCtb"), [](QWidget* pai) { return FJanelaUnica<TCadHistCtb>(pai); });
  TCatalogoJanelas::registrar(QStringLiteral("FCdPara"), [](QWidget* pai) { return FJanelaUnica<TFCdPara>(pai); });
  TCatalogoJanelas::registrar(QStringLiteral("CadFili"), [](QWidget* pai) { return FJanelaUnica<TCadFili>(pai); });
  TCatalogoJanelas::registrar(QStringLiteral("FCadPaGe"), [](QWidget* pai) { return FJanelaUnica<TFCdPaGe>(pai); });
  TCatalogoJanelas::registrar(QStringLiteral("CadEst"), [](QWidget* pai) { return FJanelaUnica<TCadEst>(pai); });
  TCatalogoJanelas::registrar(QStringLiteral("CadCid"), [](QWidget* pai) { return FJanelaUnica<TCadCid>(pai); });
  // Countries: opened from the customer register's button (no menu item).
  TCatalogoJanelas::registrar(QStringLiteral("FCadPaises"), [](QWidget* pai) { return FJanelaUnica<TFCadPaises>(pai); });
  // Customer classes: opened from the customer register's "Inclui Status" (no menu item).
  TCatalogoJanelas::registrar(QStringLiteral("FCdClCli"), [](QWidget* pai) { return FJanelaUnica<TFCdClCli>(pai); });
  // Cell operators: opened from the customer register's "Inclui Operadora de Cel." and F2 (no menu item).
  TCatalogoJanelas::registrar(QStringLiteral("FCdOpCel"), [](QWidget* pai) { return FJanelaUnica<TFCdOpCel>(pai); });
}
