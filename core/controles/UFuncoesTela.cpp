/*
 * Offers small helpers for edits and dialogs: tidying blanks, setting the focus and a mask, asking
 * for a hidden text and checking a salesperson code. FInputSenha builds its dialog by hand from
 * the font's size and hands the text back only on acceptance. FValidaVendedor may change the edit
 * as well as judge it.
 */
#include "core/controles/UFuncoesTela.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

void PLimpaEspacosEdits(QWidget* form)
{
  for (QLineEdit* e : form->findChildren<QLineEdit*>()) {
    // Numeric edits, masked edits and the editors inside combo boxes keep their text as it is.
    if (qobject_cast<TNumEdit*>(e) || !e->inputMask().isEmpty() || qobject_cast<QComboBox*>(e->parentWidget())) continue;
    e->setText(TFuncoesTexto::FRemoveEspacosDuplos(e->text()));
  }
}

void PFocaControle(QWidget* controle) { TMessageUtil::PFoco(controle); }

void PMascaraCep(QLineEdit* edit) { edit->setInputMask(QStringLiteral("99999-999;_")); }

// At least 1, so sizes multiplied by it do not collapse to zero.
int FLarguraMediaCaractere(const QWidget* w) { return qMax(1, w->fontMetrics().averageCharWidth()); }

bool FInputSenha(const QString& legenda, const QString& prompt, QString& valor)
{
  QDialog caixa;
  caixa.setObjectName(QStringLiteral("FInputSenha"));
  caixa.setWindowTitle(legenda);
  // Dialog units: a quarter of the average character width across, an
  // eighth of the character height down.
  const int x = FLarguraMediaCaractere(&caixa);
  const int y = caixa.fontMetrics().height();
  // Multiplying before dividing keeps the precision of whole numbers: with x = 7, 8 units give 56
  // / 4 = 14, while 7 / 4 first would give 8.
  auto ux = [x](int u) { return u * x / 4; };
  auto uy = [y](int u) { return u * y / 8; };
  caixa.setFixedSize(ux(180), uy(63));
  auto* rotulo = new QLabel(prompt, &caixa);
  rotulo->move(ux(8), uy(8));
  auto* entrada = new QLineEdit(&caixa);
  entrada->setObjectName(QStringLiteral("Edit"));
  entrada->setEchoMode(QLineEdit::Password);
  entrada->setMaxLength(255);
  entrada->setGeometry(ux(8), uy(19), ux(164), entrada->sizeHint().height());
  entrada->setText(valor.toUpper());
  entrada->selectAll();
  // setText does not emit textEdited, so the handler does not call itself. It does move the cursor
  // to the end, hence the saved position, which lets the user type in the middle.
  QObject::connect(entrada, &QLineEdit::textEdited, entrada, [entrada](const QString& t) {
    const int caret = entrada->cursorPosition();
    entrada->setText(t.toUpper());
    entrada->setCursorPosition(caret);
  });
  auto* ok = new QPushButton(QStringLiteral("OK"), &caixa);
  ok->setObjectName(QStringLiteral("OK"));
  ok->setGeometry(ux(38), uy(41), ux(50), uy(14));
  ok->setDefault(true);
  auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), &caixa);
  cancelar->setObjectName(QStringLiteral("Cancelar"));
  cancelar->setGeometry(ux(92), uy(41), ux(50), uy(14));
  QObject::connect(ok, &QPushButton::clicked, &caixa, &QDialog::accept);
  QObject::connect(cancelar, &QPushButton::clicked, &caixa, &QDialog::reject);
  if (const QScreen* tela = QGuiApplication::primaryScreen())
    caixa.move(tela->geometry().center() - QPoint(caixa.width() / 2, caixa.height() / 2));
  // On cancel `valor` keeps what the caller passed in.
  if (TExecutorModal::FExecuta(&caixa) != QDialog::Accepted) return false;
  valor = entrada->text();
  return true;
}

bool FValidaVendedor(QLineEdit* edit, TConsulta* vendedores)
{
  if (edit->text().isEmpty() || !edit->isEnabled()) return true;
  // "7" becomes "0007" and stays so in the edit. The comparison below is textual, so the column
  // has to hold its codes with the zeros too.
  edit->setText(FZeroEsquerda(edit->text(), 4));
  // Scans from the first record and stops on the match, which leaves the query on that
  // salesperson's record; after a failed search it is at the end.
  for (vendedores->First(); !vendedores->Eof(); vendedores->Next())
    if (vendedores->FieldByName(QStringLiteral("CodVendedor")).AsString().trimmed() == edit->text()) return true;
  TMessageUtil::FAlerta(QStringLiteral("Vendedor não cadastrado!"));
  edit->clear();
  edit->setFocus();
  return false;
}
