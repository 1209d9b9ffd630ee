// The tables of a cases file (codepage_corpus --cases, and the test that
// reads the same file): a line a case, split by tabs: the number of the
// code page its texts are written in, a name, and the texts in
// reading order (\r, \n, \t and \\ as escapes). A field "*N" starts a row
// that stands N times: the texts after it, up to the next such field, in
// each of its rows, "%n" in them replaced by the row's number; "*" alone
// makes the case five tables of 1, 3, 20, 200 and 2,000 such rows. Texts
// before the first row stand once. Empty lines and lines that begin with
// "#" say nothing.
#pragma once

#include "exchange/CodePages.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace codepagecases {

struct CaseTable {
    int number = 0;
    QString name;   // with ", N rows" where the case is read at five sizes
    QStringList texts;
};

inline QString Unescaped(const QString& field)
{
    QString text;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field.at(i) == QLatin1Char('\\') && i + 1 < field.size()) {
            const QChar c = field.at(++i);
            text += c == QLatin1Char('r') ? QChar(u'\r') : c == QLatin1Char('n') ? QChar(u'\n') : c == QLatin1Char('t') ? QChar(u'\t') : c;
        } else {
            text += field.at(i);
        }
    }
    return text;
}

// "*N" as its number of rows, "*" as -1, anything else as 0.
inline int RowsOf(const QString& field)
{
    if (!field.startsWith(QLatin1Char('*')))
        return 0;
    if (field.size() == 1)
        return -1;
    bool ok = false;
    const int rows = field.mid(1).toInt(&ok);
    return ok && rows > 0 ? rows : 0;
}

inline QList<CaseTable> CaseTables(const QByteArray& file)
{
    QList<CaseTable> tables;
    for (const QByteArray& line : file.split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QStringList fields = QString::fromUtf8(line).split(QLatin1Char('\t'));
        if (fields.size() < 3)
            continue;
        const bool sized = fields.contains(QStringLiteral("*"));
        for (const int size : sized ? QList<int>{1, 3, 20, 200, 2000} : QList<int>{0}) {
            CaseTable table{fields.at(0).toInt(), sized ? QStringLiteral("%1, %2 rows").arg(fields.at(1)).arg(size) : fields.at(1), {}};
            for (qsizetype f = 2; f < fields.size();) {
                int rows = RowsOf(fields.at(f));
                if (rows == 0) {
                    table.texts << Unescaped(fields.at(f++));
                    continue;
                }
                rows = rows < 0 ? size : rows;
                qsizetype end = f + 1;
                while (end < fields.size() && RowsOf(fields.at(end)) == 0)
                    ++end;
                for (int r = 1; r <= rows; ++r) {
                    for (qsizetype t = f + 1; t < end; ++t)
                        table.texts << Unescaped(fields.at(t)).replace(QLatin1String("%n"), QString::number(r));
                }
                f = end;
            }
            tables << table;
        }
    }
    return tables;
}

// The text written in that code page: each character as the byte the
// program reads as it; nothing where one has no such byte.
inline QByteArray Written(int number, const QString& text)
{
    static QHash<int, QHash<char32_t, char>> pages;
    auto page = pages.find(number);
    if (page == pages.end()) {
        QHash<char32_t, char> bytes;
        if (const std::optional<exchange::CodePage> read = exchange::CodePage::Of(number)) {
            for (int b = 0xFF; b >= 0x80; --b) {
                const QList<uint> read32 = read->decode(QByteArray(1, char(b))).toUcs4();
                if (read32.size() == 1)
                    bytes.insert(read32.first(), char(b));
            }
        }
        page = pages.insert(number, bytes);
    }
    QByteArray bytes;
    for (const uint c : text.toUcs4()) {
        if (c < 0x80) {
            bytes += char(c);
            continue;
        }
        const auto b = page->constFind(c);
        if (b == page->constEnd())
            return QByteArray();
        bytes += *b;
    }
    return bytes;
}

} // namespace codepagecases
