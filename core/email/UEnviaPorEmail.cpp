#include "core/email/UEnviaPorEmail.h"
#include "core/controles/UExecutorModal.h"
#include "core/email/UEnviarEmail.h"
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>

bool FEnviaPorEmail(const QString& destinatario, const QString& assunto, const QString& mensagem, bool libera,
                    const QString& anexo)
{
  QApplication::setOverrideCursor(Qt::WaitCursor);
  bool enviado = false;
  try {
    TfEnviarEmail* f = TfEnviarEmail::instancia();
    const bool smtp = f->findChild<QRadioButton*>(QStringLiteral("RbComponenteNativo"))->isChecked();
    if (smtp && f->findChild<QLineEdit*>(QStringLiteral("EdServidorSMTP"))->text().trimmed().isEmpty()) {
      QApplication::restoreOverrideCursor();
      TExecutorModal::FExecuta(f);
      return false;
    }
    f->setPara(destinatario.trimmed());
    f->setAssunto(assunto.trimmed());
    f->setMensagem(mensagem.trimmed());
    f->setAnexo(anexo.trimmed());
    enviado = f->FEnviaEmail(false);
    if (libera && TfEnviarEmail::instanciaExistente()) delete TfEnviarEmail::instanciaExistente();
  } catch (...) {
    QApplication::restoreOverrideCursor();
    throw;
  }
  QApplication::restoreOverrideCursor();
  return enviado;
}
