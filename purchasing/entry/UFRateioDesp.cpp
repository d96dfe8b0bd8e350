#include "purchasing/entry/UFRateioDesp.h"
#include "ui_UFRateioDesp.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UServicosJanelas.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UNumeros.h"
#include "core/mensagens/UMessageUtil.h"
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

using entmat::TRecusaRateio;
using entmat::TRateioDespEntMat;

namespace {
TConexaoBanco* conexaoRateioDesp(TConexaoBanco* c) { return c ? c : TConexoesPrograma::get()->DbOrvalis(); }
} // namespace

TFRateioDesp::TFRateioDesp(const entmat::TEntradaRateio& entrada, std::vector<entmat::TRateioEntMat>& rateio,
                           QWidget* pai, TConexaoBanco* conexao)
  : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
    ui(std::make_unique<Ui::TFRateioDesp>()), m_saida(rateio), m_conexao(conexaoRateioDesp(conexao)),
    m_regras(entrada, TRateioDespEntMat::FContasCaixa(m_conexao))
{
  ui->setupUi(this);
  setObjectName(QStringLiteral("FRateioDesp"));
  for (auto i = m_regras.Contas().cbegin(); i != m_regras.Contas().cend(); ++i)
    ui->MostraContaCaixa->adicionaItem(i.value(), i.key());
  ui->MostraContaCaixa->setKeyValue(QVariant());
  ui->MostraContaCaixa->setCodigo(ui->ContaCx);
  ui->MostraContaCaixa->setEscLimpaCodigo(ui->ContaCx);
  ui->GridRatDes->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  ui->GridRatDes->verticalHeader()->setVisible(false);
  connect(ui->ContaCx, &QLineEdit::textEdited, this, [this] {
    const QString conta = FContaDigitada();
    ui->MostraContaCaixa->setKeyValue(m_regras.FContaExiste(conta) ? QVariant(conta) : QVariant());
  });
  connect(ui->MostraContaCaixa, qOverload<int>(&QComboBox::activated), this,
          [this](int) { ui->ContaCx->setText(ui->MostraContaCaixa->KeyValue().toString()); });
  connect(ui->BtOk, &QPushButton::clicked, this, &TFRateioDesp::BtOkClick);
  for (QWidget* w : std::initializer_list<QWidget*>{ui->ContaCx, ui->MostraContaCaixa, ui->TotContaCx, ui->GridRatDes})
    w->installEventFilter(this);
}

TFRateioDesp::~TFRateioDesp() = default;

int TFRateioDesp::FExecuta()
{
  FormActivate();
  TServicosJanelas::PAvisaExibicao(windowTitle());
  const int r = TExecutorModal::FExecuta(this);
  m_saida = m_regras.Rateio();
  return r;
}

void TFRateioDesp::FormActivate()
{
  m_regras.PInicia(m_saida.empty() ? TRateioDespEntMat::FRateioGravado(m_conexao, m_regras.Entrada()) : m_saida);
  ui->Texto->setText(m_regras.FTextoTotal());
  ui->ContaCx->clear();
  ui->TotContaCx->setValue(0);
  PMostraRateio();
  ui->ContaCx->setFocus();
}

QString TFRateioDesp::FContaDigitada() const { return TFuncoesTexto::FSomenteNumeros(ui->ContaCx->text()); }

void TFRateioDesp::PMostraRateio()
{
  const auto& rateio = m_regras.Rateio();
  ui->GridRatDes->setRowCount(int(rateio.size()));
  for (int i = 0; i < int(rateio.size()); ++i) {
    const auto& s = rateio[size_t(i)];
    auto* valor = new QTableWidgetItem(FFormataValor(QStringLiteral("###,###,##0.00"), s.Valor).trimmed());
    valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui->GridRatDes->setItem(i, 0, new QTableWidgetItem(s.ContaCxa));
    ui->GridRatDes->setItem(i, 1, new QTableWidgetItem(m_regras.FDescricao(s.ContaCxa)));
    ui->GridRatDes->setItem(i, 2, valor);
  }
  ui->TotGeral->setValue(m_regras.TotalRateado());
}

void TFRateioDesp::PRecusa(const TRecusaRateio& recusa)
{
  if (recusa.informacao) TMessageUtil::FInformacao(recusa.mensagem);
  else TMessageUtil::FAlerta(recusa.mensagem);
  if (recusa.campo == TRecusaRateio::Campo::Conta) {
    if (recusa.limpaCampo) {
      ui->ContaCx->clear();
      ui->MostraContaCaixa->setKeyValue(QVariant());
    }
    ui->ContaCx->setFocus();
  } else if (recusa.campo == TRecusaRateio::Campo::Valor) {
    if (recusa.limpaCampo) ui->TotContaCx->setValue(0);
    ui->TotContaCx->setFocus();
  }
}

bool TFRateioDesp::ContaCxExit2()
{
  const QString conta = FContaDigitada();
  if (conta.isEmpty()) {
    ui->MostraContaCaixa->PAbreLista();
    return true;
  }
  const TRecusaRateio r = m_regras.FValidaConta(conta);
  if (!r.aceito()) {
    PRecusa(r);
    return false;
  }
  ui->MostraContaCaixa->setKeyValue(conta);
  ui->TotContaCx->setFocus();
  return true;
}

bool TFRateioDesp::TotContacxExit2()
{
  const TRecusaRateio r = m_regras.FInclui(FContaDigitada(), ui->TotContaCx->Value());
  if (!r.aceito()) {
    PRecusa(r);
    return false;
  }
  PMostraRateio();
  ui->ContaCx->clear();
  ui->MostraContaCaixa->setKeyValue(QVariant());
  ui->TotContaCx->setValue(0);
  if (m_regras.FCompleto()) ui->BtOk->setFocus();
  else ui->ContaCx->setFocus();
  return true;
}

void TFRateioDesp::PExclui()
{
  const int linha = ui->GridRatDes->currentRow();
  if (linha < 0 || linha >= int(m_regras.Rateio().size())) return;
  if (!TMessageUtil::FConfirmacao(QString::fromUtf8("Confirma a Exclusão desta Conta Caixa ?"))) return;
  m_regras.PExclui(linha);
  PMostraRateio();
}

void TFRateioDesp::BtOkClick()
{
  const QString mensagem = m_regras.FMensagemSaida();
  if (mensagem.isEmpty()) {
    accept();
    return;
  }
  TMessageUtil::FAlerta(mensagem);
  ui->ContaCx->setFocus();
}

void TFRateioDesp::reject() { BtOkClick(); }

void TFRateioDesp::closeEvent(QCloseEvent* evento)
{
  if (m_regras.FCompleto()) {
    QDialog::closeEvent(evento);
    return;
  }
  evento->ignore();
  BtOkClick();
}

bool TFRateioDesp::eventFilter(QObject* alvo, QEvent* evento)
{
  if (evento->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(evento);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (alvo == ui->GridRatDes && k->key() == Qt::Key_Delete) {
      PExclui();
      return true;
    }
    if (enter && alvo == ui->ContaCx) {
      ContaCxExit2();
      return true;
    }
    if (enter && alvo == ui->TotContaCx) {
      TotContacxExit2();
      return true;
    }
    if (k->key() == Qt::Key_Up && alvo != ui->GridRatDes && !ui->MostraContaCaixa->ListVisible()) {
      focusPreviousChild();
      return true;
    }
  }
  return QDialog::eventFilter(alvo, evento);
}

void TFRateioDesp::keyPressEvent(QKeyEvent* evento)
{
  if (evento->key() == Qt::Key_Escape) {
    BtOkClick();
    return;
  }
  if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
    focusNextChild();
    return;
  }
  QDialog::keyPressEvent(evento);
}

void PInformaRateioEntMat(QWidget* pai, const entmat::TEntradaRateio& entrada,
                          std::vector<entmat::TRateioEntMat>& rateio, TConexaoBanco* conexao)
{
  TFRateioDesp dialogo(entrada, rateio, pai, conexao);
  dialogo.FExecuta();
}
