#pragma once
// A message handed to the user's own mail program instead of being sent by
// the system's SMTP client. The desktop opens its mail program with a
// "mailto:" link carrying the recipients, the subject and the body; the
// link cannot carry attachments or the sender, so the attached files are
// named at the end of the body for the user to attach.
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class TMail {
public:
  QString NomeRemetente;
  QString EmailRemetente;
  QString NomeDestinatario;
  QString Destinatarios; // one address per line
  QString Assunto;
  QString Mensagem;
  const QStringList* Anexos = nullptr; // not owned
  int Resultado = 26;

  // 0 when the mail program took the message; 2 when none could be opened.
  void Enviar();
  bool FEnviado() const { return Resultado == 0; }

  // The link handed to the desktop.
  QUrl FMontaEndereco() const;

  // Who opens the link (the desktop, unless replaced; tests).
  static void setAbreEndereco(std::function<bool(const QUrl&)> abre);
};
