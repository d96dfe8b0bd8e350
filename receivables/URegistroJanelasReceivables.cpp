#include "receivables/URegistroJanelasReceivables.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "receivables/bankreturn/ULeitoresCnab.h"
#include "receivables/bankreturn/UProcessaRetorno.h"
#include "receivables/bankreturn/URelatorioFinalRetorno.h"
#include "receivables/bankreturn/URetornosAntigos.h"
#include "receivables/boletos/URetornoServicoBoleto.h"
#include "receivables/bankreturnwindow/UFProcRet.h"
#include "receivables/bankreturnwindow/UFRelTarifasBan.h"
#include "receivables/liquidation/UFLiqInd.h"
#include <QStackedWidget>

namespace {

// "RELATORIO FINAL DO ARQUIVO" of a return run, to the destination the user
// chooses, with the return window's printer settings; a run of a bank
// service says so in its section of titles not processed.
void imprimeRelatorioFinal(TProcessaRetornoBO& bo, QWidget* janela)
{
  const TTituloRetorno& t = bo.Titulo();
  const auto* retorno = qobject_cast<TFProcRet*>(janela);
  TRelatorioFinalRetorno::PImprimePelaJanela(
    bo, janela, QString::fromLatin1(TFProcRet::kChaveAcesso),
    {t.CodBancoArquivo, t.NomeBancoArquivo, t.DataArquivo, NomeFilialAtual, TituloSistema, UsuarioAtual},
    retorno && retorno->pgcFiltros->currentIndex() == 1);
}

} // namespace

void PRegistraJanelasReceivables()
{
  // "Liquidação Simples": no menu; the customer history opens it for the
  // receivable chosen there.
  TCatalogoJanelas::registrar(QString::fromLatin1(TFLiqInd::kChaveAcesso),
                              [](QWidget* pai) -> QWidget* { return new TFLiqInd(pai); });
  // The return window's readers of the banks' files and its service paths
  // (bank 0097 and the other integrated banks).
  PRegistraLeitoresCnab();
  PRegistraRetornosAntigos();
  PRegistraServicosBoleto();
  // "Processa Arquivo de Retorno": no menu of this program opens it.
  TCatalogoJanelas::registrar(QString::fromLatin1(TFProcRet::kChaveAcesso),
                              [](QWidget* pai) -> QWidget* { return new TFProcRet(pai); });
  TFProcRet::relatorioFinal() = imprimeRelatorioFinal;
  // "Relatório de Relação de Tarifas Bancárias": opened by "&Rel. Tarifas"
  // of the return window, as an MDI child like the windows of the menu.
  TCatalogoJanelas::registrar(QString::fromLatin1(TFRelTarifasBan::kChaveAcesso),
                              [](QWidget* pai) -> QWidget* { return new TFRelTarifasBan(pai); });
  TFProcRet::relatorioTarifas() = [](QWidget*) {
    TCatalogoJanelas::abrir(QString::fromLatin1(TFRelTarifasBan::kChaveAcesso));
  };
}
