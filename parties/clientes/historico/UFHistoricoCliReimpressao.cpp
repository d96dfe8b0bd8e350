// Reprint and e-mail resend of the fiscal documents behind a receivable or
// an invoice of the history.
#include "parties/clientes/historico/UFHistoricoCli.h"
#include "parties/clientes/historico/UHistoricoCliGrades.h"

#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UCursorEspera.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UGradeDados.h"
#include "core/fiscal/UServicoDocumentosFiscais.h"
#include "core/mensagens/UMessageUtil.h"
#include "parties/clientes/historico/UDocumentosFiscaisCliente.h"

#include <QAction>
#include <QTabWidget>
#include <QTableWidget>

namespace {

const QString kNaoEletronicaReimp = QString::fromUtf8(
  "A nota fiscal selecionada não é eletrônica. Para consultar, acesse a rotina de nota fiscal simulada no menu de "
  "consultas do módulo Fatura.");
const QString kOutraFilialReimp = QString::fromUtf8("O documento selecionado não pertence à filial logada.");

QString naoAutorizadaReimp(bool envia)
{
  return QString::fromUtf8("Nota fiscal não foi autorizada, DANFE não poderá ser ") +
         (envia ? QStringLiteral("enviado.") : QStringLiteral("impresso."));
}

TDocumentosFiscaisCliente documentosReimp() { return TDocumentosFiscaisCliente(TConexoesPrograma::get()->CnOrvalis()); }

} // namespace

bool TFHistoricoCli::FLocalizaDocumentosFiscais(const QString& cliente, const QString& filial, QStringList& series,
                                                QStringList& numeros, int& codigoTipo, QString& serie,
                                                QString& numero, QStringList& tipos, const QString& filtroTipo,
                                                bool doReceber, const QString& dtEmissao, const QString& codDocto)
{
  if (codDocto.trimmed().isEmpty() && numero.trimmed().isEmpty()) return false;
  const TCursorEspera espera;
  const TDocumentosFiscaisCliente docs = documentosReimp();
  const TDocumentosFiscaisEncontrados achados =
    doReceber ? docs.FDocumentosDoReceber(cliente, filial, codDocto,
                                          QDateTime(QDate::fromString(dtEmissao.trimmed(), QStringLiteral("dd/MM/yyyy")),
                                                    QTime(0, 0)))
              : docs.FDocumentosDaNota(filial, numero, serie);
  if (achados.numeros.isEmpty()) {
    numero = codDocto;
    serie.clear();
    codigoTipo = 0;
    return false;
  }
  series.clear();
  numeros.clear();
  tipos.clear();
  QString tipo;
  for (int i = 0; i < achados.numeros.size(); ++i) {
    numero = achados.numeros[i];
    serie = achados.series[i];
    tipo = achados.tipos[i];
    if (!filtroTipo.isEmpty()) {
      if (tipo == filtroTipo) break;
      continue;
    }
    tipos << tipo;
    numeros << numero;
    series << serie;
  }
  if (!filtroTipo.isEmpty())
    codigoTipo = int(tipo == QLatin1String("NFSe")   ? TTipoDocumentoFiscal::NFSe
                     : tipo == QLatin1String("NFCe") ? TTipoDocumentoFiscal::NFCe
                                                     : TTipoDocumentoFiscal::NFe);
  return true;
}

bool TFHistoricoCli::FVerificaDocumentoFiscal(const QString& numero, const QString& serie, bool envia)
{
  const QString filial = FCampoNotaCorrenteHist("CODEMPRESA");
  FPastaArquivosNFe();
  const TDocumentosFiscaisCliente docs = documentosReimp();
  const TTipoDocumentoFiscal tipo = FTipoDocumentoFiscal(serie, {});
  const bool nfse = tipo == TTipoDocumentoFiscal::NFSe;
  const TSituacaoDocumentoFiscal situacao =
    nfse ? docs.FSituacaoNFSe(filial, numero, serie) : docs.FSituacaoNFe(filial, numero, serie);
  if (!situacao.existe && situacao.protocolo.isEmpty()) {
    TMessageUtil::FAlerta(kNaoEletronicaReimp);
    return false;
  }
  if (!situacao.autorizada(tipo)) {
    TMessageUtil::FAlerta(naoAutorizadaReimp(envia));
    return false;
  }
  if (!nfse) return true;
  if (TServicoDocumentosFiscais* servico = TServicoDocumentosFiscais::atual()) {
    if (envia) servico->PEnviaEmailNFSe(filial, situacao.numeroNFSe, serie, numero);
    else servico->PImprimeNFSe(filial, serie, numero, situacao.numeroNFSe);
  }
  return false;
}

// ------------------------------------------------------------------ the menu items

QString TFHistoricoCli::FCelulaVencimentoHist(const QString& titulo) const
{
  if (!GridVencCli || GridVencCli->currentRow() < 0) return {};
  return FCelulaPorTituloHistCli(GridVencCli, GridVencCli->currentRow(), titulo);
}

void TFHistoricoCli::PAjustaItensFiscais()
{
  for (QAction* item : {ReImprimirDanfe1, ReImprimirDanfeNFSe, ReenviarEmail1})
    if (item) {
      item->setVisible(false);
      item->setEnabled(false);
    }
  // Printing and e-mailing belong to the fiscal-document subsystem: nothing
  // is offered while it provides no service.
  if (!TServicoDocumentosFiscais::atual()) return;
  QStringList series, numeros, tipos;
  int codigo = 0;
  QString serie, numero;
  const QWidget* aba = PageHistorico->currentWidget();
  if (aba == FichaVencimentos) {
    if (!GridVencCli || GridVencCli->currentRow() < 0) return;
    FLocalizaDocumentosFiscais(m_codCliente, FCelulaVencimentoHist(QStringLiteral("Emp")).trimmed().left(2), series,
                               numeros, codigo, serie, numero, tipos, {}, true,
                               FCelulaVencimentoHist(QString::fromUtf8("Emissão")),
                               FCelulaVencimentoHist(QStringLiteral("Documento")));
  } else if (aba == FichaNf) {
    if (!FExisteNotaCorrente()) return;
    serie = FCampoNotaCorrenteHist("SERIE");
    numero = FCampoNotaCorrenteHist("NUMNF");
    FLocalizaDocumentosFiscais(m_codCliente, FCampoNotaCorrenteHist("CODEMPRESA"), series, numeros, codigo, serie,
                               numero, tipos, {}, false, {}, {});
  } else {
    return;
  }
  const auto mostra = [](QAction* item) {
    if (!item) return;
    item->setVisible(true);
    item->setEnabled(true);
  };
  for (const QString& tipo : tipos) {
    if (tipo == QLatin1String("NFSe")) mostra(ReImprimirDanfeNFSe);
    else if (tipo == QLatin1String("NFe")) mostra(ReImprimirDanfe1);
    else continue;
    mostra(ReenviarEmail1);
  }
}

void TFHistoricoCli::PEnviaDanfeHist(const QString& numero, const QString& serie, bool envia)
{
  if (TServicoDocumentosFiscais* servico = TServicoDocumentosFiscais::atual())
    servico->PGeraDanfeEnviaEmail(FCampoNotaCorrenteHist("CODEMPRESA"), numero, serie, envia, !envia);
}

// The invoices behind the current receivable of the due list, for the
// logged branch (the invoices list loaded first); when none, the warning of
// a receivable that came from no invoice of the logged branch.
bool TFHistoricoCli::FLocalizaDoVencimentoHist(const QString& filtroTipo, QString& numero, QString& serie,
                                                QStringList& series, QStringList& numeros)
{
  if (!NFSaidC->Active()) PMontaNotasFiscais();
  const QString documento = FCelulaVencimentoHist(QStringLiteral("Documento"));
  numero = documento.trimmed().left(8);
  serie.clear();
  QStringList tipos;
  int codigo = 0;
  if (FLocalizaDocumentosFiscais(m_codCliente, FFilialLogada(), series, numeros, codigo, serie, numero, tipos,
                                 filtroTipo, true, FCelulaVencimentoHist(QString::fromUtf8("Emissão")), documento))
    return true;
  if (FCelulaVencimentoHist(QStringLiteral("TD.")).trimmed() != QLatin1String("NF"))
    TMessageUtil::FAlerta(filtroTipo == QLatin1String("NFe")
                            ? QString::fromUtf8("O documento selecionado não é uma nota fiscal, ou não pertence à filial logada.")
                            : QString::fromUtf8("O documento selecionado não é uma nota fiscal ou não pertence à filial logada."));
  else
    TMessageUtil::FAlerta(QString::fromUtf8("O documento selecionado é do tipo \"NF\", mas não é oriundo de uma nota "
                                            "fiscal ou não pertence à filial logada."));
  return false;
}

// The receivable's branch is another than the logged one (warned).
bool TFHistoricoCli::FVencimentoDeOutraFilialHist() const
{
  const QString filialDoc = FCelulaVencimentoHist(QStringLiteral("Emp")).trimmed().left(2).trimmed();
  if (filialDoc.isEmpty() || filialDoc == FFilialLogada()) return false;
  TMessageUtil::FAlerta(kOutraFilialReimp);
  return true;
}

// The current invoice of the list, printed again or e-mailed again. With no
// invoice under the cursor there is no electronic invoice either, and the
// check says so.
void TFHistoricoCli::PDocumentoNotaCorrenteHist(bool envia)
{
  const QString filialNota = FCampoNotaCorrenteHist("CODEMPRESA");
  if (!filialNota.isEmpty() && filialNota != FFilialLogada()) {
    TMessageUtil::FAlerta(QString::fromUtf8("Nota Fiscal selecionada não pertence à filial logada."));
    return;
  }
  const QString numero = FCampoNotaCorrenteHist("NUMNF");
  const QString serie = FCampoNotaCorrenteHist("SERIE");
  if (FVerificaDocumentoFiscal(numero, serie, envia)) PEnviaDanfeHist(numero, serie, envia);
}

void TFHistoricoCli::ReImprimirDanfe1Click()
{
  if (PageHistorico->currentWidget() == FichaVencimentos) {
    QString numero, serie;
    QStringList series, numeros;
    if (!FLocalizaDoVencimentoHist(QStringLiteral("NFe"), numero, serie, series, numeros)) return;
    if (FLocalizaNotaNaListaHist(numero, serie)) {
      if (FVencimentoDeOutraFilialHist()) return;
      if (FVerificaDocumentoFiscal(numero, serie, false)) PEnviaDanfeHist(numero, serie, false);
      return;
    }
  }
  PDocumentoNotaCorrenteHist(false);
}

void TFHistoricoCli::ReImprimirDanfeNFSeClick()
{
  if (PageHistorico->currentWidget() == FichaVencimentos) {
    QString numero, serie;
    QStringList series, numeros;
    if (!FLocalizaDoVencimentoHist(QStringLiteral("NFSe"), numero, serie, series, numeros)) return;
    if (FLocalizaNotaNaListaHist(numero, serie)) {
      FVerificaDocumentoFiscal(numero, serie, false);
      return;
    }
  }
  FVerificaDocumentoFiscal(FCampoNotaCorrenteHist("NUMNF"), FCampoNotaCorrenteHist("SERIE"), false);
}

void TFHistoricoCli::ReenviarEmail1Click()
{
  if (PageHistorico->currentWidget() != FichaVencimentos) {
    PDocumentoNotaCorrenteHist(true);
    return;
  }
  QString numero, serie;
  QStringList series, numeros;
  if (!FLocalizaDoVencimentoHist({}, numero, serie, series, numeros)) return;
  for (int i = 0; i < numeros.size(); ++i) {
    if (!FLocalizaNotaNaListaHist(numeros[i], series[i])) continue;
    if (FVencimentoDeOutraFilialHist()) return;
    if (FVerificaDocumentoFiscal(numeros[i], series[i], true)) PEnviaDanfeHist(numeros[i], series[i], true);
  }
}
