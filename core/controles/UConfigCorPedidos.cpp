/*
 * Lets the user pick two order colours, invoiced and not invoiced, and keeps them as text in
 * PARACAD. Showing the window loads both into the line edits, whose "cor" property then holds the
 * working value until a button writes it back. Picking a colour changes only the edit; the save
 * and clear buttons both write through the same transaction.
 */
#include "core/controles/UConfigCorPedidos.h"
#include "ui_UConfigCorPedidos.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTransacao.h"
#include "core/controles/UCores.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UServicosJanelas.h"
#include "core/mensagens/UMessageUtil.h"
#include <QKeyEvent>

namespace {
// Fallback for both colours when either is blank in the table, and the value the clear button
// stores.
const QString kTextoJanela = QStringLiteral("clWindowText");
const QString kFaceBotao = QStringLiteral("clBtnFace");
} // namespace

TFConfigCorPedidos::TFConfigCorPedidos(QWidget* pai) : QDialog(pai), ui(std::make_unique<Ui::TFConfigCorPedidos>())
{
  ui->setupUi(this);
  // Closing deletes the window, so it must be created with new and not be touched after it closes.
  setAttribute(Qt::WA_DeleteOnClose);
  connect(ui->BtCorFaturado, &QPushButton::clicked, this, [this] { escolheCor(ui->EdCorFaturado); });
  connect(ui->BtCorNaoFaturado, &QPushButton::clicked, this, [this] { escolheCor(ui->EdCorNaoFaturado); });
  connect(ui->BtGravar, &QPushButton::clicked, this, [this] {
    // A failure has shown its warning (nothing stored); the window closes
    // with the notice either way.
    grava(FCorEdit(ui->EdCorFaturado), FCorEdit(ui->EdCorNaoFaturado));
    TMessageUtil::FInformacao(
      QStringLiteral("A alteração entrará em vigor na próxima vez que abrir o Cadastro de Clientes."));
    close();
  });
  // Clearing writes to the table at once, without waiting for BtGravar, and leaves the window
  // open.
  connect(ui->BtLimpar, &QPushButton::clicked, this, [this] {
    mostraCor(ui->EdCorFaturado, kTextoJanela);
    mostraCor(ui->EdCorNaoFaturado, kTextoJanela);
    grava(kTextoJanela, kTextoJanela);
  });
  connect(ui->BtSair, &QPushButton::clicked, this, &QDialog::close);
}

// Defined here because the unique_ptr needs the complete Ui type to delete it.
TFConfigCorPedidos::~TFConfigCorPedidos() = default;

QString TFConfigCorPedidos::FCorEdit(const QLineEdit* edit) { return edit->property("cor").toString(); }

// The property keeps the exact notation that will be saved; the palette only displays it. Set both
// here so they can't drift apart.
void TFConfigCorPedidos::mostraCor(QLineEdit* edit, const QString& notacao)
{
  edit->setProperty("cor", notacao);
  QPalette p = edit->palette();
  p.setColor(QPalette::Base, FTextoParaCor(notacao));
  edit->setPalette(p);
}

void TFConfigCorPedidos::carrega()
{
  QString faturado, naoFaturado;
  TConsulta q(TConexoesPrograma::get()->CnOrvalis());
  q.setSQL(QStringLiteral("SELECT PARACAD.COR_PEDIDOFATURADO, PARACAD.COR_PEDIDONAOFATURADO FROM PARACAD"));
  q.Open();
  if (!q.IsEmpty()) {
    faturado = q.FieldByName(QStringLiteral("COR_PEDIDOFATURADO")).AsString().trimmed();
    naoFaturado = q.FieldByName(QStringLiteral("COR_PEDIDONAOFATURADO")).AsString().trimmed();
  }
  // The colours count only as a pair: "clRed" with a blank partner turns both into clWindowText.
  if (faturado.isEmpty() || naoFaturado.isEmpty()) faturado = naoFaturado = kTextoJanela;
  mostraCor(ui->EdCorFaturado, faturado);
  mostraCor(ui->EdCorNaoFaturado, naoFaturado);
}

void TFConfigCorPedidos::escolheCor(QLineEdit* edit)
{
  try {
    const QColor cor = TExecutorModal::FEscolheCor(this, FTextoParaCor(FCorEdit(edit)));
    // An invalid colour doesn't keep the previous one: the edit takes clBtnFace, which the next
    // save would store.
    mostraCor(edit, cor.isValid() ? FCorParaTexto(cor) : kFaceBotao);
  } catch (const std::exception& e) {
    TMessageUtil::FErro(QStringLiteral("Erro ao selecionar cor.\r") + QString::fromUtf8(e.what()));
  }
}

bool TFConfigCorPedidos::grava(const QString& faturado, const QString& naoFaturado)
{
  try {
    TConexaoBanco* cn = TConexoesPrograma::get()->CnOrvalis();
    TTransacao t(cn);
    TConsulta q(cn);
    // There is no WHERE, so every row of PARACAD gets the same pair.
    q.setSQL(QStringLiteral("UPDATE PARACAD SET PARACAD.COR_PEDIDOFATURADO = :PCOR_PEDIDOFATURADO, "
                            "PARACAD.COR_PEDIDONAOFATURADO = :PCOR_PEDIDONAOFATURADO"));
    q.ParamByName(QStringLiteral("PCOR_PEDIDOFATURADO")).setAsString(faturado);
    q.ParamByName(QStringLiteral("PCOR_PEDIDONAOFATURADO")).setAsString(naoFaturado);
    q.ExecSQL();
    t.confirmar();
    return true;
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Problema ao gravar a configuração.\rMotivo: ") + e.mensagem());
    return false;
  }
}

void TFConfigCorPedidos::showEvent(QShowEvent* evento)
{
  QDialog::showEvent(evento);
  TServicosJanelas::PAvisaExibicao(windowTitle());
  carrega();
  ui->BtCorFaturado->setFocus();
}

void TFConfigCorPedidos::keyPressEvent(QKeyEvent* evento)
{
  switch (evento->key()) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
  // Returning here keeps Enter from reaching QDialog, which would press the default button.
  case Qt::Key_Up: PMoveFoco(this, true); return;
  case Qt::Key_Escape: reject(); return;
  default: QDialog::keyPressEvent(evento);
  }
}
