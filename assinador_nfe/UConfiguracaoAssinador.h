#pragma once
// The settings of the companion program: section [NFe] of the settings file
// beside it (ZIV_NFe.ini; ZIV_NFSe.ini when it runs under the NFS-e name),
// which the system writes before each run, and the passwords, which the
// system writes to its standard input.
#include <QByteArray>
#include <QString>

struct TConfiguracaoAssinador {
  QString nomeCertificado;   // PKCS#12 file; relative names are taken from the program folder
  QByteArray senhaCertificado;
  QString proxyURL;
  QByteArray proxyUsuario;
  QByteArray proxySenha;
  QString arquivoCA;         // trusted CA file for the servers; empty: the system's store
  int tempoLimiteSegundos = 60; // whole exchange with a server
};

// A path as the system writes it (backslashes allowed) in this machine's form.
QString FCaminhoLocal(const QString& caminho);

// Raises nothing: a missing file gives the defaults.
TConfiguracaoAssinador FLerConfiguracaoAssinador(const QString& arquivoIni, const QString& pastaPrograma);

// The passwords the system hands over on the standard input, in the
// settings file's form (section [NFe], senhaCertificado and proxySenha),
// take the place of the file's.
void PAplicarEntradaAssinador(TConfiguracaoAssinador& config, const QByteArray& entrada);
