/*
 * Converts text to and from a single-byte code page, one character per byte. Both directions share
 * one table for 0x80 to 0x9F and take the other codes as equal to their Unicode values, so any
 * byte survives a round trip. Text files are tried as UTF-8 first.
 */
#include "codepage.h"

#include <QStringDecoder>

namespace velmo::system {

namespace codepagedetail {
// 0x80..0x9F; the five codes the code page leaves unassigned keep their C1 control
// character, as the workstation's conversion does, so every byte maps back.
constexpr char16_t high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
} // namespace codepagedetail

unsigned char codePageByte(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<unsigned char>(u);
    // The position in the table gives the byte: U+20AC is found at 0 and becomes 0x80.
    for (int i = 0; i < 32; ++i) {
        if (codepagedetail::high[i] == u)
            return static_cast<unsigned char>(0x80 + i);
    }
    // Characters outside the code page are lost; one stored as a surrogate pair becomes two
    // question marks.
    return '?';
}

QChar codePageChar(unsigned char code)
{
    if (code >= 0x80 && code < 0xA0)
        return QChar(codepagedetail::high[code - 0x80]);
    return QChar(code);
}

QByteArray toCodePage(const QString& text)
{
    QByteArray out(text.size(), '\0');
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = static_cast<char>(codePageByte(text.at(i)));
    return out;
}

QString fromCodePage(const QByteArray& bytes)
{
    QString out(bytes.size(), QChar());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = codePageChar(static_cast<unsigned char>(bytes.at(i)));
    return out;
}

QString fromTextFile(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end count as an error instead of being held for
    // more input.
    auto utf8 = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    // One bad sequence sends the whole file through the code page; the two readings are never
    // mixed.
    return utf8.hasError() ? fromCodePage(bytes) : text;
}

} // namespace velmo::system
