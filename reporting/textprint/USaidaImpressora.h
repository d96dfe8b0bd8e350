#pragma once
// Where the raw bytes of a text report go. The destination is never handed to
// a shell: it is a path opened as a file.
//  - "LPT1".."LPT9" and "COM1".."COM4" name the machine's parallel and serial
//    ports (/dev/lp0.., /dev/ttyS0..);
//  - a device or FIFO path is written straight through, fragment by fragment, so
//    that a dot-matrix printer starts printing at once;
//  - any other path is a file, written under a temporary name beside it and
//    given its own name when the report closes complete;
//  - an empty destination is the default printer of the print system: the
//    bytes are spooled and handed to it as one raw job when the report closes.
#include <QByteArray>
#include <QString>
#include <memory>

class QFileDevice;

class TSaidaImpressora {
public:
  TSaidaImpressora();
  ~TSaidaImpressora();
  TSaidaImpressora(const TSaidaImpressora&) = delete;
  TSaidaImpressora& operator=(const TSaidaImpressora&) = delete;

  // The path a destination name stands for ("" for the default printer).
  static QString FCaminhoDispositivo(const QString& destino);
  // Name of the print system's default printer; empty when none is installed.
  static QString FImpressoraPadrao();

  // Creates (truncates) the destination; false with the reason when it cannot.
  bool abrir(const QString& destino, QString* erro = nullptr);
  bool aberta() const { return m_arquivo != nullptr; }
  // Writes (at once to a device); throws EErro with the system's reason when the write fails.
  void escrever(const QByteArray& bytes);
  // Ends the output; false (with the reason) when the bytes did not reach it.
  bool fechar(QString* erro = nullptr);
  // Drops the output without delivering it.
  void descartar();

private:
  std::unique_ptr<QFileDevice> m_arquivo;
  bool m_dispositivo = false;
  QString m_impressora;  // the print-system queue a spooled output goes to
  QString m_spool;
};
