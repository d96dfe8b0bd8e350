#include "payables/URegistroJanelasPayables.h"
#include "core/controles/UCatalogoJanelas.h"
#include "payables/entry/UFAltVlrCm.h"
#include "payables/entry/UFDelContPag.h"
#include "payables/entry/UFExAutParc.h"
#include "payables/entry/UFGeracaoPrevisoes.h"
#include "payables/entry/UFDocAutoPag.h"
#include "payables/entry/UFProrrogaPag.h"
#include "payables/entry/UFRelTituloProrrog.h"
#include "payables/entry/UMovEntPag.h"
#include "payables/liquidation/UFCruzConta.h"
#include "payables/liquidation/UFImpLiqIndiv.h"
#include "payables/liquidation/UFImpRecibo.h"
#include "payables/liquidation/UFLiqIndiv.h"
#include "payables/bordero/UFCancBor.h"
#include "payables/bordero/UFRelBoEm.h"
#include "payables/liquidation/UMovEstLiq.h"
#include "payables/queries/UConsPagos.h"
#include "payables/settlement/UFMovApPer.h"
#include "payables/settlement/UFEmissaoAp.h"
#include "payables/settlement/UFListaAp.h"
#include "payables/queries/URelatPagos.h"
#include "payables/queries/UFCoAPAna.h"
#include "payables/queries/UFCoApSi.h"
#include "payables/queries/UFCoSaldo.h"
#include "payables/queries/UFRlSaldo.h"
#include "payables/queries/UFRelPagarCh.h"
#include "payables/queries/UContMes.h"
#include "payables/queries/UFGrPagar.h"
#include "payables/queries/UFRApAnal.h"
#include "payables/queries/UFRelApSin.h"
#include "payables/queries/UFRelPosPagData.h"
#include "payables/queries/UMovFornec.h"
#include "payables/queries/URelMovFor.h"
#include "payables/queries/URlMvDia.h"
#include "payables/liquidation/UFLiqLotePag.h"
#include "payables/bordero/UFMovBord.h"
#include "registers/master/UFrmCadastro.h"
#include "payables/settlement/UFLiqPreRec.h"
#include "core/controles/UExecutorModal.h"
#include "payables/cashflow/UFluCxDia.h"
#include "payables/cashflow/UFluxoCxa.h"
#include "payables/cashflow/UFCadPrev.h"
#include "payables/cashflow/UFRlGConta.h"
#include "payables/cashflow/UFRlFluAn.h"
#include "payables/cashflow/UFRelContaCXCCusto.h"
#include "payables/cashflow/UFRlGCusto.h"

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
  // Movimentos > Emissão de Ap > Individual.
  TCatalogoJanelas::registrar(QStringLiteral("FEmissaoAp"), [](QWidget* pai) { return FJanelaUnica<TFEmissaoAp>(pai); });
  // Movimentos > Emissão de Ap > Por Período.
  TCatalogoJanelas::registrar(QStringLiteral("FMovApPer"), [](QWidget* pai) { return FJanelaUnica<TFMovApPer>(pai); });
  // Movimentos > Emissão de Ap > Automático.
  TCatalogoJanelas::registrar(QStringLiteral("FAutorizaPag"),
                              [](QWidget* pai) { return FJanelaUnica<TFAutorizaPag>(pai); });
  // Movimentos > Liquidação > Individual.
  TCatalogoJanelas::registrar(QStringLiteral("FLiqIndiv"), [](QWidget* pai) { return FJanelaUnica<TFLiqIndiv>(pai); });
  // Movimentos > Borderôs > Cancela Borderô.
  TCatalogoJanelas::registrar(QStringLiteral("FCancBor"), [](QWidget* pai) { return FJanelaUnica<TFCancBor>(pai); });
  // Movimentos > Borderôs > Borderôs Emitidos.
  TCatalogoJanelas::registrar(QStringLiteral("FRelBoEm"), [](QWidget* pai) { return FJanelaUnica<TFRelBoEm>(pai); });
  // Movimentos > Estorno, and the toolbar's "Estornos".
  TCatalogoJanelas::registrar(QStringLiteral("MovEstLiq"), [](QWidget* pai) { return FJanelaUnica<TMovEstLiq>(pai); });
  // Relatórios > Contas Pagas.
  TCatalogoJanelas::registrar(QStringLiteral("RelatPagos"), [](QWidget* pai) { return FJanelaUnica<TRelatPagos>(pai); });
  // Consultas > Contas Pagas.
  TCatalogoJanelas::registrar(QStringLiteral("ConsPagos"), [](QWidget* pai) { return FJanelaUnica<TConsPagos>(pai); });
  // Consultas > Contas a Pagar > Analítico (and the toolbar's "Contas a Pagar").
  TCatalogoJanelas::registrar(QStringLiteral("FCoAPAna"), [](QWidget* pai) { return FJanelaUnica<TFCoAPAna>(pai); });
  // Consultas > Contas a Pagar > Sintético.
  TCatalogoJanelas::registrar(QStringLiteral("FCoAPSi"), [](QWidget* pai) { return FJanelaUnica<TFCoApSi>(pai); });
  // Consultas > Contas a Pagar > Saldos.
  TCatalogoJanelas::registrar(QStringLiteral("FCoSaldo"), [](QWidget* pai) { return FJanelaUnica<TFCoSaldo>(pai); });
  // Relatórios > Contas a Pagar > Saldos.
  TCatalogoJanelas::registrar(QStringLiteral("FRlSaldo"), [](QWidget* pai) { return FJanelaUnica<TFRlSaldo>(pai); });
  // Relatórios > Contas a Pagar > Contas a Pagar / Cheques.
  TCatalogoJanelas::registrar(QStringLiteral("RlCtCh"), [](QWidget* pai) { return FJanelaUnica<TFRelPagarCh>(pai); });
  // Consultas > Contas a Pagar no Mês (and the toolbar's "A pagar no Mês").
  TCatalogoJanelas::registrar(QStringLiteral("ContMes"), [](QWidget* pai) { return FJanelaUnica<TContMes>(pai); });
  // Consultas > Movimentação Por Fornecedor (Ctrl+M).
  TCatalogoJanelas::registrar(QStringLiteral("FCoMovFo"), [](QWidget* pai) { return FJanelaUnica<TFCoMovFo>(pai); });
  // Relatórios > Movimentação Por Fornecedor.
  TCatalogoJanelas::registrar(QStringLiteral("FRelMovFor"), [](QWidget* pai) { return FJanelaUnica<TFRelMovFor>(pai); });
  // Relatórios > Movimentação Por Período.
  TCatalogoJanelas::registrar(QStringLiteral("FRlMvDia"), [](QWidget* pai) { return FJanelaUnica<TFRlMvDia>(pai); });
  // Movimentos > Liquidação > Impressão de Recibos.
  TCatalogoJanelas::registrar(QStringLiteral("FImpRecibo"), [](QWidget* pai) { return FJanelaUnica<TFImpRecibo>(pai); });
  // The reprint of individual receipts, opened from the individual liquidation.
  TCatalogoJanelas::registrar(QStringLiteral("FImpLiqIndv"),
                              [](QWidget* pai) { return FJanelaUnica<TFImpLiqIndv>(pai); });
  // Movimentos > Liquidação > Em Lote.
  TCatalogoJanelas::registrar(QStringLiteral("FLiqLotePag"), [](QWidget* pai) { return FJanelaUnica<TFLiqLotePag>(pai); });
  // Movimentos > Exclusão Automática de Vencimentos.
  TCatalogoJanelas::registrar(QStringLiteral("FExAutParc"), [](QWidget* pai) { return FJanelaUnica<TFExAutParc>(pai); });
  // Movimentos > Alteração de Valores de Parcela.
  TCatalogoJanelas::registrar(QStringLiteral("FltVlrCm"), [](QWidget* pai) { return FJanelaUnica<TFAltVlrCm>(pai); });
  // Movimentos > Geração de Previsões.
  TCatalogoJanelas::registrar(QStringLiteral("FGeracaoPrevisoes"), [](QWidget* pai) { return FJanelaUnica<TFGeracaoPrevisoes>(pai); });
  // Movimentos > Cruzamento de Contas.
  TCatalogoJanelas::registrar(QStringLiteral("FCruzConta"), [](QWidget* pai) { return FJanelaUnica<TFCruzConta>(pai); });
  // Utilitários > Apagar Contas Pagas.
  TCatalogoJanelas::registrar(QStringLiteral("FDelContPag"), [](QWidget* pai) { return FJanelaUnica<TFDelContPag>(pai); });
  // Consultas > Gráfico Posição Contas a Pagar.
  TCatalogoJanelas::registrar(QStringLiteral("FGrPagar"), [](QWidget* pai) { return FJanelaUnica<TFGrPagar>(pai); });
  // Relatórios > Posição Por Data.
  TCatalogoJanelas::registrar(QStringLiteral("FRelPosPagData"),
                              [](QWidget* pai) { return FJanelaUnica<TFRelPosPagData>(pai); });
  // Relatórios > Contas a Pagar > Sintético.
  TCatalogoJanelas::registrar(QStringLiteral("FRelApSin"), [](QWidget* pai) { return FJanelaUnica<TFRelApSin>(pai); });
  // Movimentos > Liquidação > Com Cheques Pré Recebidos.
  TCatalogoJanelas::registrar(QStringLiteral("FLiqPreRec"), [](QWidget* pai) { return FJanelaUnica<TFLiqPreRec>(pai); });
  // Movimentos > Borderôs > Borderôs (Ctrl+F5).
  TCatalogoJanelas::registrar(QStringLiteral("FMovBord"), [](QWidget* pai) { return FJanelaUnica<TFMovBord>(pai); });
  // Relatórios > Contas a Pagar > Analítico.
  TCatalogoJanelas::registrar(QStringLiteral("FRapAnal"), [](QWidget* pai) { return FJanelaUnica<TFRApAnal>(pai); });
  // Consultas > Fluxo de Caixa.
  TCatalogoJanelas::registrar(QStringLiteral("FluxoCxa"), [](QWidget* pai) { return FJanelaUnica<TFluxoCxa>(pai); });
  // Relatórios > Fluxo de Caixa Diário por Conta Caixa.
  TCatalogoJanelas::registrar(QStringLiteral("FluCxDia"), [](QWidget* pai) { return FJanelaUnica<TFluCxDia>(pai); });
  // Relatórios > Relatório de Saldo Geral de Contas.
  TCatalogoJanelas::registrar(QStringLiteral("FRlGConta"), [](QWidget* pai) { return FJanelaUnica<TFRlGConta>(pai); });
  // F8 and "Cadastrar previsões" of the general account balance open the
  // payment forecast register modally.
  TFRlGConta::setAbridorCadPrev([](QWidget* pai) { TExecutorModal::FExecuta(new TFCadPrev(pai)); });
  // Relatórios > Fluxo de Caixa (analytic cash flow).
  TCatalogoJanelas::registrar(QStringLiteral("FRlFluAn"), [](QWidget* pai) { return FJanelaUnica<TFRlFluAn>(pai); });
  // Relatórios > Saldo de Contas Por Centro de Custo.
  TCatalogoJanelas::registrar(QStringLiteral("FRelContaCXCCusto"),
                              [](QWidget* pai) { return FJanelaUnica<TFRelContaCXCCusto>(pai); });
  // Relatórios > Relatório de Saldo Geral de Custos.
  TCatalogoJanelas::registrar(QStringLiteral("FRlGCusto"), [](QWidget* pai) { return FJanelaUnica<TFRlGCusto>(pai); });
}
