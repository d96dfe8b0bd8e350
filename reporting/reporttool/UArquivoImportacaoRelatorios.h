#pragma once
// Reader of the export files of report definitions (no database): Windows-1252
// text, CR LF lines. Line 1 is "ZIV", line 2 "Arquivo de exportação de dados",
// lines 3 and 4 are ignored; then "TABELA:<table>=<field>;<field>;..." names
// the table and fields of the "INCLUI:<value>;<value>;..." lines that follow.
// Only parts followed by ";" count; "\ddd" in a value is the character of
// that code. Blank lines, other kinds and lines without ":" are skipped, and
// so is a TABELA line without "=".
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace ExprRelatorio {

struct TLinhaImportacao {
  bool tabela = false;  // a TABELA line (else INCLUI)
  QString nomeTabela;   // of a TABELA line, trimmed
  QStringList valores;  // the fields of a TABELA line or the values of an INCLUI line
  QString conteudo;     // what followed the ":", for messages
};

struct TArquivoImportacao {
  bool valido = false; // the header is that of an export file
  QList<TLinhaImportacao> linhas;
};

TArquivoImportacao FLeArquivoImportacao(const QByteArray& conteudo);
// The parts of a line's content that are followed by ";", decoded.
QStringList FValoresImportacao(const QString& conteudo);
// "\ddd" sequences (000 to 255) replaced by their characters.
QString FDecodificaImportacao(const QString& valor);

} // namespace ExprRelatorio
