// The export into a delimited text (CSV, UTF-8).

#include "services/export/TargetWriting.h"

#include <cerrno>

#include "platform/db/Sql.h"
#include "platform/db/StoredValue.h"

#include <QFileInfo>
#include <QSaveFile>

#include <charconv>
#include <cmath>

namespace exporting::detail {

namespace {

// Every digit the value has. An amount with its two decimals ("12.50"), or
// the currency's four where it has more ("12.3456", "2.6750": with three,
// "2.675" would read as a German 2675).
QString csvNumber(double value, const Column& col)
{
    if (!std::isfinite(value))
        return QString::number(value);   // as text: no number
    QString number = db::sql::QuoteNumber(value);
    if (col.type == db::dbCurrency && !number.contains(QLatin1Char('e'))) {
        qsizetype point = number.indexOf(QLatin1Char('.'));
        if (point < 0) {
            point = number.size();
            number += QLatin1Char('.');
        }
        const qsizetype decimals = number.size() - point - 1;
        number += QString((decimals <= 2 ? 2 : decimals <= 4 ? 4 : decimals) - decimals, QLatin1Char('0'));
    }
    return number;
}

QString csvText(const QVariant& v, const Column& col)
{
    if (isNull(v))
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("Ja") : QStringLiteral("Nein");
    case QMetaType::Double:
        return csvNumber(v.toDouble(), col);
    case QMetaType::QByteArray:
        return QString::fromLatin1(v.toByteArray().toBase64());
    default:
        return v.toString();
    }
}

// Appends a field's UTF-8 bytes: quoted when it holds a separator, a quote
// or a line break, its quotes doubled. Those characters are single bytes in
// UTF-8, so the bytes tell as the characters would.
void appendCsvField(QByteArray& out, const char* text, qsizetype length)
{
    bool quote = false;
    for (qsizetype i = 0; i < length && !quote; ++i) {
        const char c = text[i];
        quote = c == ',' || c == '"' || c == '\n' || c == '\r';
    }
    if (!quote) {
        out.append(text, length);
        return;
    }
    out.append('"');
    for (qsizetype i = 0; i < length; ++i) {
        if (text[i] == '"')
            out.append('"');
        out.append(text[i]);
    }
    out.append('"');
}

void appendCsvField(QByteArray& out, const QString& text)
{
    // Plain ASCII (most texts) goes over without a converted copy.
    const qsizetype at = out.size();
    const qsizetype n = text.size();
    const char16_t* u = reinterpret_cast<const char16_t*>(text.constData());
    bool ascii = true;
    for (qsizetype i = 0; i < n && ascii; ++i)
        ascii = u[i] < 0x80;
    if (!ascii) {
        const QByteArray utf8 = text.toUtf8();
        appendCsvField(out, utf8.constData(), utf8.size());
        return;
    }
    out.resize(at + n);
    char* to = out.data() + at;
    for (qsizetype i = 0; i < n; ++i)
        to[i] = char(u[i]);
    bool quote = false;
    for (qsizetype i = 0; i < n && !quote; ++i)
        quote = to[i] == ',' || to[i] == '"' || to[i] == '\n' || to[i] == '\r';
    if (quote) {
        const QByteArray plain(to, n);
        out.truncate(at);
        appendCsvField(out, plain.constData(), plain.size());
    }
}

// A value as csvText gives it, appended as a field: dates, whole numbers and
// texts are written without a text of their own in between.
void appendCsvValue(QByteArray& out, const QVariant& v, const Column& col)
{
    if (isNull(v))
        return;
    switch (v.typeId()) {
    case QMetaType::QString:
        appendCsvField(out, *static_cast<const QString*>(v.constData()));
        return;
    case QMetaType::Int:
    case QMetaType::LongLong:
        out.append(QByteArray::number(v.toLongLong()));
        return;
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        if (d.isValid() && d.year() >= 1 && d.year() <= 9999) {
            char text[11];
            const int y = d.year(), m = d.month(), day = d.day();
            text[0] = char('0' + y / 1000);
            text[1] = char('0' + y / 100 % 10);
            text[2] = char('0' + y / 10 % 10);
            text[3] = char('0' + y % 10);
            text[4] = '-';
            text[5] = char('0' + m / 10);
            text[6] = char('0' + m % 10);
            text[7] = '-';
            text[8] = char('0' + day / 10);
            text[9] = char('0' + day % 10);
            out.append(text, 10);
            return;
        }
        break;
    }
    default:
        break;
    }
    appendCsvField(out, csvText(v, col));
}

// A value as the database holds it, appended as appendCsvValue appends the
// value a read makes of it: whole numbers, amounts and texts in plain UTF-8
// go over without a value made in between.
void appendCsvStored(QByteArray& out, const db::StoredRow& row, int i, const Column& col)
{
    const db::StoredValue v = row.at(i);
    switch (v.kind) {
    case db::StoredValue::Null:
        return;
    case db::StoredValue::Int: {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, v.i).ptr;
        out.append(digits, end - digits);
        return;
    }
    case db::StoredValue::Real:
        appendCsvField(out, csvNumber(v.d, col));
        return;
    case db::StoredValue::Text: {
        // Bytes a text would be made of and written back as they are:
        // plain ASCII, or valid UTF-8 that does not start with a byte order
        // mark. Other bytes take the text's way (invalid ones replaced).
        bool ascii = true;
        for (qsizetype k = 0; k < v.size && ascii; ++k)
            ascii = quint8(v.bytes[k]) < 0x80;
        const QByteArrayView bytes(v.bytes, v.size);
        if (ascii || (bytes.isValidUtf8() && !bytes.startsWith("\xEF\xBB\xBF"))) {
            appendCsvField(out, v.bytes, v.size);
            return;
        }
        break;
    }
    case db::StoredValue::Made:
        break;
    }
    appendCsvValue(out, row.value(i), col);
}

} // namespace

bool writeCsv(const Target& target, const Rows& rows, const AskReplace& ask)
{
    const QString path = FileWritten(target);
    if (QFileInfo::exists(path) && !ask(target.table))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        cannotWriteFile(path, file, errno);
    QByteArray buffer = QByteArrayLiteral("\xEF\xBB\xBF");   // UTF-8 mark: spreadsheets read umlauts right
    buffer.reserve((1 << 16) + 4096);
    auto endLine = [&] {
        buffer += "\r\n";
        if (buffer.size() > (1 << 16)) {
            if (file.write(buffer) != buffer.size())
                cannotWriteFile(path, file, errno);
            buffer.resize(0);   // keeps its room
        }
    };
    for (qsizetype i = 0; i < rows.columns.size(); ++i) {
        if (i > 0)
            buffer += ',';
        appendCsvField(buffer, rows.columns.at(i).name);
    }
    endLine();
    const qsizetype n = rows.columns.size();
    if (rows.readStored) {
        rows.readStored([&](const db::StoredRow& row) {
            for (qsizetype i = 0; i < n; ++i) {
                if (i > 0)
                    buffer += ',';
                appendCsvStored(buffer, row, int(i), rows.columns.at(i));
            }
            endLine();
        });
    } else {
        rows.read([&](const QVariantList& values) {
            for (qsizetype i = 0; i < n; ++i) {
                if (i > 0)
                    buffer += ',';
                if (i < values.size())
                    appendCsvValue(buffer, values.at(i), rows.columns.at(i));
            }
            endLine();
        });
    }
    // The last bytes, and the file synced to the disk and moved into place.
    finishFile(rows, [&] {
        if (file.write(buffer) != buffer.size() || !file.commit())
            cannotWriteFile(path, file, errno);
    });
    return true;
}

} // namespace exporting::detail
