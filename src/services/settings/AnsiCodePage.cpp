#include "services/settings/AnsiCodePage.h"

#include <algorithm>
#include <array>

namespace AnsiCodePage {

namespace {

// 0x80 .. 0x9F; the rest of the range equals its own Unicode number.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool isUnassigned(int code)
{
    return code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 || code == 0x9D;
}

} // namespace

QChar CharOf(int code)
{
    if (code >= 0x80 && code <= 0x9F)
        return QChar(kHighControls[std::size_t(code - 0x80)]);
    return QChar(char16_t(code & 0xFF));
}

int CodeOf(QChar ch)
{
    const int u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    if (u >= 0x80 && u <= 0x9F)
        return isUnassigned(u) ? u : -1;
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == u)
            return int(0x80 + i);
    }
    return -1;
}

QByteArray Encode(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text.at(i);
        // A character beyond the first 65,536 (an emoji) comes as two
        // halves; it is one character the code page lacks.
        if (ch.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate())
            ++i;
        const int code = CodeOf(ch);
        bytes.append(char(code < 0 ? DefaultChar : code));
    }
    return bytes;
}

QString Decode(const QByteArray& bytes)
{
    // Beside 0x80-0x9F the code page is Latin-1, which Qt reads many bytes
    // at a time: most texts of a table take that way.
    if (std::none_of(bytes.cbegin(), bytes.cend(), [](char b) { return (uchar(b) & 0xE0) == 0x80; }))
        return QString::fromLatin1(bytes);
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char b : bytes)
        *out++ = CharOf(static_cast<unsigned char>(b));
    return text;
}

} // namespace AnsiCodePage
