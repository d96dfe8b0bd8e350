#pragma once
// MD5 digests (RFC 1321) of bytes, texts, streams and files, and their
// hexadecimal form. A text is digested over its code page bytes, one byte
// per character.
#include <QByteArray>
#include <QIODevice>
#include <QString>

// 16-byte digests.
QByteArray FMD5Buffer(const char* dados, qint64 tamanho);
QByteArray FMD5Buffer(const QByteArray& dados);
QByteArray FMD5Texto(const QString& texto);
// From the start of the stream, in blocks of 4096 bytes, until its size is
// reached or a read brings nothing; the stream's position is restored.
QByteArray FMD5Fluxo(QIODevice& fluxo);
// Throws EErro when the file cannot be opened.
QByteArray FMD5Arquivo(const QString& caminho);

// 32 upper-case hexadecimal digits, two per byte in byte order.
QString FMD5Hexadecimal(const QByteArray& digest);
