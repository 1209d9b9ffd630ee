#include "services/export/TargetWriting.h"

#include "services/settings/AnsiCodePage.h"

#include "platform/AppError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace exporting {

namespace detail {

void finishFile(const Rows& rows, const std::function<void()>& step)
{
    if (rows.finish)
        rows.finish(step);
    else
        step();
}

void cannotWrite(const QString& path, const QString& detail)
{
    throw AppError(ErrCannotWrite,
                   QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden.").arg(QDir::toNativeSeparators(path)),
                   kSource, detail);
}

QString tempBeside(const QString& path, const QString& suffix)
{
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.~") + info.completeBaseName() + QLatin1Char('-')
           + QUuid::createUuid().toString(QUuid::Id128).left(8) + suffix;
}

void moveOver(const QString& temp, const QString& target)
{
    // rename(2) replaces the target in one step; a failure leaves it as it was.
    if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0) {
        const int e = errno;
        QFile::remove(temp);
        cannotWrite(target, QString::fromLocal8Bit(strerror(e)));
    }
}

QByteArray encodeCounting(const QString& text, WriteNotes& notes)
{
    for (const QChar ch : text) {
        if (AnsiCodePage::CodeOf(ch) < 0) {
            ++notes.replacedTexts;
            break;
        }
    }
    return AnsiCodePage::Encode(text);
}

void noteCut(WriteNotes& notes, int width)
{
    if (notes.cutTexts == 0)
        notes.cutWidth = width;
    else if (notes.cutWidth != width)
        notes.cutWidth = 0;
    ++notes.cutTexts;
}

void noteLeftEmpty(WriteNotes& notes)
{
    ++notes.emptiedNumbers;
}

void noteRounded(WriteNotes& notes, int places)
{
    if (notes.roundedNumbers == 0)
        notes.roundedPlaces = places;
    else if (notes.roundedPlaces != places)
        notes.roundedPlaces = -1;
    ++notes.roundedNumbers;
}

} // namespace detail

QString WriteNotesText(const WriteNotes& notes)
{
    QString text;
    if (notes.cutTexts > 0 && notes.cutWidth > 0)
        text += (notes.cutTexts == 1 ? QStringLiteral("\r\r%1 Text war länger als %2 Zeichen und wurde gekürzt.")
                                     : QStringLiteral("\r\r%1 Texte waren länger als %2 Zeichen und wurden gekürzt."))
                    .arg(notes.cutTexts)
                    .arg(notes.cutWidth);
    else if (notes.cutTexts > 0)
        text += QStringLiteral("\r\r%1 Text(e) waren länger als ihr Feld in diesem Format erlaubt und wurden gekürzt.")
                    .arg(notes.cutTexts);
    if (notes.roundedNumbers > 0 && notes.roundedPlaces > 0)
        text += (notes.roundedNumbers == 1 ? QStringLiteral("\r\r%1 Zahl hatte mehr als %2 Nachkommastellen und wurde gerundet.")
                                           : QStringLiteral("\r\r%1 Zahlen hatten mehr als %2 Nachkommastellen und wurden gerundet."))
                    .arg(notes.roundedNumbers)
                    .arg(notes.roundedPlaces);
    else if (notes.roundedNumbers > 0 && notes.roundedPlaces == 0)
        text += (notes.roundedNumbers == 1 ? QStringLiteral("\r\r%1 Zahl war keine ganze Zahl und wurde gerundet.")
                                           : QStringLiteral("\r\r%1 Zahlen waren keine ganzen Zahlen und wurden gerundet."))
                    .arg(notes.roundedNumbers);
    else if (notes.roundedNumbers > 0)
        text += QStringLiteral("\r\r%1 Zahl(en) hatten mehr Nachkommastellen, als ihr Feld in diesem Format fasst, und wurden gerundet.")
                    .arg(notes.roundedNumbers);
    if (notes.emptiedNumbers > 0)
        text += (notes.emptiedNumbers == 1 ? QStringLiteral("\r\r%1 Zahl passte in kein Zahlenfeld dieses Formats; ihr Feld blieb leer.")
                                           : QStringLiteral("\r\r%1 Zahlen passten in kein Zahlenfeld dieses Formats; ihre Felder blieben leer."))
                    .arg(notes.emptiedNumbers);
    if (notes.replacedTexts > 0)
        text += QStringLiteral("\r\r%1 Text(e) enthielten Zeichen, die es in diesem Format nicht gibt; sie wurden durch „?“ ersetzt.")
                    .arg(notes.replacedTexts);
    return text;
}

} // namespace exporting
