/*
 * Fills a supplier's instalment list and deletes the marked rows once the user confirms. The base
 * class keeps the marks and their totals; the overrides here supply the headings, row texts and
 * empty-list message. Records come from TManutencaoParcelasBO in PProcessaDados, and the marked
 * ones go back to it in BtExcluiClick.
 */
#include "payables/entry/UFExAutParc.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

TFExAutParc* FExAutParc = nullptr;

TFExAutParc::TFExAutParc(QWidget* pai)
  : TFParcelasFornecedor(QString::fromLatin1(kChaveAcesso), QStringLiteral("Exclusão Automática de Parcelas"), pai)
{
  m_layoutFiltros->addWidget(BtSelecao, 0, 5);
  BtAcao = pgBotao(this, QStringLiteral("&Excluir Parcelas"), "BtExclui");
  auto* h = new QHBoxLayout(m_painelTotais);
  QtParcelas = new TNumEdit(m_painelTotais);
  QtParcelas->setObjectName(QStringLiteral("QtParcelas"));
  QtParcelas->setDecimals(0);
  QtParcelas->setReadOnly(true);
  VrParcelas = pgValor(m_painelTotais, "VrParcelas");
  VrParcelas->setReadOnly(true);
  auto* lq = new QLabel(QStringLiteral("Qt. de Parcelas"), m_painelTotais);
  lq->setObjectName(QStringLiteral("LbQtParc"));
  auto* lv = new QLabel(QStringLiteral("Total Geral"), m_painelTotais);
  lv->setObjectName(QStringLiteral("LbVrParc"));
  h->addWidget(lq);
  h->addWidget(QtParcelas);
  h->addWidget(lv);
  h->addWidget(VrParcelas);
  h->addStretch();
  h->addWidget(BtAcao);
  connect(BtAcao, &QPushButton::clicked, this, &TFExAutParc::BtExcluiClick);
  // Stays after the creation of both totals, because aposMarcas writes to them without a null
  // check.
  BtLimparClick();
  FExAutParc = this;
}

TFExAutParc::~TFExAutParc()
{
  // The test keeps a window that is going away from clearing the pointer of one built after it.
  if (FExAutParc == this) FExAutParc = nullptr;
}

QStringList TFExAutParc::cabecalhos() const
{
  // The order must match the texts built in PProcessaDados. "Valor" is padded to 15 characters, so
  // ten blanks stand before it.
  return {QStringLiteral("Documento"), QStringLiteral("TD."), QStringLiteral("Dt.Vencimento"),
          QStringLiteral("Valor").rightJustified(15)};
}

QString TFExAutParc::mensagemVazia() const
{
  return QStringLiteral("Não existem parcelas a excluir para este fornecedor!");
}

QList<QStringList> TFExAutParc::PProcessaDados(QList<TParcelaManutencao>& linhas)
{
  // linhas receives the records and r gets one text row for each in the same order, so an index
  // means the same instalment in both.
  linhas = TManutencaoParcelasBO::FListaExclusao(conexao(), EmpresaAtual, CodFornecedor->text().trimmed());
  QList<QStringList> r;
  for (const TParcelaManutencao& p : linhas)
    r << QStringList{p.CodDocto.trimmed(), p.TipoDocto.trimmed(), p.DtVencimento.toString(QStringLiteral("dd/MM/yyyy")),
                     formataValor(p.ValorAberto)};
  return r;
}

void TFExAutParc::aposMarcas()
{
  // Both figures are read afresh from the base on each call, so no running total can drift from
  // the marks.
  QtParcelas->setValue(marcadas());
  VrParcelas->setValue(totalMarcado());
}

void TFExAutParc::BtExcluiClick()
{
  if (!TMessageUtil::FConfirmacao(QStringLiteral("Confirma a exclusão de parcelas deste fornecedor?"))) {
    BtLimparClick();
    return;
  }
  const QList<TParcelaManutencao> marcadasAgora = parcelasMarcadas();
  // With no row marked there is nothing to delete, and the run ends as a
  // successful one does.
  try {
    if (!marcadasAgora.isEmpty()) TManutencaoParcelasBO::FExcluir(conexao(), marcadasAgora);
  } catch (const EManutencaoParcelas& erro) {
    TMessageUtil::PMostra(TTipoMensagem::Informacao, QStringLiteral("Informação"),
                          QStringLiteral("Ocorreu erro na exclusão das parcelas:\r\nMotivo: ") + erro.motivo());
    // Leaves before the clearing below, so the window is not reset after a failed deletion.
    // Exceptions of other types are not caught here.
    return;
  }
  TMessageUtil::PMostra(TTipoMensagem::Informacao, QStringLiteral("Informação"),
                        QStringLiteral("As parcelas foram excluídas com sucesso!"));
  BtLimparClick();
}
