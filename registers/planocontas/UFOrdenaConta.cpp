/*
 * Asks for the print order and the first page number, and keeps the answer for the caller to read
 * once the dialog has closed. The constructor builds the radios and the page field; BtOkClick
 * checks the page, stores both values and accepts. BtCancelarClick, which Esc also reaches, sets
 * the order to SemOrdem and rejects, so the caller can tell a choice from a cancellation by the
 * order alone.
 */
#include "registers/planocontas/UFOrdenaConta.h"
#include "core/mensagens/UMessageUtil.h"
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFOrdenaConta::TFOrdenaConta(QWidget* pai) : TFrmBasico(pai)
{
  // The caller reads the choice after the dialog closes.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setObjectName(QStringLiteral("FOrdenaConta"));
  setWindowTitle(QStringLiteral("Ordenar por?"));
  auto* l = new QVBoxLayout(this);
  auto* grupo = new QGroupBox(this);
  grupo->setObjectName(QStringLiteral("RgOrdena"));
  auto* lg = new QVBoxLayout(grupo);
  RgOrdena = new QButtonGroup(grupo);
  const char* nomes[] = {"rbContaReduzida", "rbContaAnalitica", "rbDescricao"};
  const QString textos[] = {QStringLiteral("Conta reduzida"), QStringLiteral("Conta Analítica"), QStringLiteral("Descrição")};
  for (int i = 0; i < 3; ++i) {
    auto* r = new QRadioButton(textos[i], grupo);
    r->setObjectName(QString::fromLatin1(nomes[i]));
    // The button id is the TOrdem value that BtOkClick casts back from checkedId, so the texts,
    // the names and the enum must keep the same sequence.
    RgOrdena->addButton(r, i);
    lg->addWidget(r);
  }
  l->addWidget(grupo);
  auto* lp = new QHBoxLayout;
  lp->addWidget(new QLabel(QStringLiteral("Página Inicial:"), this));
  pgInicial = new QLineEdit(QStringLiteral("1"), this);
  pgInicial->setObjectName(QStringLiteral("pgInicial"));
  pgInicial->setValidator(new QIntValidator(-99999, 99999, pgInicial));
  // A start page below 1 becomes 1 when the field is left.
  connect(pgInicial, &QLineEdit::editingFinished, this, [this] {
    bool ok = false;
    const int n = pgInicial->text().trimmed().toInt(&ok);
    if (ok && n < 1) pgInicial->setText(QStringLiteral("1"));
  });
  lp->addWidget(pgInicial);
  l->addLayout(lp);
  auto* lb = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
  ok->setObjectName(QStringLiteral("BtOk"));
  ok->setAutoDefault(false);
  auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancelar->setObjectName(QStringLiteral("BtCancelar"));
  cancelar->setAutoDefault(false);
  lb->addWidget(ok);
  lb->addWidget(cancelar);
  l->addLayout(lb);
  connect(ok, &QPushButton::clicked, this, &TFOrdenaConta::BtOkClick);
  connect(cancelar, &QPushButton::clicked, this, &TFOrdenaConta::BtCancelarClick);
}

TFOrdenaConta::~TFOrdenaConta() = default;

void TFOrdenaConta::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  // A dialog shown again starts at "Conta reduzida", while the page typed earlier stays in its
  // field.
  RgOrdena->button(0)->setChecked(true);
}

void TFOrdenaConta::BtOkClick()
{
  bool ok = false;
  const int pagina = pgInicial->text().trimmed().toInt(&ok);
  if (!ok) {
    TMessageUtil::FAlerta(QStringLiteral("Informe uma pagina inicial!"));
    pgInicial->setFocus();
    return;
  }
  // Covers a low page that is still in the field when Ok runs: -5 is stored as 1.
  m_pagina = qMax(1, pagina);
  m_ordem = TOrdem(qMax(0, RgOrdena->checkedId()));
  accept();
}

void TFOrdenaConta::BtCancelarClick()
{
  // Without this, a dialog accepted once and cancelled the next time would still report the
  // earlier order.
  m_ordem = SemOrdem;
  reject();
}

bool TFOrdenaConta::FTeclaEsc()
{
  BtCancelarClick();
  return true;
}
