#pragma once
// The e-mail settings file "ConfigMail.ini" of the program folder, section
// [Email]. The SMTP login and password are kept scrambled in it (the
// password code of the credential scramblers; not encryption).
#include <QString>

struct TConfigMailIni {
  int opcaoEnvio = 0; // 0 the system's SMTP client, 1 the user's mail program
  QString nomeEmpresa;
  QString de;
  QString servidorSmtp;
  bool autenticado = false;
  bool criptografia = false; // usuario and senha are scrambled
  QString usuario;           // as stored
  QString senha;             // as stored
  bool ssl = false;
  bool autenticaServidorHH = false;

  static QString FCaminho();
  static bool FExiste();
  // The file's values; a key missing from it takes its default.
  static TConfigMailIni FLe();
  // Writes every key, in order.
  void PGrava() const;

  // A stored login or password in clear text: texts of two characters or
  // fewer stand as they are; a text that does not unscramble gives "".
  static QString FDesembaralha(const QString& guardado);
  static QString FEmbaralha(const QString& claro);
};
