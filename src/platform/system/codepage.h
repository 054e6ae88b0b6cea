#pragma once
// The workstation's single-byte code page (Western European, 1252): the codes 0 to 255
// that character arithmetic, stored ciphers and byte-per-character buffers use.
// The mapping is one to one over all 256 codes, so bytes survive a round trip.

#include <QByteArray>
#include <QString>

namespace velmo::system {

// Code of a character; '?' (63) for a character the code page does not hold.
unsigned char codePageByte(QChar c);
// Character of a code.
QChar codePageChar(unsigned char code);

QByteArray toCodePage(const QString& text);
QString fromCodePage(const QByteArray& bytes);

// A settings or text file: code-page text, unless the bytes are valid UTF-8 (what an
// editor here saves), since code-page text with accents never is.
QString fromTextFile(const QByteArray& bytes);

} // namespace velmo::system
