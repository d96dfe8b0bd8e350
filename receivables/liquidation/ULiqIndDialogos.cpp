#include "receivables/liquidation/ULiqIndDialogos.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UNumeros.h"
#include "core/mensagens/UMessageUtil.h"
#include "receivables/liquidation/ULiqIndCalculos.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The order behind a receivable: "OS" documents carry it in their own code,
// the others in NUMDOCORIG; the older layout wrote the code in two pieces.
QString liqSqlItens(bool atual)
{
  const QString tipo =
    atual ? QStringLiteral("(Case When Substring(DOCUREC.NUMDOCORIG From 1 For 2) = 'OS' Then "
                           "Substring(DOCUREC.CODDOCTO From 1 For 2) Else Substring(DOCUREC.NUMDOCORIG From 1 For 2) End)")
          : QStringLiteral("Substring(DOCUREC.NUMDOCORIG From 1 For 2)");
  const QString codigo =
    atual ? QStringLiteral("(Case When Substring(DOCUREC.NUMDOCORIG From 1 For 2) = 'OS' Then "
                           "Substring(DOCUREC.CODDOCTO From 3 For 8) Else Substring(DOCUREC.NUMDOCORIG From 3 For 10) End)")
          : QStringLiteral("(Substring(DOCUREC.NUMDOCORIG From 3 For 2) || Substring(DOCUREC.NUMDOCORIG From 7 For 6))");
  const QString separador = atual ? QStringLiteral("' - '") : QStringLiteral("'-'");
  return QStringLiteral("Select PEDIDOC.CODPEDIDO, PEDIDOC.DATAPEDIDO, Trim(PEDIDOI.CODPROD) || ") + separador +
         QStringLiteral(" || PRODUTO.DESCRICAO As DESCPROD, Sum(PEDIDOI.QUANTIDADE) As QTDE, PEDIDOI.TOTALRATEADO, "
                        "PEDIDOC.TOTALPEDIDO, CONDPAG.DESCRICAO As PRAZO From PEDIDOC "
                        "Join PEDIDOI On PEDIDOI.CODEMPRESA = PEDIDOC.CODEMPRESA And PEDIDOI.TIPOPEDIDO = "
                        "PEDIDOC.TIPOPEDIDO And PEDIDOI.CODPEDIDO = PEDIDOC.CODPEDIDO And "
                        "Coalesce(PEDIDOI.CANCELADO, 'N') = 'N' "
                        "Join DOCUREC On PEDIDOC.CODEMPRESA = PEDIDOI.CODEMPRESA And PEDIDOC.CODCLIENTE = "
                        "PEDIDOI.CODCLIENTE And PEDIDOC.CODEMPRESA = DOCUREC.CODEMPRESA And PEDIDOC.TIPOPEDIDO = ") +
         tipo + QStringLiteral(" And PEDIDOC.CODPEDIDO = ") + codigo +
         QStringLiteral(" Join PRODUTO On PRODUTO.CODPROD = PEDIDOI.CODPROD "
                        "Left Join CONDPAG On CONDPAG.CODPRAZO = PEDIDOC.CODPRAZO "
                        "Where PEDIDOC.CODEMPRESA = :PEMPRESA And DOCUREC.CODCLIENTE = :PCLIENTE And "
                        "DOCUREC.TIPODOCTO = :PTIPODOCTO And DOCUREC.CODDOCTO = :PCODDOCTO And "
                        "Coalesce(PEDIDOC.FATURADO, 'N') <> 'X' "
                        "Group By 1, 2, 3, 5, 6, 7");
}

} // namespace

TselNotaFiscal::TselNotaFiscal(TConexaoBanco* conexao, QWidget* pai) : QDialog(pai), m_conexao(conexao)
{
  setObjectName(QStringLiteral("selNotaFiscal"));
  setWindowTitle(QStringLiteral("Visualização dos Itens"));
  auto somenteLeitura = [this](const char* nome) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    return e;
  };
  DataPedido = somenteLeitura("DataPedido");
  Prazo = somenteLeitura("Prazo");
  TotalPedido = somenteLeitura("TotalPedido");
  gridItens = new QTableWidget(this);
  gridItens->setObjectName(QStringLiteral("gridItens"));
  gridItens->setColumnCount(3);
  gridItens->setHorizontalHeaderLabels(
    {QStringLiteral("Produto (Código/Descrição)"), QStringLiteral("Quantidade"), QStringLiteral("Preço")});
  gridItens->verticalHeader()->setVisible(false);
  gridItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
  gridItens->setSelectionBehavior(QAbstractItemView::SelectRows);
  gridItens->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  BtSair = new QPushButton(QStringLiteral("&Sair"), this);
  BtSair->setObjectName(QStringLiteral("BtSair"));
  BtSair->setAutoDefault(false);
  connect(BtSair, &QPushButton::clicked, this, &QDialog::reject);
  auto* f = new QFormLayout;
  f->addRow(QStringLiteral("Data de emissão"), DataPedido);
  f->addRow(QStringLiteral("Condição de pagamento"), Prazo);
  f->addRow(QStringLiteral("Valor do documento"), TotalPedido);
  auto* v = new QVBoxLayout(this);
  v->addLayout(f);
  v->addWidget(gridItens);
  auto* b = new QHBoxLayout;
  b->addStretch();
  b->addWidget(BtSair);
  v->addLayout(b);
  auto* status = new QStatusBar(this);
  status->setSizeGripEnabled(false);
  v->addWidget(status);
  resize(600, 360);
}

void TselNotaFiscal::showEvent(QShowEvent* evento)
{
  QDialog::showEvent(evento);
  TServicosJanelas::PAvisaExibicao(windowTitle());
}

bool TselNotaFiscal::FCarregaItens(const QString& codEmpresa, const QString& codCliente, const QString& tipoDocto,
                                   const QString& codDocto)
{
  gridItens->setRowCount(0);
  for (bool atual : {true, false}) {
    TConsulta q(m_conexao);
    q.setSQL(liqSqlItens(atual));
    q.ParamByName(QStringLiteral("PEMPRESA")).setAsString(codEmpresa.trimmed());
    q.ParamByName(QStringLiteral("PCLIENTE")).setAsString(codCliente.trimmed());
    q.ParamByName(QStringLiteral("PTIPODOCTO")).setAsString(tipoDocto.trimmed());
    q.ParamByName(QStringLiteral("PCODDOCTO")).setAsString(codDocto.trimmed());
    q.Open();
    if (q.IsEmpty()) continue;
    const TMascaraValor mascara(QStringLiteral("###,###,##0.00"));
    DataPedido->setText(q.FieldByName(QStringLiteral("DATAPEDIDO")).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
    Prazo->setText(q.FieldByName(QStringLiteral("PRAZO")).AsString().trimmed());
    TotalPedido->setText(mascara.formata(q.FieldByName(QStringLiteral("TOTALPEDIDO")).AsFloat()).trimmed());
    for (; !q.Eof(); q.Next()) {
      const int l = gridItens->rowCount();
      gridItens->insertRow(l);
      gridItens->setItem(l, 0, new QTableWidgetItem(q.FieldByName(QStringLiteral("DESCPROD")).AsString().trimmed().left(70)));
      for (int c : {1, 2}) {
        const double v = q.FieldByName(QString::fromLatin1(c == 1 ? "QTDE" : "TOTALRATEADO")).AsFloat();
        auto* item = new QTableWidgetItem(mascara.formata(v).trimmed());
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        gridItens->setItem(l, c, item);
      }
    }
    return true;
  }
  return false;
}

void TselNotaFiscal::keyPressEvent(QKeyEvent* evento)
{
  if (evento->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyPressEvent(evento);
}

TfrmLeitorQRCode::TfrmLeitorQRCode(QWidget* pai) : QDialog(pai)
{
  setObjectName(QStringLiteral("frmLeitorQRCode"));
  setWindowTitle(QStringLiteral("Ler QR Code"));
  setWindowFlag(Qt::FramelessWindowHint, true);
  auto* aviso = new QLabel(QStringLiteral("Aguardando a leitura do QR Code"), this);
  QFont fonte = aviso->font();
  fonte.setBold(true);
  fonte.setPixelSize(24);
  aviso->setFont(fonte);
  aviso->setStyleSheet(QStringLiteral("color: red"));
  edtStringQRCode = new QLineEdit(this);
  edtStringQRCode->setObjectName(QStringLiteral("edtStringQRCode"));
  edtStringQRCode->setMaxLength(kTamanhoMaximoQRCode + 1);
  edtStringQRCode->installEventFilter(this);
  btnOk = new QPushButton(QStringLiteral("&OK"), this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnCancel = new QPushButton(QStringLiteral("&Cancelar"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->installEventFilter(this);
  for (QPushButton* b : {btnOk, btnCancel}) b->setAutoDefault(false);
  connect(btnOk, &QPushButton::clicked, this, &TfrmLeitorQRCode::btnOkClick);
  connect(btnCancel, &QPushButton::clicked, this, &TfrmLeitorQRCode::btnCancelClick);
  auto* v = new QVBoxLayout(this);
  v->addWidget(aviso, 0, Qt::AlignHCenter);
  v->addWidget(edtStringQRCode);
  auto* b = new QHBoxLayout;
  b->addStretch();
  b->addWidget(btnOk);
  b->addWidget(btnCancel);
  v->addLayout(b);
}

QString TfrmLeitorQRCode::texto() const { return edtStringQRCode->text(); }

void TfrmLeitorQRCode::showEvent(QShowEvent* evento)
{
  QDialog::showEvent(evento);
  TServicosJanelas::PAvisaExibicao(windowTitle());
  edtStringQRCode->setFocus();
}

bool TfrmLeitorQRCode::eventFilter(QObject* alvo, QEvent* evento)
{
  if (alvo == edtStringQRCode && evento->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    m_focoNoOk = false;
    m_ultimaTeclaQR = tecla;
    // A reader ends its text with Enter: that confirms the reading.
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      btnOkClick();
      return true;
    }
  }
  // Landing on "&Cancelar" with the Enter of a reading goes on to "&OK".
  if (alvo == btnCancel && evento->type() == QEvent::FocusIn && !edtStringQRCode->text().isEmpty() &&
      (m_ultimaTeclaQR == Qt::Key_Return || m_ultimaTeclaQR == Qt::Key_Enter) && !m_focoNoOk) {
    m_focoNoOk = true;
    btnOk->setFocus();
  }
  return QDialog::eventFilter(alvo, evento);
}

void TfrmLeitorQRCode::keyPressEvent(QKeyEvent* evento)
{
  m_ultimaTeclaQR = evento->key();
  if (evento->key() == Qt::Key_Escape) {
    edtStringQRCode->clear();
    reject();
    return;
  }
  if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
    focusNextChild();
    return;
  }
  QDialog::keyPressEvent(evento);
}

void TfrmLeitorQRCode::btnOkClick()
{
  if (edtStringQRCode->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Realize a leitura do QR Code."), edtStringQRCode);
    return;
  }
  PLeQRCode();
  accept();
}

void TfrmLeitorQRCode::btnCancelClick()
{
  edtStringQRCode->clear();
  reject();
}

void TfrmLeitorQRCode::PLeQRCode()
{
  TLeituraQRCode lido;
  QString erro;
  if (!FLeTextoQRCode(edtStringQRCode->text(), lido, erro))
    TMessageUtil::FErro(QStringLiteral("Erro ao realizar a leitura do QR Code.\rMotivo: ") + erro);
  CodClienteLido = lido.codCliente;
  TipoDoctoLido = lido.tipoDocto;
  CodDoctoLido = lido.codDocto;
}
