#pragma once
// Reader of the export files of report definitions (no database): Windows-1252
// text, CR LF lines. Line 1 is "ZIV", line 2 "Arquivo de exportação de dados",
// lines 3 and 4 are ignored; then "TABELA:<table>=<field>;<field>;..." names
// the table and fields of the "INCLUI:<value>;<value>;..." lines that follow.
// Only parts followed by ";" count; "\ddd" in a value is the character of
// that code. Blank lines, other kinds and lines without ":" are skipped, and
// so is a TABELA line without "=".
// The file is read one line at a time from its device: only the current line
// is held in memory.
#include <QString>
#include <QStringList>

class QIODevice;

namespace ExprRelatorio {

struct TLinhaImportacao {
  bool tabela = false;  // a TABELA line (else INCLUI)
  QString nomeTabela;   // of a TABELA line, trimmed
  QStringList valores;  // the fields of a TABELA line or the values of an INCLUI line
  QString conteudo;     // what followed the ":", for messages
};

class TLeitorImportacao {
public:
  // Reads the header from the device, which must be open for reading.
  explicit TLeitorImportacao(QIODevice& dispositivo);

  // The header is that of an export file.
  bool valido() const { return m_valido; }

  // The next TABELA or INCLUI line of a valid file; false at its end.
  bool FProxima(TLinhaImportacao& linha);

private:
  // One line without its CR LF; false at the end of the device.
  bool FLeLinha(QString& linha);

  QIODevice& m_dispositivo;
  bool m_valido = false;
};

// The parts of a line's content that are followed by ";", decoded.
QStringList FValoresImportacao(const QString& conteudo);
// "\ddd" sequences (000 to 255) replaced by their characters.
QString FDecodificaImportacao(const QString& valor);

} // namespace ExprRelatorio
