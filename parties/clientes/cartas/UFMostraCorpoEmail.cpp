/*
 * Edits the e-mail body in a plain-text box and returns it when the modal dialog ends. The box
 * itself holds the text, so reusing one dialog object keeps what was typed last.
 */
#include "parties/clientes/cartas/UFMostraCorpoEmail.h"
#include "core/base/UIniArquivo.h"
#include "core/base/UPastaPrograma.h"
#include "core/controles/UExecutorModal.h"
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

TFMostraCorpoEmail::TFMostraCorpoEmail(QWidget* pai) : QDialog(pai)
{
  setObjectName(QStringLiteral("FMostraCorpoEmail"));
  setWindowTitle(QStringLiteral("Corpo do e-mail no envio de cartas"));
  auto* l = new QVBoxLayout(this);
  m_texto = new QTextEdit(this);
  m_texto->setObjectName(QStringLiteral("Memo"));
  m_texto->setAcceptRichText(false);
  l->addWidget(m_texto, 1);
  auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
  ok->setObjectName(QStringLiteral("BtOk"));
  ok->setToolTip(QStringLiteral("Salvar as Configurações"));
  l->addWidget(ok, 0, Qt::AlignRight);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  resize(500, 320);
}

QString TFMostraCorpoEmail::FCorpo()
{
  // ConfCobrancaInf.ini is read only while the box is empty, so it never overwrites typed text;
  // emptying the box brings the configured body back on the next call.
  if (m_texto->toPlainText().isEmpty()) {
    const QString ini = QDir(FPastaPrograma()).filePath(QStringLiteral("ConfCobrancaInf.ini"));
    if (QFileInfo::exists(ini))
      m_texto->setPlainText(TIniArquivo(ini).ReadString(QStringLiteral("FConfigCobrancaInf"), QStringLiteral("CorpoEmail")));
  }
  // The dialog's result is not looked at: leaving with Esc returns the edited text just as Ok
  // does.
  TExecutorModal::FExecuta(this);
  return m_texto->toPlainText();
}
