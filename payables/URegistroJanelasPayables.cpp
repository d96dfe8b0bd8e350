#include "payables/URegistroJanelasPayables.h"
#include "core/controles/UCatalogoJanelas.h"
#include "payables/entry/UFDocAutoPag.h"
#include "payables/entry/UFProrrogaPag.h"
#include "payables/entry/UFRelTituloProrrog.h"
#include "payables/entry/UMovEntPag.h"
#include "payables/liquidation/UFLiqIndiv.h"
#include "payables/queries/UConsPagos.h"
#include "payables/queries/URelatPagos.h"
#include "payables/queries/UFCoAPAna.h"
#include "registers/master/UFrmCadastro.h"

void PRegistraJanelasPayables()
{
  // Movimentos > Entrada de Documentos > Simples.
  TCatalogoJanelas::registrar(QStringLiteral("MovEntPag"), [](QWidget* pai) { return FJanelaUnica<TMovEntPag>(pai); });
  // Movimentos > Entrada de Documentos > Automática.
  TCatalogoJanelas::registrar(QStringLiteral("FDocAutoPag"), [](QWidget* pai) { return FJanelaUnica<TFDocAutoPag>(pai); });
  // Movimentos > Prorrogação.
  TCatalogoJanelas::registrar(QStringLiteral("FProrrogaPag"), [](QWidget* pai) { return FJanelaUnica<TFProrrogaPag>(pai); });
  // Relatórios > Titulos Prorrogados.
  TCatalogoJanelas::registrar(QStringLiteral("FRelTituloProrrog"),
                              [](QWidget* pai) { return FJanelaUnica<TFRelTituloProrrog>(pai); });
  // Movimentos > Liquidação > Individual.
  TCatalogoJanelas::registrar(QStringLiteral("FLiqIndiv"), [](QWidget* pai) { return FJanelaUnica<TFLiqIndiv>(pai); });
  // Relatórios > Contas Pagas.
  TCatalogoJanelas::registrar(QStringLiteral("RelatPagos"), [](QWidget* pai) { return FJanelaUnica<TRelatPagos>(pai); });
  // Consultas > Contas Pagas.
  TCatalogoJanelas::registrar(QStringLiteral("ConsPagos"), [](QWidget* pai) { return FJanelaUnica<TConsPagos>(pai); });
  // Consultas > Contas a Pagar > Analítico (and the toolbar's "Contas a Pagar").
  TCatalogoJanelas::registrar(QStringLiteral("FCoAPAna"), [](QWidget* pai) { return FJanelaUnica<TFCoAPAna>(pai); });
}
