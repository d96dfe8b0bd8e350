// "Liquidação Simples": the receipt printed after a liquidation, the bank
// authentication line and the reprint of earlier receipts.
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UCursorEspera.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/UFiliaisDao.h"
#include "receivables/liquidation/UFLiqInd.h"
#include "receivables/receipts/UFrmReimprimirLiquidacao.h"
#include "receivables/receipts/UReciboGraficoLiquidacao.h"
#include "receivables/receipts/UReciboLiquidacao.h"
#include "core/util/UVlrExtenso.h"
#include <algorithm>
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QLineEdit>
#include <QPushButton>

namespace {

QDate lrDataCampo(const QLineEdit* campo)
{
  return QDate::fromString(campo->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
}

QString lrMensagemDe(const std::exception& e)
{
  if (auto* erro = dynamic_cast<const EErro*>(&e)) return erro->mensagem();
  return QString::fromUtf8(e.what());
}

} // namespace

QString TFLiqInd::FSituacaoAtual() const
{
  const TChaveDocuRec k = chave();
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT SITUACAO FROM DOCUREC WHERE CODEMPRESA = :E AND CODCLIENTE = :C "
                          "AND TIPODOCTO = :T AND CODDOCTO = :D"));
  q.ParamByName(QStringLiteral("E")).setAsString(k.codEmpresa);
  q.ParamByName(QStringLiteral("C")).setAsString(k.codCliente);
  q.ParamByName(QStringLiteral("T")).setAsString(k.tipoDocto);
  q.ParamByName(QStringLiteral("D")).setAsString(k.codDocto);
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

void TFLiqInd::PEmiteRecibos()
{
  const TParametrosRecibo p = TParametrosRecibo::FLer(conexao());
  const bool imprime = p.ImprimeRecibo == QLatin1String("1") ||
                       (p.ImprimeRecibo == QLatin1String("2") &&
                        TMessageUtil::FConfirmacao(QStringLiteral("Emitir recibo de liquidação?")));
  if (imprime) {
    try {
      const bool grafico =
        p.TipoReciboLiquidacao == 1 ||
        (p.TipoReciboLiquidacao == 2 &&
         TMessageUtil::FConfirmacao(QStringLiteral("Deseja imprimir em Modelo Gráfico 80 mm?\rCaso informe NÃO, a "
                                                   "impressão será no Modelo Padrão.")));
      if (grafico) PImprimeReciboGrafico();
      else PImprimeReciboTexto();
    } catch (const std::exception& e) {
      TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro durante a impressão:\r") + lrMensagemDe(e));
    }
  }
  if (p.AutenticarDocLiqInd.toUpper() == QLatin1String("S")) {
    try {
      PAutentica();
    } catch (const std::exception& e) {
      TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro durante a autenticação:\r") + lrMensagemDe(e));
    }
  }
}

void TFLiqInd::PImprimeReciboTexto()
{
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(QString::fromLatin1(kChaveAcesso));
  OpcaoImpressao.clear();
  tela->ShowModal();
  if (OpcaoImpressao == QLatin1String("C") || OpcaoImpressao.isEmpty()) return;
  if (!PFLiqInd) PFLiqInd = new TPrintFast(this);
  PFLiqInd->SetPreview(OpcaoImpressao == QLatin1String("V"));
  PGeraImpressao();
}

void TFLiqInd::PGeraImpressao()
{
  TCursorEspera espera;
  if (!PFLiqInd) PFLiqInd = new TPrintFast(this);
  TPrintFast& m = *PFLiqInd;
  m.PageHeader = false;
  m.PageWidth = 58;
  // A printer that could not be opened prints nothing (the warning was shown).
  if (!FConfiguraImpressao(&m, QString::fromLatin1(kChaveAcesso))) return;
  m.PageWidth = 58;

  // The window's amount in words follows the paid value it prints.
  VlrExtenso1->SetValor(std::max(0.0, ValorPago->Value()));
  TDadosRecibo d;
  d.Filial = std::shared_ptr<TFiliais>(TFiliaisDao(conexao()).BuscaFilial(filial()).release());
  d.CodCliente = CodCliente->text().trimmed();
  d.NomeCliente = MostraCliente->text().trimmed();
  d.TipoDocto = TipoDocto->text().trimmed();
  d.CodDocto = CodDocto->text().trimmed();
  d.DtPagamento = lrDataCampo(Dt_Pagto);
  d.DtVencimento = lrDataCampo(Dt_Vencimento);
  d.DtEmissao = lrDataCampo(Dt_Emissao);
  d.ValorDocto = ValorDocto->Value();
  d.JurosMulta = JurosMulta->Value();
  d.ValorDesconto = ValorDesc->Value();
  d.ValorPago = ValorPago->Value();
  d.TipoMov = FSituacaoAtual() == QLatin1String("3") ? QStringLiteral("05") : QStringLiteral("04");
  d.Pararec = TParametrosRecibo::FLer(conexao());
  TReciboLiquidacaoIndividual::PEscreve(m, d, {true, true, true});
}

void TFLiqInd::PImprimeReciboGrafico()
{
  TDadosReciboGraficoIndividual d;
  d.CodEmpresa = filial();
  d.CodCliente = CodCliente->text().trimmed();
  d.NomeCliente = MostraCliente->text().trimmed();
  d.CodDocto = CodDocto->text().trimmed();
  d.DtPagamento = Dt_Pagto->text().trimmed();
  d.DtVencimento = Dt_Vencimento->text().trimmed();
  d.DtEmissao = Dt_Emissao->text().trimmed();
  d.VlrDocto = ValorDocto->Value();
  d.VlrJurosMulta = JurosMulta->Value();
  d.VlrDesconto = ValorDesc->Value();
  d.VlrPago = ValorPago->Value();
  VlrExtenso1->SetValor(std::max(0.0, d.VlrPago));
  d.VlrExtenso = VlrExtenso1->Extenso();
  d.Usuario = usuario();
  d.DataExtenso = FDataExtensoRecibo(lrDataCampo(Dt_Pagto));
  d.FormaPagto = CodForma->text().trimmed().isEmpty() ? QString() : MostraForma->currentText().trimmed();
  d.Parcial = FSituacaoAtual() == QLatin1String("3");
  TDMRelReciboGrafLiq(conexao()).PImprimeReciboIndividual(d);
}

void TFLiqInd::PAutentica()
{
  TTelaImp* tela = TTelaImp::instancia();
  const QString titulo = tela->windowTitle();
  tela->setWindowTitle(QStringLiteral("Autenticação"));
  tela->setChave(QStringLiteral("LiqInd"));
  OpcaoImpressao.clear();
  tela->ShowModal();
  tela->setWindowTitle(titulo);
  if (OpcaoImpressao != QLatin1String("C") && !OpcaoImpressao.isEmpty()) {
    if (!PFAutentica) PFAutentica = new TPrintFast(this);
    PFAutentica->SetPreview(OpcaoImpressao == QLatin1String("V"));
    PGeraAutenticacao();
  }
  show();
  activateWindow();
}

void TFLiqInd::PGeraAutenticacao()
{
  TCursorEspera espera;
  if (!PFAutentica) PFAutentica = new TPrintFast(this);
  TPrintFast& m = *PFAutentica;
  m.PageHeader = false;
  m.PageWidth = 46;
  if (!FConfiguraImpressao(&m, QStringLiteral("LiqInd"))) return;
  m.PageWidth = 46;
  const QDate pagto = lrDataCampo(Dt_Pagto);
  const QString dia = pagto.isValid() ? pagto.toString(QStringLiteral("ddMMyy")) : QString(6, QLatin1Char(' '));
  const QString linha = FAlinhaDireita(usuario(), 10) + QLatin1Char(' ') + dia + QLatin1Char(' ') +
                        FAlinhaDireita(FFormataValor(QStringLiteral("#,###,##0.00"), ValorPago->Value()).trimmed(), 12) +
                        QLatin1Char(' ') + FAlinhaDireita(CodDocto->text().trimmed(), 15);
  m.PrintText({}, linha, 0, true);
  m.NewPage();
  m.EndDoc();
}

bool TFLiqInd::FPermiteReimpRecibo()
{
  m_permiteReimp = TParametrosRecibo::FLer(conexao()).PermiteReimpRecibo;
  return m_permiteReimp != QLatin1String("0");
}

void TFLiqInd::BtReimprimirClick()
{
  if (!BtReimprimir->isEnabled()) return;
  if (m_permiteReimp == QLatin1String("2") && !FAutorizaSenhaAlcada()) return;
  TFrmReimprimirLiquidacao janela(this, TFrmReimprimirLiquidacao::tlIndividual);
  TExecutorModal::FExecuta(&janela);
}
